/*
 * Loopback TCP helpers for tests: a port finder, a connect with timeouts, a send-and-read-back
 * exchange and a one-client echo server. EchoServer binds port 0, reads the kernel's choice back
 * with getsockname, and serves from a poll loop on its own thread. Its destructor writes a byte to
 * a pipe the loop polls, then joins the thread before closing anything. Exchange expects its peer
 * to send back as many bytes as it was sent.
 */
#include "db/Network.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace tabvane::test {
namespace {

// Builds an IPv4 address with the port in network byte order; port 0 lets bind pick a free one.
sockaddr_in Address(const std::string& host, int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    ::inet_pton(AF_INET, host.c_str(), &address.sin_addr);
    return address;
}

}  // namespace

int FreeLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = Address("127.0.0.1", 0);
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        throw std::runtime_error("no free port");
    }
    ::close(fd);
    return ntohs(address.sin_port);
}

int ConnectTo(const std::string& host, int port, int timeoutSeconds) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Both timeouts make a stalled recv or send fail after timeoutSeconds, which is what ends
    // Exchange's loops against a silent peer.
    timeval timeout{timeoutSeconds, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    const sockaddr_in address = Address(host, port);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

std::string Exchange(int fd, const std::string& text) {
    // Sent from a thread of its own, so that a large text cannot block on
    // full buffers while nothing reads the echo.
    std::thread sender([&] {
        std::size_t sent = 0;
        while (sent < text.size()) {
            // MSG_NOSIGNAL turns a write to a closed peer into an error return instead of a
            // SIGPIPE that would end the test process.
            const ssize_t count = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
            if (count <= 0) return;
            sent += static_cast<std::size_t>(count);
        }
    });
    std::string received;
    char buffer[4096];
    // Stops once as many bytes arrived as were sent, or on close, error or receive timeout; 8 MiB,
    // for example, arrives in reads of at most 4096 bytes.
    while (received.size() < text.size()) {
        const ssize_t count = ::recv(fd, buffer, sizeof buffer, 0);
        if (count <= 0) break;
        received.append(buffer, static_cast<std::size_t>(count));
    }
    // Joined before returning because the sender reads text and fd by reference.
    sender.join();
    return received;
}

EchoServer::EchoServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = Address("127.0.0.1", 0);
    socklen_t length = sizeof address;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener_, 8) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0 || ::pipe(wake_) != 0) {
        throw std::runtime_error("cannot start the echo server");
    }
    port_ = ntohs(address.sin_port);
    // Started last, once port_ and the pipe exist, because Run uses both.
    thread_ = std::thread([this] { Run(); });
}

EchoServer::~EchoServer() {
    const char wake = 1;
    [[maybe_unused]] const ssize_t ignored = ::write(wake_[1], &wake, 1);
    thread_.join();
    ::close(listener_);
    ::close(wake_[0]);
    ::close(wake_[1]);
}

void EchoServer::Run() {
    int client = -1;
    for (;;) {
        // Rebuilt each pass: while a client is connected only it is polled, so a second connection
        // waits in the backlog until the first closes.
        pollfd fds[] = {{wake_[0], POLLIN, 0}, {client >= 0 ? client : listener_, POLLIN, 0}};
        const int ready = ::poll(fds, 2, 1000);
        // A poll error or any event on the wake pipe ends the loop; the 1000 ms timeout only makes
        // it poll again.
        if (ready < 0 || fds[0].revents != 0) break;
        if (ready == 0) continue;
        if (client < 0) {
            client = ::accept(listener_, nullptr, nullptr);
            if (client >= 0) ++connections_;
            continue;
        }
        char buffer[4096];
        const ssize_t count = ::recv(client, buffer, sizeof buffer, 0);
        if (count <= 0) {
            ::close(client);
            client = -1;
            continue;
        }
        ::send(client, buffer, static_cast<std::size_t>(count), MSG_NOSIGNAL);
    }
    if (client >= 0) ::close(client);
}

}  // namespace tabvane::test
