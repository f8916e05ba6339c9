#pragma once

#include "db/DBLogonOption.h"

namespace tabvane {

// The logon option of DB2: user, Server (the database name; the dialog
// labels it "Database"), Protocol ("TCPIP" or "Standard"), Hostname and
// Port. In the registry and in session files the Server field is stored
// as "Database".
class TDB2DBLogonOption : public TDBLogonOption {
public:
    static constexpr const char* kClassName = "TDB2DBLogonOption";

    std::string Username;
    std::string Server;
    std::string Protocol;
    std::string Hostname;
    std::string Port;

    // "Please enter Username.", "Please enter Password.", "Please
    // choose/enter Server.", in that order.
    bool Validate() override;
    void LoadFromIni(const IniSection& section) override;
    void SaveToIni(IniSection& section) override;
    // "db2_username", "db2_password", "db2_server", "db2_port",
    // "db2_protocol" (empty: "Standard"), "db2_hostname", each falling back
    // to the plain name when empty; "db2_unicode" (lower-cased; empty:
    // "False") has no fallback.
    void LoadFromParams(const std::vector<std::string>& params) override;
    std::string GetLogonString() const override;
    // User, password and UseUnicode from the connection; Server, Protocol,
    // Hostname and Port from the values "Database", "Protocol", "Hostname"
    // and "Port" of the connection's server text read as ";"-separated
    // name=value pairs.
    void LoadFromConnection(const Connection& connection) override;
    // server := Hostname, port := Port (Error "'<text>' is not a valid
    // integer value" when it is not a number), database := Server, user,
    // password, provider option "UseUnicode". Protocol is not passed on.
    void ApplyToConnection(Connection& connection) const override;
    std::string GetDBType() const override { return "DB2"; }
    std::string PasswordVariable() const override { return "TABVANE_DB2_PASSWORD"; }
    // Username + "@" + Hostname + ":" + Port + ":" + Server, or
    // Username + "@" + Server with the protocol "Standard".
    std::string GetEntryName(const Connection& connection) const override;

protected:
    void LoadRegistryValues(const RegistryValues& values) override;
    void SaveRegistryValues(RegistryValues& values) override;
};

}  // namespace tabvane
