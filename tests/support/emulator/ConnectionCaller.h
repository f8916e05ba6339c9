#pragma once

#include <atomic>
#include <string>
#include <thread>
#include <utility>

namespace tabvane::test::emu {

// The thread whose call runs on one connection. The product calls each
// connection from one thread at a time (a statement's Cancel aside, which
// the emulators take as nothing), as one session of a server serves one
// request at a time. The emulators check it on every call: a call from a
// second thread while another thread's call runs on the connection is
// refused with an error naming the connection, so that a test finds the
// product breaking this rule instead of two calls interleaving on one
// SQLite connection (one of them may be waiting for a lock outside the
// call lock).
class ConnectionCaller {
public:
    // connectionName: how errors name the connection ("Connection 2 of the DB2 emulator").
    explicit ConnectionCaller(std::string connectionName) : connectionName_(std::move(connectionName)) {}

    // Marks the calling thread as the connection's caller while it lives;
    // calls nested in a call of the same thread go through. Error when
    // another thread's call runs on the connection.
    class Call {
    public:
        explicit Call(ConnectionCaller& caller);
        ~Call();
        Call(const Call&) = delete;
        Call& operator=(const Call&) = delete;

    private:
        ConnectionCaller& caller_;
        bool outermost_ = false;
    };

private:
    std::string connectionName_;
    std::atomic<std::thread::id> thread_{};  // none between calls
};

}  // namespace tabvane::test::emu
