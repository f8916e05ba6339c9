#pragma once

#include "access/Connection.h"
#include "db/DBLogonOption.h"
#include "db/SSHConnection.h"

#include <memory>
#include <string>
#include <vector>

namespace tabvane {

// The logon of one side ("MsSql" or "DB2"): owns the side's connection, the
// SSH tunnel that may carry it and the side's logon option (created by name
// through the type registry, so the database's classes must be registered
// first). It logs on from a session-file section ("via ini"), from the
// command line ("via cmd") or with the values a logon dialog put into the
// option, and checks before a conversion that the connection still lives.
//
// A logon first closes what an earlier logon opened, so that a connection
// never keeps serving the previous database under new settings. A failed
// logon leaves the connection and the tunnel closed. Errors are raised as
// Error with the messages below; no message holds a password.
class TDBLogon {
public:
    explicit TDBLogon(const std::string& dbType);
    // Closes the connection, then the tunnel.
    ~TDBLogon();
    TDBLogon(const TDBLogon&) = delete;
    TDBLogon& operator=(const TDBLogon&) = delete;

    const std::string& DBType() const { return dbType_; }
    Connection& GetConnection() { return *connection_; }
    const Connection& GetConnection() const { return *connection_; }
    TDBLogonOption& GetLogonOption() { return *logonOption_; }
    TSSHConnection& GetTunnel() { return *tunnel_; }

    // The two logons of a command-line run take a password that their
    // values leave empty from the side's environment variable
    // (TDBLogonOption::PasswordVariable), exactly as set: a password given
    // on the command line or in the section wins.
    //
    // Logs on with the option read from a section of a session file; through
    // the SSH tunnel when the section says so (the connection then goes to
    // 127.0.0.1 at the tunnel's local port). Raises "Can not via ini login
    // database <database>. At SSH connect: <reason>" when the tunnel fails
    // and "Can not via ini login database <database>. <reason>" otherwise.
    bool LogonViaIni(const std::string& sessionFile, const std::string& section);
    // Logs on with the command-line logon parameters, never through a tunnel.
    // Raises "Can not via cmd login database <database>. <reason>".
    bool LogonViaCmd(const std::vector<std::string>& params);
    // The logon of a logon dialog, once the dialog has checked its fields
    // and copied them into GetLogonOption(): applies the option, connects
    // (through the tunnel when UseSSH), and on success saves the option as
    // the recent-list entry GetEntryName(), remembers it as the last entry of
    // sideWord ("Source", "Dest" or empty) and logs the option's description
    // at debug level. A failure is raised again with its own message.
    bool LogonWithOption(const std::string& sideWord);
    // A logon dialog's check of the server alone: applies the option as
    // LogonWithOption does but without a database (the server's default),
    // and connects (through the tunnel when UseSSH). Saves and remembers
    // nothing. A failure leaves everything closed and is raised again.
    void ConnectToServer();
    // A second connection made like the model's, which must be open: the
    // same values, through the model's tunnel when it uses one (the tunnel
    // forwards every connection to its local port and stays the model's).
    // Raises "Can not open another connection to <database>. <reason>".
    void ConnectLike(const TDBLogon& model);
    // True when the connection answers the dialect's current-time query (or,
    // for a dialect without one, is open). Otherwise one reopen is tried
    // (the tunnel too when it was lost); its failure is shown in the error
    // window. Returns whether the connection is open afterwards.
    bool EnsureConnected();
    // Closes the connection, then the tunnel.
    void Logoff();
    bool IsConnected() const { return connection_->Connected(); }
    // The option's name for the recent-list entry of the connection.
    std::string GetEntryName() const { return logonOption_->GetEntryName(*connection_); }

private:
    // An empty password of the option from the side's environment variable.
    void TakePasswordFromEnvironment();
    // Starts the tunnel to the connection's database port and points the
    // connection at its local end.
    void ConnectTunnel();
    // Opens the connection; a failure through the tunnel also names what
    // the tunnel met.
    void OpenConnection();
    // Closes what is open, applies the option (without its database when
    // asked), connects; on failure closes everything again and raises.
    void ConnectWithOption(bool withDatabase);

    std::string dbType_;
    std::unique_ptr<Connection> connection_;
    std::unique_ptr<TSSHConnection> tunnel_;
    std::unique_ptr<TDBLogonOption> logonOption_;
    // The logon form (a window class) is given the tunnel and the option
    // by the window layer; it is not owned here.
};

}  // namespace tabvane
