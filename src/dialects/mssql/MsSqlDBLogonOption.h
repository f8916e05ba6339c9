#pragma once

#include "db/DBLogonOption.h"

namespace tabvane {

// The logon option of SQL Server: server, port, database, user and the
// authentication ("SQL Server Authentication" or "Windows Authentication"
// from the dialog; from the command line the value given). SQL Server
// authentication is used when Authentication is "SQL Server Authentication"
// or "server" in any letter case; any other value means Windows
// authentication, whose entries keep neither user nor password.
class TMsSqlDBLogonOption : public TDBLogonOption {
public:
    static constexpr const char* kClassName = "TMsSqlDBLogonOption";

    std::string Username;
    std::string Server;
    std::string Port;
    std::string Database;
    std::string Authentication;

    // "Please choose Server.", "Please choose Database.", "Please choose
    // Authentication.", in that order.
    bool Validate() override;
    void LoadFromIni(const IniSection& section) override;
    void SaveToIni(IniSection& section) override;
    // "mssql_username", "mssql_password", "mssql_server", "mssql_port",
    // "mssql_database", "mssql_auth" (lower-cased), each falling back to the
    // plain name ("username", ..., "auth") when empty.
    void LoadFromParams(const std::vector<std::string>& params) override;
    std::string GetLogonString() const override;
    void LoadFromConnection(const Connection& connection) override;
    // Port 1433 when Port is not a number; provider option "Authentication"
    // "auServer" with user and password, or "auWindows" without them.
    void ApplyToConnection(Connection& connection) const override;
    std::string GetDBType() const override { return "SQL Server"; }
    std::string PasswordVariable() const override { return "TABVANE_MSSQL_PASSWORD"; }

    bool IsServerAuthentication() const;

protected:
    void LoadRegistryValues(const RegistryValues& values) override;
    void SaveRegistryValues(RegistryValues& values) override;
};

}  // namespace tabvane
