#include "dialects/db2/DB2DBLogonOption.h"

#include "access/Connection.h"
#include "log/CommandLineArgs.h"
#include "log/NameValueList.h"
#include "log/StringHelpers.h"
#include "platform/IniDocument.h"
#include "platform/RegistryStore.h"
#include "platform/Text.h"

namespace tabvane {
namespace {

constexpr const char* kDefaultPort = "50000";

}  // namespace

bool TDB2DBLogonOption::Validate() {
    if (Username.empty()) {
        LastError = "Please enter Username.";
    } else if (Password.empty()) {
        LastError = "Please enter Password.";
    } else if (Server.empty()) {
        LastError = "Please choose/enter Server.";
    } else {
        return true;
    }
    return false;
}

void TDB2DBLogonOption::LoadRegistryValues(const RegistryValues& values) {
    TDBLogonOption::LoadRegistryValues(values);
    Hostname = values.ReadString("Hostname").value_or("");
    Port = values.ReadString("Port").value_or("");
    Username = values.ReadString("Username").value_or("");
    Server = values.ReadString("Database").value_or("");
    if (Server.empty()) Server = values.ReadString("Server").value_or("");
    Protocol = values.ReadString("Protocol").value_or("");
}

void TDB2DBLogonOption::SaveRegistryValues(RegistryValues& values) {
    TDBLogonOption::SaveRegistryValues(values);
    values.WriteString("Hostname", Hostname);
    values.WriteString("Port", Port);
    values.WriteString("Username", Username);
    values.WriteString("Database", Server);
    values.WriteString("Protocol", Protocol);
}

void TDB2DBLogonOption::LoadFromIni(const IniSection& section) {
    TDBLogonOption::LoadFromIni(section);
    Hostname = section.ReadString("Hostname");
    Port = section.ReadString("Port", kDefaultPort);
    Username = section.ReadString("Username");
    Server = section.ReadString("Database");
    Protocol = section.ReadString("Protocol");
}

void TDB2DBLogonOption::SaveToIni(IniSection& section) {
    TDBLogonOption::SaveToIni(section);
    section.WriteString("Hostname", Hostname);
    section.WriteString("Port", Port);
    section.WriteString("Username", Username);
    section.WriteString("Database", Server);
    section.WriteString("Protocol", Protocol);
}

void TDB2DBLogonOption::LoadFromParams(const std::vector<std::string>& params) {
    Username = PrefixedParam(params, "db2_", "username");
    Password = PrefixedParam(params, "db2_", "password");
    Server = PrefixedParam(params, "db2_", "server");
    Port = PrefixedParam(params, "db2_", "port");
    Protocol = PrefixedParam(params, "db2_", "protocol");
    if (Protocol.empty()) Protocol = "Standard";
    Hostname = PrefixedParam(params, "db2_", "hostname");
    UseUnicode = LowerCase(ArgumentValue(params, "db2_unicode"));
    if (UseUnicode.empty()) UseUnicode = "False";
}

std::string TDB2DBLogonOption::GetLogonString() const {
    return LogonParam("db2_username", Username) + LogonParam("db2_password", Password) +
           LogonParam("db2_server", Server) + LogonParam("db2_protocol", Protocol) +
           LogonParam("db2_hostname", Hostname) + LogonParam("db2_port", Port) +
           LogonParam("db2_unicode", UseUnicode);
}

void TDB2DBLogonOption::LoadFromConnection(const Connection& connection) {
    Username = connection.UserName();
    Password = connection.Password();
    UseUnicode = connection.Option("UseUnicode");
    NameValueList pairs;
    for (const std::string& pair : SplitText(connection.Server(), ";")) {
        const auto equals = pair.find('=');
        if (equals != std::string::npos) pairs.Add(Trim(pair.substr(0, equals)), Trim(pair.substr(equals + 1)));
    }
    Server = pairs.Value("Database");
    Protocol = pairs.Value("Protocol");
    Hostname = pairs.Value("Hostname");
    Port = pairs.Value("Port");
}

void TDB2DBLogonOption::ApplyToConnection(Connection& connection) const {
    // The database first, so that a failure below names the database the
    // logon was meant for.
    connection.SetDatabase(Server);
    connection.SetServer(Hostname);
    connection.SetPort(PortNumber(Port));
    connection.SetUserName(Username);
    connection.SetPassword(Password);
    connection.SetOption("UseUnicode", UseUnicode);
}

std::string TDB2DBLogonOption::GetEntryName(const Connection&) const {
    if (Protocol == "Standard") return Username + "@" + Server;
    return Username + "@" + Hostname + ":" + Port + ":" + Server;
}

}  // namespace tabvane
