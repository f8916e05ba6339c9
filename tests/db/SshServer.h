#pragma once

#include "support/TempFolder.h"

#include <string>
#include <sys/types.h>

namespace tabvane::test {

// Held by each SSH test for its whole run: the tests use the tunnel's
// fixed local ports (4217 and the 19 after it), so test runs of several
// checkouts take turns. Waits at most two minutes, then raises
// std::runtime_error.
class SshTestLock {
public:
    SshTestLock();
    ~SshTestLock();
    SshTestLock(const SshTestLock&) = delete;
    SshTestLock& operator=(const SshTestLock&) = delete;

private:
    int fd_ = -1;
};

// An OpenSSH server for tests, on 127.0.0.1 at a free high port, with a
// host key and configuration of its own in a temporary folder; password
// authentication of one dedicated test account. Started by the constructor
// (which waits until the server greets, at most a few seconds) and stopped
// by the destructor.
class SshServer {
public:
    // Why no server can run here (the tests are not run as root, or the
    // account cannot be set up); empty when it can. Creates the test account
    // once, when it is missing, with a random password that later runs
    // reuse (kept readable by root only).
    static std::string Unavailable();
    static std::string UserName();
    static std::string Password();

    // Raises std::runtime_error with the server's own output when it does
    // not start.
    SshServer();
    ~SshServer();
    SshServer(const SshServer&) = delete;
    SshServer& operator=(const SshServer&) = delete;

    int Port() const { return port_; }
    // The public host key line ("ssh-ed25519 AAAA... comment").
    std::string HostKeyLine() const;

    // Makes a new key pair at path (ssh-keygen, no passphrase).
    static void GenerateKey(const std::string& path, const std::string& type, int bits = 0);

private:
    void Stop();

    TempFolder folder_;
    pid_t pid_ = -1;
    int port_ = 0;
};

}  // namespace tabvane::test
