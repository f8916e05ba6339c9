#pragma once

#include "db/LogonOption.h"
#include "db/SSHConnectionOption.h"

#include <optional>
#include <string>

namespace tabvane {

class Connection;
class TSSHConnection;

// The logon option of a database: the Unicode switch and the optional SSH
// tunnel on top of the password; each database type adds its own values
// (TMsSqlDBLogonOption, TDB2DBLogonOption), created by name through the
// type registry. See TLogonOption for the four representations.
//
// Registry and session-file values added here: "UseUnicode", "UseSSH" and,
// when UseSSH, "SSHHost", "SSHPort", "SSHUserName", "SSHSavePassword",
// "SSHPasswordEncrypted", "SSHPassword"; the session file also gets
// "DBType" (written, never read).
class TDBLogonOption : public TLogonOption {
public:
    static constexpr const char* kClassName = "TDBLogonOption";

    std::string UseUnicode = "False";  // "True"/"False" ("0" from a registry entry without it)
    bool UseSSH = false;
    TSSHConnectionOption SSHOption;

    std::string GetListKey() const override;
    void LoadFromIni(const IniSection& section) override;
    void SaveToIni(IniSection& section) override;
    std::string GetDBTypeName() const override { return GetDBType(); }
    // "DBType: %s, UseSSH: %s, UseUnicode: %s" (UseSSH as "-1" or "0").
    std::string GetDescription() const override;

    // The values of an open (or configured) connection.
    virtual void LoadFromConnection(const Connection& connection) = 0;
    // Sets the connection's values; raises Error when a value cannot be
    // used (a port that is not a number, where the database needs one).
    virtual void ApplyToConnection(Connection& connection) const = 0;
    // "SQL Server" or "DB2".
    virtual std::string GetDBType() const = 0;
    // The environment variable a command-line logon takes this side's
    // password from when neither its arguments nor its session-file
    // section give one.
    virtual std::string PasswordVariable() const = 0;
    // UseSSH from whether the tunnel forwards, the SSH values from the
    // tunnel, then LoadFromConnection.
    virtual void LoadFrom(const Connection& connection, const TSSHConnection& tunnel);
    // The tunnel receives the SSH values, then ApplyToConnection.
    virtual void ApplyTo(Connection& connection, TSSHConnection& tunnel) const;
    // Called once when the logon object is built.
    virtual void SetConnection(Connection&) {}
    // Called after every logon through the logon object.
    virtual void AfterConnect(Connection&) {}
    // The name of the recent-list entry of a connection:
    // ConnectionEntryName(connection) here.
    virtual std::string GetEntryName(const Connection& connection) const;

    // The Unicode switch as a Boolean ("True" in any letter case or a
    // non-zero number).
    bool UseUnicodeFlag() const;

protected:
    void LoadRegistryValues(const RegistryValues& values) override;
    void SaveRegistryValues(RegistryValues& values) override;
    // A port text as an integer (blanks around it ignored); none when it is
    // not a number.
    static std::optional<int> ParsePort(const std::string& text);
    // The same; Error "'<text>' is not a valid integer value" when it is not
    // a number.
    static int PortNumber(const std::string& text);
};

// The entry text of a connection: user name + "@" (when not empty), server
// + ":" (when not empty), port + ":" (when above 0), database (when not
// empty), then one trailing ":" removed.
std::string ConnectionEntryName(const Connection& connection);

}  // namespace tabvane
