#include "db/LocalPorts.h"

#include <arpa/inet.h>
#include <cstdint>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tabvane {

int OpenLoopbackListener(int port) {
    if (port <= 0 || port > 65535) return -1;
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    // Lets a port whose last connections still linger in TIME_WAIT be used
    // again; a port that something listens on still cannot be bound.
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 16) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool IsPortListening(int port) {
    const int fd = OpenLoopbackListener(port);
    if (fd < 0) return true;
    ::close(fd);
    return false;
}

}  // namespace tabvane
