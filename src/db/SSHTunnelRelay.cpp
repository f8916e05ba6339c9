#include "db/SSHTunnelRelay.h"

#include "platform/Error.h"
#include "platform/Files.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace tabvane {
namespace {

constexpr std::size_t kChunk = 16 * 1024;
// At most this much read from the server waits for the local side before
// the relay stops reading from the channel (the server then waits).
constexpr std::size_t kMaxBuffered = 256 * 1024;
// How often a quiet relay checks that the session is still alive.
constexpr int kIdleMilliseconds = 1000;

bool WouldBlock(int error) { return error == EAGAIN || error == EWOULDBLOCK || error == EINTR; }

}  // namespace

// One forwarded connection: the accepted local socket and its channel, with
// what each side has sent that the other has not taken yet.
struct TSSHTunnelRelay::Link {
    int fd = -1;
    ssh_channel channel = nullptr;
    std::string toChannel;
    std::string toLocal;
    bool localEof = false;   // the local side will send nothing more
    bool eofSent = false;    // ... and the server was told so
    bool remoteEof = false;  // the server will send nothing more
    bool localShut = false;  // ... and the local side was told so
    bool failed = false;

    bool Done() const {
        if (failed) return true;
        if (localShut && eofSent) return true;
        return toLocal.empty() && ssh_channel_is_closed(channel);
    }
    void Close() {
        if (channel) {
            ssh_channel_close(channel);
            ssh_channel_free(channel);
            channel = nullptr;
        }
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
};

TSSHTunnelRelay::TSSHTunnelRelay(ssh_session session, int listener, std::string destHost, int destPort,
                                 int localPort)
    : session_(session), listener_(listener), destHost_(std::move(destHost)), destPort_(destPort),
      localPort_(localPort) {
    if (::pipe2(wake_, O_NONBLOCK | O_CLOEXEC) != 0) {
        const int error = errno;
        ::close(listener_);
        throw Error("Can not start the SSH tunnel: " + SystemErrorText(error));
    }
    try {
        thread_ = std::thread([this] { Run(); });
    } catch (const std::system_error& error) {
        ::close(listener_);
        ::close(wake_[0]);
        ::close(wake_[1]);
        throw Error(std::string("Can not start the SSH tunnel: ") + error.what());
    }
}

TSSHTunnelRelay::~TSSHTunnelRelay() {
    stop_ = true;
    const char wake = 1;
    [[maybe_unused]] const ssize_t ignored = ::write(wake_[1], &wake, 1);
    thread_.join();
    ::close(wake_[0]);
    ::close(wake_[1]);
}

std::string TSSHTunnelRelay::LastError() const {
    std::lock_guard<std::mutex> lock(errorLock_);
    return lastError_;
}

void TSSHTunnelRelay::SetError(const std::string& message) {
    std::lock_guard<std::mutex> lock(errorLock_);
    lastError_ = message;
}

void TSSHTunnelRelay::Run() {
    // The event lets the relay read what the server sends even when no
    // channel asks for it (window updates, keep-alives, closes).
    ssh_event event = ssh_event_new();
    if (!event || ssh_event_add_session(event, session_) != SSH_OK) {
        SetError("Can not watch the SSH session.");
        stop_ = true;
    }
    std::vector<Link> links;
    bool dataWaiting = false;
    while (!stop_) {
        std::vector<pollfd> fds{{wake_[0], POLLIN, 0}, {listener_, POLLIN, 0}, {ssh_get_fd(session_), POLLIN, 0}};
        for (const Link& link : links) {
            short events = 0;
            if (link.toChannel.empty() && !link.localEof) events |= POLLIN;
            if (!link.toLocal.empty()) events |= POLLOUT;
            // A socket with nothing asked of it stays out of the poll, so
            // that a hang-up it reports cannot keep waking the relay.
            fds.push_back({events != 0 ? link.fd : -1, events, 0});
        }
        if (::poll(fds.data(), fds.size(), dataWaiting ? 0 : kIdleMilliseconds) < 0 && errno != EINTR) {
            SetError("The SSH tunnel stopped: " + SystemErrorText(errno));
            break;
        }
        if (fds[0].revents != 0) {
            char drain[16];
            while (::read(wake_[0], drain, sizeof drain) > 0) {
            }
        }
        if (stop_) break;
        ssh_event_dopoll(event, 0);
        if (!ssh_is_connected(session_)) {
            SetError(std::string("The SSH connection was lost: ") + ssh_get_error(session_));
            break;
        }
        for (std::size_t i = 0; i < links.size(); ++i) Pump(links[i], fds[3 + i].revents);
        if (fds[1].revents & POLLIN) AcceptLinks(links);

        dataWaiting = false;
        for (Link& link : links) {
            if (link.Done()) {
                link.Close();
            } else if (link.toLocal.size() < kMaxBuffered && ssh_channel_poll(link.channel, 0) > 0) {
                dataWaiting = true;  // already read from the socket: no poll would report it
            }
        }
        links.erase(std::remove_if(links.begin(), links.end(), [](const Link& link) { return link.fd < 0; }),
                    links.end());
    }
    for (Link& link : links) link.Close();
    if (event) {
        ssh_event_remove_session(event, session_);
        ssh_event_free(event);
    }
    ::close(listener_);
    listener_ = -1;
    active_ = false;
}

void TSSHTunnelRelay::AcceptLinks(std::vector<Link>& links) {
    for (;;) {
        const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) return;
        Link link;
        link.fd = fd;
        link.channel = ssh_channel_new(session_);
        if (!link.channel ||
            ssh_channel_open_forward(link.channel, destHost_.c_str(), destPort_, "127.0.0.1", localPort_) != SSH_OK) {
            SetError("The SSH server did not open a channel to " + destHost_ + ":" + std::to_string(destPort_) +
                     ": " + ssh_get_error(session_));
            if (link.channel) ssh_channel_free(link.channel);
            link.channel = nullptr;
            link.Close();
            continue;
        }
        links.push_back(std::move(link));
    }
}

void TSSHTunnelRelay::Pump(Link& link, short events) {
    char buffer[kChunk];
    if ((events & (POLLIN | POLLHUP | POLLERR)) && link.toChannel.empty() && !link.localEof) {
        const ssize_t count = ::recv(link.fd, buffer, sizeof buffer, 0);
        if (count > 0) {
            link.toChannel.assign(buffer, static_cast<std::size_t>(count));
        } else if (count == 0) {
            link.localEof = true;
        } else if (!WouldBlock(errno)) {
            link.failed = true;
            return;
        }
    }
    // Only as much as the server's window takes, so that writing never
    // waits for the server.
    const std::size_t room = std::min<std::size_t>(link.toChannel.size(), ssh_channel_window_size(link.channel));
    if (room > 0) {
        const int written = ssh_channel_write(link.channel, link.toChannel.data(), static_cast<std::uint32_t>(room));
        if (written < 0) {
            link.failed = true;
            return;
        }
        link.toChannel.erase(0, static_cast<std::size_t>(written));
    }
    if (link.localEof && link.toChannel.empty() && !link.eofSent) {
        ssh_channel_send_eof(link.channel);
        link.eofSent = true;
    }

    while (!link.remoteEof && link.toLocal.size() < kMaxBuffered) {
        const int count = ssh_channel_read_nonblocking(link.channel, buffer, sizeof buffer, 0);
        if (count > 0) {
            link.toLocal.append(buffer, static_cast<std::size_t>(count));
        } else if (count == 0) {
            break;
        } else if (ssh_channel_is_eof(link.channel) || ssh_channel_is_closed(link.channel)) {
            link.remoteEof = true;
        } else {
            link.failed = true;
            return;
        }
    }
    if (ssh_channel_is_eof(link.channel)) link.remoteEof = true;

    if (!link.toLocal.empty()) {
        const ssize_t sent = ::send(link.fd, link.toLocal.data(), link.toLocal.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent > 0) {
            link.toLocal.erase(0, static_cast<std::size_t>(sent));
        } else if (sent < 0 && !WouldBlock(errno)) {
            link.failed = true;
            return;
        }
    }
    if (link.remoteEof && link.toLocal.empty() && !link.localShut) {
        ::shutdown(link.fd, SHUT_WR);
        link.localShut = true;
    }
}

}  // namespace tabvane
