#pragma once

#include <libssh/libssh.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tabvane {

// The traffic of an SSH tunnel: a thread that accepts connections on the
// local listening socket and relays each one through a forwarding channel
// of the SSH session to destHost:destPort as the server sees it.
//
// From construction until destruction the thread is the only user of the
// session (libssh sessions are not thread-safe); the owner touches it again
// only after the relay is gone. The thread never logs (the memory log
// appenders are not locked); a failure it meets is kept for LastError.
// When the session dies the listening socket is closed, so that new
// connections are refused at once instead of hanging.
class TSSHTunnelRelay {
public:
    // Takes the listening socket (closed by the relay); the session is
    // borrowed and must outlive the relay. Raises Error when the thread
    // cannot be started (the socket is closed then too).
    TSSHTunnelRelay(ssh_session session, int listener, std::string destHost, int destPort, int localPort);
    // Stops the thread: forwarded connections are closed. Waits at most as
    // long as an SSH operation in progress may take (the session timeout).
    ~TSSHTunnelRelay();
    TSSHTunnelRelay(const TSSHTunnelRelay&) = delete;
    TSSHTunnelRelay& operator=(const TSSHTunnelRelay&) = delete;

    // True while the local port forwards through a live session.
    bool Active() const { return active_.load(); }
    // The last failure the relay met (a channel the server refused, a lost
    // session); empty when none.
    std::string LastError() const;

private:
    struct Link;
    void Run();
    void AcceptLinks(std::vector<Link>& links);
    void Pump(Link& link, short events);
    void SetError(const std::string& message);

    ssh_session session_;
    int listener_;
    std::string destHost_;
    int destPort_;
    int localPort_;
    int wake_[2] = {-1, -1};
    std::atomic<bool> stop_{false};
    std::atomic<bool> active_{true};
    mutable std::mutex errorLock_;
    std::string lastError_;
    std::thread thread_;  // last: started once everything above is set
};

}  // namespace tabvane
