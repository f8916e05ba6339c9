#pragma once

#include <atomic>
#include <string>
#include <thread>

namespace tabvane::test {

// A port on 127.0.0.1 that nothing listened on a moment ago.
int FreeLoopbackPort();

// A TCP connection to host:port, with every receive bounded by
// timeoutSeconds; -1 when refused.
int ConnectTo(const std::string& host, int port, int timeoutSeconds = 10);

// Sends text and reads until as many bytes came back (or the peer ends or
// the timeout passes); returns what came back.
std::string Exchange(int fd, const std::string& text);

// Echoes every byte it receives on 127.0.0.1 at Port(), on a thread of
// its own, one connection at a time, until it goes.
class EchoServer {
public:
    EchoServer();
    ~EchoServer();
    EchoServer(const EchoServer&) = delete;
    EchoServer& operator=(const EchoServer&) = delete;

    int Port() const { return port_; }
    int Connections() const { return connections_.load(); }

private:
    void Run();

    int listener_ = -1;
    int port_ = 0;
    int wake_[2] = {-1, -1};
    std::atomic<int> connections_{0};
    std::thread thread_;
};

}  // namespace tabvane::test
