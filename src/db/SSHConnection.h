#pragma once

#include <functional>
#include <memory>
#include <string>

namespace tabvane {

class TSSHTunnelRelay;

// An SSH tunnel that carries one database connection: a client session to
// an SSH server (password authentication) and a local port on 127.0.0.1
// whose connections are forwarded, through the server, to DestPort on the
// host named Host as the server sees it (the database must listen on the
// SSH server's own address). The database connection then goes to
// 127.0.0.1 at LocalPort.
//
// Host keys: the known keys are kept in the file KnownHostsFile() (mode
// 0600). A server whose key is not known yet is accepted only when the
// host-key confirmation (set by the window layer) says so; without one (a
// command-line run) it is refused with a message that says how to accept
// it. A key that differs from the one known for the server is refused.
//
// Local port: the first of LocalPort and the 19 ports after it on which
// 127.0.0.1 can be bound; LocalPort keeps the port used, so the next tunnel
// starts its search there.
//
// Traffic runs on a thread of the tunnel's own, which touches the SSH
// session only between Connect and Disconnect and never logs. Connect and
// Disconnect are called from the main thread. Connect raises Error with a
// message for the user (never holding the password); the connection and
// authentication wait at most TimeoutSeconds.
class TSSHConnection {
public:
    // Shows the question (OK/Cancel) and returns true for OK.
    using HostKeyConfirmation = std::function<bool(const std::string& question)>;

    static constexpr int kDefaultLocalPort = 4217;
    static constexpr int kPortsTried = 20;
    static constexpr int kTimeoutSeconds = 15;

    TSSHConnection();
    ~TSSHConnection();  // disconnects
    TSSHConnection(const TSSHConnection&) = delete;
    TSSHConnection& operator=(const TSSHConnection&) = delete;

    std::string Host;  // SSH server
    int Port = 0;
    std::string UserName;
    std::string AuthKind = "Password";  // only password authentication is offered
    std::string Password;
    int LocalPort = kDefaultLocalPort;
    int DestPort = 0;  // the database port on the far side

    // Asked when the server's host key is not known; none refuses.
    void SetHostKeyConfirmation(HostKeyConfirmation confirmation) { confirmation_ = std::move(confirmation); }

    // The known host keys: AppDataFolder("Tabvane") + "known_hosts".
    static std::string KnownHostsFile();

    // Closes any earlier session, connects and authenticates, checks the
    // host key, binds the local port and starts forwarding. Raises Error
    // "Can not use SSH tunneling: bing listen port error." when none of the
    // 20 ports is free; nothing stays open after a failure.
    void Connect();
    // Stops forwarding (open forwarded connections are closed) and closes
    // the session. Does nothing when not connected.
    void Disconnect();
    // True while the local port forwards through a live session.
    bool IsForwarding() const;
    // The last failure of the forwarding since Connect (a channel the
    // server refused, a lost session); empty when none.
    std::string LastTrafficError() const;

private:
    struct Session;
    void CheckHostKey(Session& session);

    HostKeyConfirmation confirmation_;
    std::unique_ptr<Session> session_;
    std::unique_ptr<TSSHTunnelRelay> relay_;
};

}  // namespace tabvane
