/*
 * Holds and moves SQL Server logon settings between the dialog fields, the registry, session
 * files, command-line parameters and a live Connection. kStoredFields lists what the registry and
 * session files keep, and kParameters lists what the command line and logon string carry; only the
 * latter holds Password. Each load and save calls the base class first and then the field table,
 * and the registry save then blanks the credentials for Windows authentication. Port is kept as
 * text, and 1433 stands in where a connection reports 0 or the text is not a number.
 */
#include "dialects/mssql/MsSqlDBLogonOption.h"

#include "access/Connection.h"
#include "db/LogonFields.h"
#include "platform/IniDocument.h"
#include "platform/RegistryStore.h"
#include "platform/Text.h"

namespace tabvane {
namespace {

using Option = TMsSqlDBLogonOption;
using Stored = StoredText<Option>;

constexpr int kDefaultPort = 1433;
// Must stay the text of kDefaultPort so that a session file and a connection agree on the same
// default.
constexpr const char* kDefaultPortText = "1433";  // kDefaultPort, for a session file without "Port"
constexpr const char* kServerAuthentication = "SQL Server Authentication";

// The registry values and session-file keys, in the order written.
constexpr StoredField<Option> kStoredFields[] = {
    Stored{&Option::Server, "Server"},
    Stored{&Option::Port, "Port", kDefaultPortText},
    Stored{&Option::Authentication, "Authentication"},
    Stored{&Option::Username, "Username"},
    Stored{&Option::Database, "Database"},
};

// Each parameter is looked up as "mssql_" plus its name, falling back to the plain name.
constexpr const char* kParameterPrefix = "mssql_";
// The command-line parameters, in the order of the logon string.
constexpr LogonParameter<Option> kParameters[] = {
    {&Option::Username, "username"},
    {&Option::Password, "password"},
    {&Option::Server, "server"},
    {&Option::Port, "port"},
    {&Option::Database, "database"},
    {.member = &Option::Authentication, .name = "auth", .lowerCase = true},
};

}  // namespace

// Checks run in a fixed order, so only the first missing field is reported in LastError.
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
    // Any Authentication value that matches neither text, case aside, means Windows
    // authentication; for example "Windows Authentication" or "windows".
    return SameText(Authentication, kServerAuthentication) || SameText(Authentication, "server");
}

void TMsSqlDBLogonOption::LoadRegistryValues(const RegistryValues& values) {
    TDBLogonOption::LoadRegistryValues(values);
    LoadFields(*this, kStoredFields, values);
}

void TMsSqlDBLogonOption::SaveRegistryValues(RegistryValues& values) {
    TDBLogonOption::SaveRegistryValues(values);
    SaveFields(*this, kStoredFields, values);
    // This runs after the base class and SaveFields have written their values, so the blanks below
    // overwrite the saved Username and the password values the base class may have stored.
    if (!IsServerAuthentication()) {
        // Windows authentication needs neither: keep no user or password around.
        values.WriteString("Username", "");
        values.WriteString("Password", "");
        values.WriteInteger("Save Password", 0);
    }
}

void TMsSqlDBLogonOption::LoadFromIni(const IniSection& section) {
    TDBLogonOption::LoadFromIni(section);
    LoadFields(*this, kStoredFields, section);
}

void TMsSqlDBLogonOption::SaveToIni(IniSection& section) {
    TDBLogonOption::SaveToIni(section);
    SaveFields(*this, kStoredFields, section);
}

void TMsSqlDBLogonOption::LoadFromParams(const std::vector<std::string>& params) {
    LoadParameters(*this, kParameterPrefix, kParameters, params);
}

std::string TMsSqlDBLogonOption::GetLogonString() const {
    return LogonString(*this, kParameterPrefix, kParameters);
}

void TMsSqlDBLogonOption::LoadFromConnection(const Connection& connection) {
    // The Username and Password are copied even for Windows authentication; ApplyToConnection
    // clears them again on the way back.
    Username = connection.UserName();
    Password = connection.Password();
    Server = connection.Server();
    Database = connection.Database();
    // A connection port of 0 is stored as "1433".
    Port = std::to_string(connection.Port() == 0 ? kDefaultPort : connection.Port());
    // Only the provider option "auServer" maps back to SQL Server authentication, so
    // ApplyToConnection gives the same option back.
    Authentication = connection.Option("Authentication") == "auServer" ? kServerAuthentication
                                                                        : "Windows Authentication";
}

void TMsSqlDBLogonOption::ApplyToConnection(Connection& connection) const {
    connection.SetServer(Server);
    // A Port that does not parse, empty text included, connects on 1433.
    connection.SetPort(ParsePort(Port).value_or(kDefaultPort));
    connection.SetDatabase(Database);
    // Windows authentication sends empty user and password, so stale credentials never reach the
    // provider.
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
