/*
 * Adds the Unicode switch and the SSH tunnel values to the base logon option and moves them
 * between registry entries, session-file sections, a live connection with its tunnel, and text.
 * The tunnel rows form one table that the generic LoadFields and SaveFields read and write, so
 * both stores use the same names and defaults. Loading always reads the tunnel rows, but saving
 * writes them only when UseSSH is set, so a missing row loads its default: an empty text or port
 * 22.
 */
#include "db/DBLogonOption.h"

#include "access/Connection.h"
#include "db/LogonFields.h"
#include "db/SSHConnection.h"
#include "db/StoredPassword.h"
#include "log/NameValueList.h"
#include "log/StringHelpers.h"
#include "platform/Error.h"
#include "platform/IniDocument.h"
#include "platform/RegistryStore.h"
#include "platform/Text.h"

#include <charconv>

namespace tabvane {
namespace {

using Tunnel = TSSHConnectionOption;

// The tunnel's values, kept only for a logon through it: these rows in the
// order written, then its password.
constexpr StoredField<Tunnel> kTunnelFields[] = {
    StoredText<Tunnel>{&Tunnel::Host, "SSHHost"},
    StoredNumber<Tunnel>{&Tunnel::Port, "SSHPort", 22},
    StoredText<Tunnel>{&Tunnel::UserName, "SSHUserName"},
};
constexpr PasswordValueNames kTunnelPassword{"SSHSavePassword", "SSHPasswordEncrypted", "SSHPassword"};

// Values: a registry entry's RegistryValues or a session file's IniSection.
template <class Values>
void LoadTunnel(Tunnel& tunnel, const Values& values) {
    LoadFields(tunnel, kTunnelFields, values);
    const StoredPassword password = ReadPasswordValues(values, kTunnelPassword);
    tunnel.SavePassword = password.savePassword;
    tunnel.PasswordEncrypted = password.passwordEncrypted;
    tunnel.Password = password.password;
}

template <class Values>
void SaveTunnel(const Tunnel& tunnel, Values& values) {
    SaveFields(tunnel, kTunnelFields, values);
    WritePasswordValues(values, kTunnelPassword, tunnel.Password, tunnel.SavePassword);
}

const char* BoolText(bool value) { return value ? "True" : "False"; }

}  // namespace

std::string TDBLogonOption::GetListKey() const {
    std::string listName = GetDBType();
    // Two type names get shorter list names: "SQL Server" gives a key ending in "SqlServerList",
    // while "DB2" simply ends in "DB2List".
    if (listName == "SQL Server") listName = "SqlServer";
    if (listName == "PostgreSQL") listName = "Postgres";
    return "Software\\Orvindel\\" + listName + "List";
}

void TDBLogonOption::LoadRegistryValues(const RegistryValues& values) {
    TLogonOption::LoadRegistryValues(values);
    const auto useUnicode = values.ReadInteger("UseUnicode");
    // An entry without the value loads "0", which UseUnicodeFlag reads as false; a stored 1 loads
    // "True" and a stored 0 loads "False".
    UseUnicode = useUnicode ? BoolText(*useUnicode != 0) : "0";
    UseSSH = values.ReadInteger("UseSSH").value_or(0) != 0;
    LoadTunnel(SSHOption, values);
}

void TDBLogonOption::SaveRegistryValues(RegistryValues& values) {
    TLogonOption::SaveRegistryValues(values);
    values.WriteInteger("UseUnicode", UseUnicodeFlag() ? 1 : 0);
    values.WriteInteger("UseSSH", UseSSH ? 1 : 0);
    if (UseSSH) SaveTunnel(SSHOption, values);
}

void TDBLogonOption::LoadFromIni(const IniSection& section) {
    TLogonOption::LoadFromIni(section);
    // The session file's Boolean becomes the text "True" or "False" again, so the field stays text
    // whichever store it came from.
    UseUnicode = BoolText(section.ReadBool("UseUnicode", false));
    UseSSH = section.ReadBool("UseSSH", false);
    LoadTunnel(SSHOption, section);
}

void TDBLogonOption::SaveToIni(IniSection& section) {
    TLogonOption::SaveToIni(section);
    section.WriteBool("UseUnicode", UseUnicodeFlag());
    section.WriteBool("UseSSH", UseSSH);
    section.WriteString("DBType", GetDBType());
    if (UseSSH) SaveTunnel(SSHOption, section);
}

std::string TDBLogonOption::GetDescription() const {
    return "DBType: " + GetDBType() + ", UseSSH: " + FlagText(UseSSH) + ", UseUnicode: " + UseUnicode;
}

void TDBLogonOption::LoadFrom(const Connection& connection, const TSSHConnection& tunnel) {
    // UseSSH follows whether the tunnel forwards right now, not any stored setting; SavePassword
    // and PasswordEncrypted keep their earlier values.
    UseSSH = tunnel.IsForwarding();
    SSHOption.Host = tunnel.Host;
    SSHOption.Port = tunnel.Port;
    SSHOption.UserName = tunnel.UserName;
    SSHOption.Password = tunnel.Password;
    LoadFromConnection(connection);
}

void TDBLogonOption::ApplyTo(Connection& connection, TSSHConnection& tunnel) const {
    tunnel.Host = SSHOption.Host;
    tunnel.Port = SSHOption.Port;
    tunnel.UserName = SSHOption.UserName;
    tunnel.Password = SSHOption.Password;
    // The tunnel's destination port is not set here; ConnectTunnel takes it later from the port
    // that ApplyToConnection puts into the connection.
    ApplyToConnection(connection);
}

std::string TDBLogonOption::GetEntryName(const Connection& connection) const { return ConnectionEntryName(connection); }

bool TDBLogonOption::UseUnicodeFlag() const { return ParseFlagText(Trim(UseUnicode)); }

std::optional<int> TDBLogonOption::ParsePort(const std::string& text) {
    const std::string digits = Trim(text);
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Each of these gives none: an empty text, a text from_chars cannot start on, a value too
    // large for int (an out-of-range error), or trailing characters. So "1433x" fails, while "
    // 1433 " gives 1433.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

int TDBLogonOption::PortNumber(const std::string& text) {
    const auto port = ParsePort(text);
    // The message quotes the text as given, blanks included.
    if (!port) throw Error("'" + text + "' is not a valid integer value");
    return *port;
}

std::string ConnectionEntryName(const Connection& connection) {
    std::string name;
    if (!connection.UserName().empty()) name += connection.UserName() + "@";
    if (!connection.Server().empty()) name += connection.Server() + ":";
    if (connection.Port() > 0) name += std::to_string(connection.Port()) + ":";
    name += connection.Database();
    // For user "sa", server "db1", port 1433 and database "Sales", the name is
    // "sa@db1:1433:Sales"; without a database it builds "sa@db1:1433:", and the colon is stripped
    // to give "sa@db1:1433".
    return StripTrailingChar(name, ':');
}

}  // namespace tabvane
