#pragma once

#include "batch/LogonBatchOptions.h"
#include "dialects/db2/DB2DBLogonOption.h"
#include "dialects/mssql/MsSqlDBLogonOption.h"

#include <string>

namespace tabvane::test {

// Stores logon values that the two emulators accept in a session file's
// "SourceDB" and "TargetDB" sections and writes a run script, as "Create
// Batch File" does. Raises when a file cannot be written.
inline void WriteEmulatorLogonSections(const std::string& sessionFile, const std::string& logFile,
                                       const std::string& batchFile) {
    TMsSqlDBLogonOption mssql;
    mssql.Server = "sqlhost";
    mssql.Database = "SourceDb";
    mssql.Authentication = "SQL Server Authentication";
    mssql.Username = "etl";
    mssql.Password = "secret";
    mssql.SavePassword = true;
    TDB2DBLogonOption db2;
    db2.Server = "TARGETDB";
    db2.Hostname = "db2host";
    db2.Port = "50000";
    db2.Username = "db2inst1";
    db2.Password = "an0ther";
    db2.SavePassword = true;
    TLogonBatchOptions options;
    options.SourceLogon = &mssql;
    options.TargetLogon = &db2;
    options.SessionFile = sessionFile;
    options.LogFile = logFile;
    options.BatchFile = batchFile;
    options.WriteBatchFile();
}

}  // namespace tabvane::test
