/*
 * Moves DB2 logon settings between the registry, session-file sections, command-line parameters, a
 * logon string and a live connection. Two tables drive most of it: kStoredFields serves the
 * registry and session-file loaders and savers, and kParameters serves the parameter reader and
 * the logon string. Each registry and session-file method lets the base class handle its own
 * fields before the DB2 fields are read or written.
 */
#include "dialects/db2/DB2DBLogonOption.h"

#include "access/Connection.h"
#include "db/LogonFields.h"
#include "log/NameValueList.h"
#include "log/StringHelpers.h"
#include "platform/IniDocument.h"
#include "platform/RegistryStore.h"
#include "platform/Text.h"

namespace tabvane {
namespace {

using Option = TDB2DBLogonOption;
using Stored = StoredText<Option>;

// The registry values and session-file keys, in the order written. The
// Server field holds the database name and is kept as "Database"; older
// registry entries kept it as "Server".
constexpr StoredField<Option> kStoredFields[] = {
    Stored{&Option::Hostname, "Hostname"},
    Stored{&Option::Port, "Port", "50000"},
    Stored{&Option::Username, "Username"},
    Stored{.member = &Option::Server, .name = "Database", .registryFallback = "Server"},
    Stored{&Option::Protocol, "Protocol"},
};

// LoadFromParams and GetLogonString both use this prefix and kParameters, so the names they read
// and write match.
constexpr const char* kParameterPrefix = "db2_";
// The command-line parameters, in the order of the logon string.
constexpr LogonParameter<Option> kParameters[] = {
    {&Option::Username, "username"},
    {&Option::Password, "password"},
    {&Option::Server, "server"},
    {.member = &Option::Protocol, .name = "protocol", .whenEmpty = "Standard"},
    {&Option::Hostname, "hostname"},
    {&Option::Port, "port"},
    {.member = &Option::UseUnicode,
     .name = "unicode",
     .plainNameToo = false,
     .lowerCase = true,
     .whenEmpty = "False"},
};

}  // namespace

// Only the first empty field of the three is reported. Hostname, Port and Protocol are not checked
// here.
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
    // A missing Port comes back as "50000", and the database name is read from "Database" or else
    // from the registry's older "Server".
    LoadFields(*this, kStoredFields, values);
}

void TDB2DBLogonOption::SaveRegistryValues(RegistryValues& values) {
    TDBLogonOption::SaveRegistryValues(values);
    SaveFields(*this, kStoredFields, values);
}

void TDB2DBLogonOption::LoadFromIni(const IniSection& section) {
    TDBLogonOption::LoadFromIni(section);
    LoadFields(*this, kStoredFields, section);
}

void TDB2DBLogonOption::SaveToIni(IniSection& section) {
    TDBLogonOption::SaveToIni(section);
    SaveFields(*this, kStoredFields, section);
}

// Unlike the registry and session-file loaders, this one does not call the base class; only the
// entries of kParameters are read.
void TDB2DBLogonOption::LoadFromParams(const std::vector<std::string>& params) {
    LoadParameters(*this, kParameterPrefix, kParameters, params);
}

// The parameters are written in kParameters' order.
std::string TDB2DBLogonOption::GetLogonString() const { return LogonString(*this, kParameterPrefix, kParameters); }

void TDB2DBLogonOption::LoadFromConnection(const Connection& connection) {
    Username = connection.UserName();
    Password = connection.Password();
    UseUnicode = connection.Option("UseUnicode");
    NameValueList pairs;
    // Pieces without "=" are skipped, and names and values are trimmed: "Database=SAMPLE;
    // Protocol=TCPIP" gives Server "SAMPLE" and Protocol "TCPIP".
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
    // The comparison is case-sensitive, so "standard" takes the long form. With Username "admin",
    // Hostname "dbhost", Port "50000" and Server "SAMPLE", this gives "admin@dbhost:50000:SAMPLE",
    // or "admin@SAMPLE" for "Standard".
    if (Protocol == "Standard") return Username + "@" + Server;
    return Username + "@" + Hostname + ":" + Port + ":" + Server;
}

}  // namespace tabvane
