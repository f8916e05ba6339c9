#pragma once

#include "support/TempFolder.h"

#include <string>
#include <sys/types.h>

namespace tabvane::test {

// An OpenSSH server for tests, on 127.0.0.1 at a free high port, with a
// host key and configuration of its own in a temporary folder; password
// authentication of one dedicated test account. Started by the constructor
// (which waits until the server greets, at most a few seconds) and stopped
// by the destructor.
class SshServer {
public:
    // Why no server can run here (the tests are not run as root, or the
    // account cannot be set up); empty when it can. Creates the test account
    // once, when it is missing, and gives it a fresh random password.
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
