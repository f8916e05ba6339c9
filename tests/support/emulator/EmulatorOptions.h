#pragma once

#include <string>
#include <vector>

namespace tabvane::test {

// What an emulated server says about itself and whom it lets in.
struct EmulatorOptions {
    std::string databaseName;   // connections naming another database fail (empty: any name)
    std::string serverVersion;  // the access layer's full server version text
    std::string versionBanner;  // SQL Server: select @@version
    std::string versionNumber;  // DB2: VERSIONNUMBER of sysibm.sysversions ("11010404"; "6..." for version 6)
    std::string userName;       // when set, connections must give this user (any letter case) and password
    std::string password;
    std::string defaultSchema;           // DB2: CURRENT SCHEMA when a connection gives no user name
    std::vector<std::string> databases;  // SQL Server: the rows of master.dbo.sysdatabases
    // How long a call waits for another connection's lock before it fails
    // with the server's lock timeout (SQL Server: 1222 "Lock request time
    // out period exceeded.", as after SET LOCK_TIMEOUT,
    // https://learn.microsoft.com/sql/t-sql/statements/set-lock-timeout-transact-sql;
    // DB2: SQL0911N reason code 68, its unit of work rolled back, as after
    // SET CURRENT LOCK TIMEOUT, "CURRENT LOCK TIMEOUT special register",
    // https://www.ibm.com/support/knowledgecenter/SSEPGG_11.5.0/com.ibm.db2.luw.sql.ref.doc/doc/r0011857.html).
    // Both servers wait without limit by default; the emulator gives up so
    // that a test that deadlocks fails instead of hanging.
    int lockWaitMilliseconds = 10000;
};

}  // namespace tabvane::test
