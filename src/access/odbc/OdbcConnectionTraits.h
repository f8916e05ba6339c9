#pragma once

#include <string>

namespace tabvane {

// What statements of one ODBC connection need to know about it.
struct OdbcConnectionTraits {
    enum class Dbms { SqlServer, Db2, Other };
    Dbms dbms = Dbms::Other;
    // Provider option "UseUnicode": narrow text is bound and read as wide
    // (UTF-16) characters too.
    bool useUnicode = false;
    // Wide columns are read as narrow text, which the driver converts by
    // the process's UTF-8 LC_CTYPE without loss and faster than UTF-16
    // (psqlODBC reports every text column as wide); false when LC_CTYPE is
    // not UTF-8 and on SQL Server, where wide columns are read as UTF-16.
    bool wideTextAsNarrow = false;
    // SQLGetData extensions of the driver.
    bool getDataAnyColumn = false;
    bool getDataBlock = false;
    std::string password;  // masked in every error text
    // Seconds each statement may run (SQL_ATTR_QUERY_TIMEOUT); 0: no limit.
    int statementTimeoutSeconds = 0;
};

}  // namespace tabvane
