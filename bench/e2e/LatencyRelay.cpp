// A network on one machine for the end-to-end benchmark: a TCP relay that
// listens on 127.0.0.1 and forwards every connection it accepts to a server
// port on 127.0.0.1 over a connection of its own, holding back every piece
// of data it reads for a fixed delay before it sends it on, in each
// direction. Data is forwarded byte for byte in order; a side that closes
// its sending half is closed on the other side once the delayed data is
// through, a side that fails (reset) resets the other at once. Nothing
// throttles the bandwidth: only the round trip grows, by twice the delay.
//
// One thread runs every connection through epoll; the delays are one
// absolute timerfd armed for the earliest piece due, so waiting costs no
// processor time and a delay of 0 adds only the relay's reads and writes
// (compare a run through the relay at 0 with a direct one).
//
// It prints "port <n>" on standard output once it listens (port 0 asks
// for a free one) and runs until SIGTERM or SIGINT, which reset the
// connections still open. It writes to standard error, as each connection
// ends, what passed through it: bytes and reads each way, how
// much later than due the relay sent on the pieces on average (the delay
// it really added is the delay plus that), and exchanges, the times the
// client spoke again after the server had answered (for a request-response
// protocol, the round trips).
//
//   tabvane_latency_relay <server port> <delay in microseconds, each way> [listen port]
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <signal.h>
#include <sys/epoll.h>
#include <sys/prctl.h>
#include <sys/signalfd.h>
#include <sys/socket.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <limits>
#include <list>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kReadSize = 64 * 1024;
// A direction stops reading while this much waits to be sent, so that a
// slow reader on the other side bounds the relay's memory.
constexpr std::size_t kMaxQueued = 8 * 1024 * 1024;
constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();

std::int64_t NowNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "tabvane_latency_relay: %s: %s\n", what, std::strerror(errno));
    std::exit(1);
}

// What one read took in, due to be sent at dueNs.
struct Piece {
    std::int64_t dueNs;
    std::vector<char> bytes;
    std::size_t sent = 0;
};

// One direction of a relayed connection: read from `from`, sent to `to`.
struct Direction {
    int from = -1;
    int to = -1;
    std::deque<Piece> pieces;
    std::size_t queued = 0;
    bool ended = false;     // `from` closed its sending half
    bool shutDown = false;  // `to`'s sending half closed after the last piece
    bool blocked = false;   // `to` cannot take more until it is writable
    std::uint64_t bytes = 0;
    std::uint64_t reads = 0;
    std::int64_t lateNs = 0;  // how much later than due the pieces went out, added up
    std::uint64_t sent = 0;   // pieces sent

    bool Reading() const { return !ended && queued < kMaxQueued; }
    std::int64_t NextDue() const { return pieces.empty() || blocked ? kNever : pieces.front().dueNs; }
};

// One accepted connection and its connection to the server. Each socket is
// registered with epoll by its Endpoint, which names the connection and the
// direction that socket feeds.
struct Link;
struct Endpoint {
    Link* link;
    bool client;
    bool watched = true;
};

struct Link {
    int number = 0;
    int client = -1;
    int server = -1;
    Direction up;    // client -> server
    Direction down;  // server -> client
    Endpoint clientEnd{this, true};
    Endpoint serverEnd{this, false};
    bool lastReadFromServer = true;  // the next client read starts an exchange
    std::uint64_t exchanges = 0;
    bool closed = false;
};

class Relay {
public:
    Relay(int serverPort, std::int64_t delayNs) : serverPort_(serverPort), delayNs_(delayNs) {}

    int Listen(int port) {
        listener_ = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (listener_ < 0) Fail("socket");
        const int on = 1;
        setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in address = Loopback(port);
        if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) Fail("bind");
        if (listen(listener_, 64) != 0) Fail("listen");
        socklen_t length = sizeof address;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);

        epoll_ = epoll_create1(EPOLL_CLOEXEC);
        timer_ = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
        sigset_t signals;
        sigemptyset(&signals);
        sigaddset(&signals, SIGTERM);
        sigaddset(&signals, SIGINT);
        sigprocmask(SIG_BLOCK, &signals, nullptr);
        signals_ = signalfd(-1, &signals, SFD_NONBLOCK | SFD_CLOEXEC);
        if (epoll_ < 0 || timer_ < 0 || signals_ < 0) Fail("epoll, timerfd or signalfd");
        for (int fd : {listener_, timer_, signals_}) Watch(fd, EPOLLIN, Tag(fd));
        return ntohs(address.sin_port);
    }

    // Runs until a signal asks it to stop.
    void Run() {
        std::vector<epoll_event> events(64);
        for (;;) {
            const int count = epoll_wait(epoll_, events.data(), static_cast<int>(events.size()), -1);
            if (count < 0) {
                if (errno == EINTR) continue;
                Fail("epoll_wait");
            }
            for (int i = 0; i < count; ++i) {
                const epoll_event& event = events[static_cast<std::size_t>(i)];
                if (event.data.u64 == Tag(listener_)) {
                    Accept();
                } else if (event.data.u64 == Tag(timer_)) {
                    std::uint64_t expirations = 0;
                    (void)!read(timer_, &expirations, sizeof expirations);
                } else if (event.data.u64 == Tag(signals_)) {
                    Shutdown();
                    return;
                } else {
                    auto* end = static_cast<Endpoint*>(event.data.ptr);
                    Handle(*end->link, end->client, event.events);
                }
            }
            SendDue();
            Forget();
            ArmTimer();
        }
    }

private:
    static sockaddr_in Loopback(int port) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return address;
    }

    // The listener, the timer and the signals are told apart from the
    // endpoints (pointers, never this small) by their descriptor.
    static std::uint64_t Tag(int fd) { return static_cast<std::uint64_t>(fd) + 1; }

    void Watch(int fd, std::uint32_t events, std::uint64_t tag) {
        epoll_event event{};
        event.events = events;
        event.data.u64 = tag;
        if (epoll_ctl(epoll_, EPOLL_CTL_ADD, fd, &event) != 0) Fail("epoll_ctl");
    }

    void Watch(int fd, std::uint32_t events, Endpoint* end) {
        epoll_event event{};
        event.events = events;
        event.data.ptr = end;
        if (epoll_ctl(epoll_, EPOLL_CTL_ADD, fd, &event) != 0) Fail("epoll_ctl");
    }

    static void NoDelay(int fd) {
        const int on = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    }

    // Closes a socket with a reset instead of an orderly close.
    static void Reset(int fd) {
        if (fd < 0) return;
        const linger abort{1, 0};
        setsockopt(fd, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
        close(fd);
    }

    void Accept() {
        for (;;) {
            const int client = accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (client < 0) return;
            // The connection to the server is made before anything is read:
            // on loopback it is there at once.
            const int server = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            const sockaddr_in address = Loopback(serverPort_);
            if (server < 0 || connect(server, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
                std::fprintf(stderr, "tabvane_latency_relay: cannot reach port %d: %s\n", serverPort_,
                             std::strerror(errno));
                if (server >= 0) close(server);
                Reset(client);
                continue;
            }
            fcntl(server, F_SETFL, fcntl(server, F_GETFL) | O_NONBLOCK);
            NoDelay(client);
            NoDelay(server);
            Link& link = links_.emplace_back();
            link.number = ++accepted_;
            link.client = client;
            link.server = server;
            link.up.from = client;
            link.up.to = server;
            link.down.from = server;
            link.down.to = client;
            Watch(client, EPOLLIN, &link.clientEnd);
            Watch(server, EPOLLIN, &link.serverEnd);
        }
    }

    void Handle(Link& link, bool client, std::uint32_t events) {
        if (link.closed) return;
        Direction& reading = client ? link.up : link.down;
        Direction& writing = client ? link.down : link.up;
        if (events & EPOLLERR) {
            Close(link, true);
            return;
        }
        if (events & EPOLLOUT) writing.blocked = false;
        if (events & (EPOLLIN | EPOLLHUP)) Read(link, reading, client);
        if (!link.closed) UpdateInterest(link);
    }

    void Read(Link& link, Direction& direction, bool client) {
        while (direction.Reading()) {
            const ssize_t got = read(direction.from, readBuffer_.data(), readBuffer_.size());
            if (got > 0) {
                direction.bytes += static_cast<std::uint64_t>(got);
                ++direction.reads;
                if (client && link.lastReadFromServer) ++link.exchanges;
                link.lastReadFromServer = !client;
                direction.queued += static_cast<std::size_t>(got);
                direction.pieces.push_back({NowNs() + delayNs_, {readBuffer_.data(), readBuffer_.data() + got}});
                if (delayNs_ == 0) Send(link, direction, NowNs());
                if (link.closed) return;
                continue;
            }
            if (got == 0) {
                direction.ended = true;
                Send(link, direction, NowNs());  // shuts the other side down when nothing waits
                return;
            }
            if (errno == EINTR) continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK) Close(link, true);
            return;
        }
    }

    // Sends what is due in one direction; once `from` ended and nothing is
    // left, closes `to`'s sending half.
    void Send(Link& link, Direction& direction, std::int64_t now) {
        while (!direction.blocked && !direction.pieces.empty() && direction.pieces.front().dueNs <= now) {
            Piece& piece = direction.pieces.front();
            const ssize_t sent = send(direction.to, piece.bytes.data() + piece.sent, piece.bytes.size() - piece.sent,
                                      MSG_NOSIGNAL);
            if (sent < 0) {
                if (errno == EINTR) continue;
                if (errno == EAGAIN || errno == EWOULDBLOCK) {
                    direction.blocked = true;
                    break;
                }
                Close(link, true);
                return;
            }
            piece.sent += static_cast<std::size_t>(sent);
            direction.queued -= static_cast<std::size_t>(sent);
            if (piece.sent == piece.bytes.size()) {
                direction.lateNs += now - piece.dueNs;
                ++direction.sent;
                direction.pieces.pop_front();
            }
        }
        if (direction.ended && direction.pieces.empty() && !direction.shutDown) {
            shutdown(direction.to, SHUT_WR);
            direction.shutDown = true;
        }
        if (link.up.shutDown && link.down.shutDown) Close(link, false);
    }

    void UpdateInterest(Link& link) {
        for (Endpoint* end : {&link.clientEnd, &link.serverEnd}) {
            if (!end->watched) continue;
            const Direction& reading = end->client ? link.up : link.down;
            const Direction& writing = end->client ? link.down : link.up;
            const int fd = end->client ? link.client : link.server;
            if (reading.ended && writing.shutDown) {
                // Nothing more to read or send there; its hang-up would be
                // reported for ever (epoll cannot mask it) while the other
                // direction's last pieces wait for their time.
                epoll_ctl(epoll_, EPOLL_CTL_DEL, fd, nullptr);
                end->watched = false;
                continue;
            }
            epoll_event event{};
            event.events = (reading.Reading() ? EPOLLIN : 0u) | (writing.blocked ? EPOLLOUT : 0u);
            event.data.ptr = end;
            epoll_ctl(epoll_, EPOLL_CTL_MOD, fd, &event);
        }
    }

    void SendDue() {
        const std::int64_t now = NowNs();
        for (Link& link : links_) {
            if (link.closed) continue;
            Send(link, link.up, now);
            if (!link.closed) Send(link, link.down, now);
            if (!link.closed) UpdateInterest(link);
        }
    }

    void ArmTimer() {
        std::int64_t due = kNever;
        for (const Link& link : links_) {
            if (link.closed) continue;
            due = std::min({due, link.up.NextDue(), link.down.NextDue()});
        }
        itimerspec when{};
        if (due != kNever) {
            when.it_value.tv_sec = due / 1'000'000'000;
            when.it_value.tv_nsec = due % 1'000'000'000;
            if (when.it_value.tv_sec == 0 && when.it_value.tv_nsec == 0) when.it_value.tv_nsec = 1;
        }
        timerfd_settime(timer_, TFD_TIMER_ABSTIME, &when, nullptr);
    }

    // Ends a connection: an orderly close when both sides were done, a
    // reset of both when one failed (the other side sees a lost
    // connection, as it would on a network).
    void Close(Link& link, bool failed) {
        if (link.closed) return;
        link.closed = true;
        Report(link);
        epoll_ctl(epoll_, EPOLL_CTL_DEL, link.client, nullptr);
        epoll_ctl(epoll_, EPOLL_CTL_DEL, link.server, nullptr);
        if (failed) {
            Reset(link.client);
            Reset(link.server);
        } else {
            close(link.client);
            close(link.server);
        }
    }

    void Forget() { links_.remove_if([](const Link& link) { return link.closed; }); }

    void Report(const Link& link) const {
        const std::uint64_t pieces = link.up.sent + link.down.sent;
        const double lateUs = pieces ? static_cast<double>(link.up.lateNs + link.down.lateNs) / 1000.0 /
                                           static_cast<double>(pieces)
                                     : 0.0;
        std::fprintf(stderr,
                     "connection %d: client->server %llu bytes in %llu reads, server->client %llu bytes in %llu reads, "
                     "sent %.1f us late on average, %llu exchanges\n",
                     link.number, static_cast<unsigned long long>(link.up.bytes),
                     static_cast<unsigned long long>(link.up.reads), static_cast<unsigned long long>(link.down.bytes),
                     static_cast<unsigned long long>(link.down.reads), lateUs,
                     static_cast<unsigned long long>(link.exchanges));
    }

    void Shutdown() {
        for (Link& link : links_) Close(link, true);
        links_.clear();
        close(listener_);
        std::fprintf(stderr, "relay stopped after %d connections\n", accepted_);
    }

    int serverPort_;
    std::int64_t delayNs_;
    int listener_ = -1;
    int epoll_ = -1;
    int timer_ = -1;
    int signals_ = -1;
    int accepted_ = 0;
    std::list<Link> links_;  // stable addresses: epoll holds pointers to their endpoints
    std::vector<char> readBuffer_ = std::vector<char>(kReadSize);
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: %s <server port> <delay in microseconds, each way> [listen port]\n", argv[0]);
        return 2;
    }
    const int serverPort = std::atoi(argv[1]);
    const long delayUs = std::atol(argv[2]);
    const int listenPort = argc == 4 ? std::atoi(argv[3]) : 0;
    if (serverPort <= 0 || serverPort > 65535 || delayUs < 0 || listenPort < 0 || listenPort > 65535) {
        std::fprintf(stderr, "tabvane_latency_relay: ports are 1-65535 (listen port 0: any free one), the delay >= 0\n");
        return 2;
    }
    // Timers fire when due, not up to 50 µs later.
    prctl(PR_SET_TIMERSLACK, 1UL, 0, 0, 0);
    Relay relay(serverPort, std::int64_t{delayUs} * 1000);
    std::printf("port %d\n", relay.Listen(listenPort));
    std::fflush(stdout);
    relay.Run();
    return 0;
}
