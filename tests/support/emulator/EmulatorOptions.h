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
};

}  // namespace tabvane::test
