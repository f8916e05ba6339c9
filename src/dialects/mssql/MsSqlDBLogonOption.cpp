#include "dialects/mssql/MsSqlDBLogonOption.h"

#include "access/Connection.h"
#include "platform/IniDocument.h"
#include "platform/RegistryStore.h"
#include "platform/Text.h"

namespace tabvane {
namespace {

constexpr int kDefaultPort = 1433;
constexpr const char* kServerAuthentication = "SQL Server Authentication";

}  // namespace

bool TMsSqlDBLogonOption::Validate() {
    if (Server.empty()) {
        LastError = "Please choose Server.";
    } else if (Database.empty()) {
        LastError = "Please choose Database.";
    } else if (Authentication.empty()) {
        LastError = "Please choose Authentication.";
    } else {
        return true;
    }
    return false;
}

bool TMsSqlDBLogonOption::IsServerAuthentication() const {
    return SameText(Authentication, kServerAuthentication) || SameText(Authentication, "server");
}

void TMsSqlDBLogonOption::LoadRegistryValues(const RegistryValues& values) {
    TDBLogonOption::LoadRegistryValues(values);
    Server = values.ReadString("Server").value_or("");
    Port = values.ReadString("Port").value_or("");
    Authentication = values.ReadString("Authentication").value_or("");
    Username = values.ReadString("Username").value_or("");
    Database = values.ReadString("Database").value_or("");
}

void TMsSqlDBLogonOption::SaveRegistryValues(RegistryValues& values) {
    TDBLogonOption::SaveRegistryValues(values);
    const bool serverAuthentication = IsServerAuthentication();
    values.WriteString("Server", Server);
    values.WriteString("Port", Port);
    values.WriteString("Authentication", Authentication);
    values.WriteString("Username", serverAuthentication ? Username : "");
    values.WriteString("Database", Database);
    if (!serverAuthentication) {
        // Windows authentication needs neither: keep no password around.
        values.WriteString("Password", "");
        values.WriteInteger("Save Password", 0);
    }
}

void TMsSqlDBLogonOption::LoadFromIni(const IniSection& section) {
    TDBLogonOption::LoadFromIni(section);
    Server = section.ReadString("Server");
    Port = section.ReadString("Port", std::to_string(kDefaultPort));
    Authentication = section.ReadString("Authentication");
    Username = section.ReadString("Username");
    Database = section.ReadString("Database");
}

void TMsSqlDBLogonOption::SaveToIni(IniSection& section) {
    TDBLogonOption::SaveToIni(section);
    section.WriteString("Server", Server);
    section.WriteString("Port", Port);
    section.WriteString("Authentication", Authentication);
    section.WriteString("Username", Username);
    section.WriteString("Database", Database);
}

void TMsSqlDBLogonOption::LoadFromParams(const std::vector<std::string>& params) {
    Username = PrefixedParam(params, "mssql_", "username");
    Password = PrefixedParam(params, "mssql_", "password");
    Server = PrefixedParam(params, "mssql_", "server");
    Port = PrefixedParam(params, "mssql_", "port");
    Database = PrefixedParam(params, "mssql_", "database");
    Authentication = LowerCase(PrefixedParam(params, "mssql_", "auth"));
}

std::string TMsSqlDBLogonOption::GetLogonString() const {
    return LogonParam("mssql_username", Username) + LogonParam("mssql_password", Password) +
           LogonParam("mssql_server", Server) + LogonParam("mssql_port", Port) +
           LogonParam("mssql_database", Database) + LogonParam("mssql_auth", Authentication);
}

void TMsSqlDBLogonOption::LoadFromConnection(const Connection& connection) {
    Username = connection.UserName();
    Password = connection.Password();
    Server = connection.Server();
    Database = connection.Database();
    Port = std::to_string(connection.Port() == 0 ? kDefaultPort : connection.Port());
    Authentication = connection.Option("Authentication") == "auServer" ? kServerAuthentication
                                                                        : "Windows Authentication";
}

void TMsSqlDBLogonOption::ApplyToConnection(Connection& connection) const {
    connection.SetServer(Server);
    connection.SetPort(ParsePort(Port).value_or(kDefaultPort));
    connection.SetDatabase(Database);
    if (IsServerAuthentication()) {
        connection.SetOption("Authentication", "auServer");
        connection.SetUserName(Username);
        connection.SetPassword(Password);
    } else {
        connection.SetOption("Authentication", "auWindows");
        connection.SetUserName("");
        connection.SetPassword("");
    }
}

}  // namespace tabvane
