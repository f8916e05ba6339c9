#include "db/DBLogonOption.h"

#include "access/Connection.h"
#include "db/SSHConnection.h"
#include "db/StoredPassword.h"
#include "log/CommandLineArgs.h"
#include "log/NameValueList.h"
#include "log/StringHelpers.h"
#include "platform/Error.h"
#include "platform/IniDocument.h"
#include "platform/RegistryStore.h"
#include "platform/Text.h"

#include <charconv>

namespace tabvane {
namespace {

constexpr PasswordValueNames kSSHPassword{"SSHSavePassword", "SSHPasswordEncrypted", "SSHPassword"};
constexpr int kDefaultSSHPort = 22;

const char* BoolText(bool value) { return value ? "True" : "False"; }

}  // namespace

std::string TDBLogonOption::GetListKey() const {
    std::string listName = GetDBType();
    if (listName == "SQL Server") listName = "SqlServer";
    if (listName == "PostgreSQL") listName = "Postgres";
    return "Software\\Orvindel\\" + listName + "List";
}

void TDBLogonOption::LoadRegistryValues(const RegistryValues& values) {
    TLogonOption::LoadRegistryValues(values);
    const auto useUnicode = values.ReadInteger("UseUnicode");
    UseUnicode = useUnicode ? BoolText(*useUnicode != 0) : "0";
    UseSSH = values.ReadInteger("UseSSH").value_or(0) != 0;
    SSHOption.Host = values.ReadString("SSHHost").value_or("");
    SSHOption.Port = static_cast<int>(values.ReadInteger("SSHPort").value_or(kDefaultSSHPort));
    SSHOption.UserName = values.ReadString("SSHUserName").value_or("");
    const StoredPassword ssh = ReadPasswordValues(values, kSSHPassword);
    SSHOption.SavePassword = ssh.savePassword;
    SSHOption.PasswordEncrypted = ssh.passwordEncrypted;
    SSHOption.Password = ssh.password;
}

void TDBLogonOption::SaveRegistryValues(RegistryValues& values) {
    TLogonOption::SaveRegistryValues(values);
    values.WriteInteger("UseUnicode", UseUnicodeFlag() ? 1 : 0);
    values.WriteInteger("UseSSH", UseSSH ? 1 : 0);
    if (!UseSSH) return;
    values.WriteString("SSHHost", SSHOption.Host);
    values.WriteInteger("SSHPort", SSHOption.Port);
    values.WriteString("SSHUserName", SSHOption.UserName);
    WritePasswordValues(values, kSSHPassword, SSHOption.Password, SSHOption.SavePassword);
}

void TDBLogonOption::LoadFromIni(const IniSection& section) {
    TLogonOption::LoadFromIni(section);
    UseUnicode = BoolText(section.ReadBool("UseUnicode", false));
    UseSSH = section.ReadBool("UseSSH", false);
    SSHOption.Host = section.ReadString("SSHHost");
    SSHOption.Port = static_cast<int>(section.ReadInteger("SSHPort", kDefaultSSHPort));
    SSHOption.UserName = section.ReadString("SSHUserName");
    const StoredPassword ssh = ReadPasswordValues(section, kSSHPassword);
    SSHOption.SavePassword = ssh.savePassword;
    SSHOption.PasswordEncrypted = ssh.passwordEncrypted;
    SSHOption.Password = ssh.password;
}

void TDBLogonOption::SaveToIni(IniSection& section) {
    TLogonOption::SaveToIni(section);
    section.WriteBool("UseUnicode", UseUnicodeFlag());
    section.WriteBool("UseSSH", UseSSH);
    section.WriteString("DBType", GetDBType());
    if (!UseSSH) return;
    section.WriteString("SSHHost", SSHOption.Host);
    section.WriteInteger("SSHPort", SSHOption.Port);
    section.WriteString("SSHUserName", SSHOption.UserName);
    WritePasswordValues(section, kSSHPassword, SSHOption.Password, SSHOption.SavePassword);
}

std::string TDBLogonOption::GetDescription() const {
    return "DBType: " + GetDBType() + ", UseSSH: " + FlagText(UseSSH) + ", UseUnicode: " + UseUnicode;
}

void TDBLogonOption::LoadFrom(const Connection& connection, const TSSHConnection& tunnel) {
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
    ApplyToConnection(connection);
}

std::string TDBLogonOption::GetEntryName(const Connection& connection) const { return ConnectionEntryName(connection); }

bool TDBLogonOption::UseUnicodeFlag() const { return ParseFlagText(Trim(UseUnicode)); }

std::optional<int> TDBLogonOption::ParsePort(const std::string& text) {
    const std::string digits = Trim(text);
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

int TDBLogonOption::PortNumber(const std::string& text) {
    const auto port = ParsePort(text);
    if (!port) throw Error("'" + text + "' is not a valid integer value");
    return *port;
}

std::string TDBLogonOption::PrefixedParam(const std::vector<std::string>& params, const std::string& prefix,
                                          const std::string& name) {
    std::string value = ArgumentValue(params, prefix + name);
    return value.empty() ? ArgumentValue(params, name) : value;
}

std::string TDBLogonOption::LogonParam(const std::string& name, const std::string& value) {
    return " " + name + "=\"" + value + "\"";
}

std::string ConnectionEntryName(const Connection& connection) {
    std::string name;
    if (!connection.UserName().empty()) name += connection.UserName() + "@";
    if (!connection.Server().empty()) name += connection.Server() + ":";
    if (connection.Port() > 0) name += std::to_string(connection.Port()) + ":";
    name += connection.Database();
    return StripTrailingChar(name, ':');
}

}  // namespace tabvane
