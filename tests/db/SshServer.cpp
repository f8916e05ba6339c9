/*
 * Starts a private sshd on loopback for tests that log on by password as one system account, and
 * makes SSH test runs take turns through a file lock. TestAccount sets up the account and its
 * random password once per process, under an exclusive flock in a root-only folder, so concurrent
 * runs share one account and password; Unavailable and Password read that cached result. The
 * constructor writes a host key and a config into the server's temp folder, spawns sshd in the
 * foreground with its output in a log, and polls until the port answers with an SSH banner. Stop
 * sends SIGTERM, then SIGKILL after five seconds, and reaps the child.
 */
#include "db/SshServer.h"

#include "db/Network.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <pwd.h>
#include <random>
#include <spawn.h>
#include <stdexcept>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Declared so posix_spawn can hand the test process's own environment to sshd.
extern char** environ;

namespace tabvane::test {
namespace {

// The config's AllowUsers admits only this name, and SetUpAccount creates it when getpwnam finds
// no such account.
constexpr const char* kUser = "tabvane_ssh_test";

// SetUpAccount fills exactly one member: a reason when setup failed, or a non-empty password when
// it worked.
struct Account {
    std::string unavailable;
    std::string password;
};

std::string RandomPassword() {
    std::random_device device;
    std::string password;
    // 32 divides the power-of-two range of random_device's unsigned results, so each of the 32
    // characters is equally likely. That gives 24 picks of 5 bits, or 120 bits in all.
    for (int i = 0; i < 24; ++i) password += "abcdefghijkmnpqrstuvwxyz23456789"[device() % 32];
    return password;
}

// The account's password is kept in a file only root can read, so that
// test runs of several checkouts, even at the same time, share one account
// and one password; a lock makes the first run the only one that sets it.
constexpr const char* kPasswordFolder = "/var/lib/tabvane-tests";
constexpr const char* kPasswordFile = "/var/lib/tabvane-tests/ssh-account-password";

// Trailing CR and LF are stripped so a stored file ending in a newline still gives the exact
// password; an empty result makes SetUpAccount choose and store a new one.
std::string ReadStoredPassword() {
    std::string password = ReadAll(kPasswordFile);
    while (!password.empty() && (password.back() == '\n' || password.back() == '\r')) password.pop_back();
    return password;
}

Account SetUpAccount() {
    // Checked first because useradd, chpasswd and the root-only folder below all need root.
    if (::geteuid() != 0) return {"the SSH tests need root to run an sshd with password logons", {}};
    if (::access("/usr/sbin/sshd", X_OK) != 0) return {"/usr/sbin/sshd is not installed", {}};
    ::mkdir(kPasswordFolder, 0700);
    const int lock = ::open((std::string(kPasswordFolder) + "/lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // This is a blocking exclusive lock, so a second run waits here until the first has created
    // the account and stored its password.
    if (lock < 0 || ::flock(lock, LOCK_EX) != 0) return {"cannot lock " + std::string(kPasswordFolder), {}};
    // Runs inside a lambda so that every return path still reaches the close below, which releases
    // the lock.
    const auto result = [&]() -> Account {
        if (!::getpwnam(kUser)) {
            const std::string command = std::string("useradd --system --no-create-home --home-dir /nonexistent "
                                                    "--shell /bin/sh ") + kUser + " >/dev/null 2>&1";
            // A newly created account has no password that matches a stored file, so the file is
            // removed and a fresh password is set below.
            if (std::system(command.c_str()) != 0 || !::getpwnam(kUser)) return {"cannot create the account", {}};
            ::unlink(kPasswordFile);
        }
        std::string password = ReadStoredPassword();
        // A password already stored by an earlier or concurrent run is reused as is, without
        // calling chpasswd again.
        if (!password.empty()) return {{}, password};
        password = RandomPassword();
        FILE* chpasswd = ::popen("chpasswd", "w");
        if (!chpasswd) return {"cannot run chpasswd", {}};
        // chpasswd reads one "user:password" line from its standard input.
        std::fprintf(chpasswd, "%s:%s\n", kUser, password.c_str());
        if (::pclose(chpasswd) != 0) return {"chpasswd failed for " + std::string(kUser), {}};
        // The password is stored only after chpasswd succeeded, so the file never names a password
        // the account lacks. O_TRUNC replaces any older content.
        const int fd = ::open(kPasswordFile, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        const bool stored = fd >= 0 && ::write(fd, password.data(), password.size()) ==
                                           static_cast<ssize_t>(password.size());
        if (fd >= 0) ::close(fd);
        if (!stored) return {"cannot store the test account's password", {}};
        return {{}, password};
    }();
    ::close(lock);  // releases the lock
    return result;
}

const Account& TestAccount() {
    // This function-local static runs SetUpAccount once per process, with thread-safe
    // initialization. Every later call, including after a failure, gets the same Account.
    static const Account account = SetUpAccount();
    return account;
}

bool Greets(int port) {
    // Returns false while nothing listens yet, so the constructor's loop simply tries again.
    const int fd = ConnectTo("127.0.0.1", port, 2);
    if (fd < 0) return false;
    char banner[8] = {};
    // Reads at most 7 bytes into a zero-filled 8-byte buffer, so the string always ends. A short
    // read counts as no greeting and is retried by the caller.
    const ssize_t count = ::recv(fd, banner, 7, 0);
    ::close(fd);
    return count == 7 && std::string(banner) == "SSH-2.0";
}

}  // namespace

SshTestLock::SshTestLock() {
    // Mode 0666 (less the umask) lets runs by different users open the same lock file.
    fd_ = ::open("/tmp/tabvane-ssh-tests.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd_ < 0) throw std::runtime_error("cannot open the SSH test lock");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    // A non-blocking flock polled every 50 ms is what allows the two-minute deadline; a blocking
    // flock could wait forever.
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::close(fd_);
            throw std::runtime_error("another SSH test run held its lock for two minutes");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

// Closing the descriptor releases the flock for the next run.
SshTestLock::~SshTestLock() { ::close(fd_); }

// The first call to this or to Password triggers the account setup; UserName does not.
std::string SshServer::Unavailable() { return TestAccount().unavailable; }
std::string SshServer::UserName() { return kUser; }
std::string SshServer::Password() { return TestAccount().password; }

void SshServer::GenerateKey(const std::string& path, const std::string& type, int bits) {
    // The key has an empty passphrase. -b is added only when bits > 0, so key types with a fixed
    // size skip it. Standard input from /dev/null keeps ssh-keygen from waiting for input.
    const std::string command = "ssh-keygen -q -N '' -t " + type + (bits > 0 ? " -b " + std::to_string(bits) : "") +
                                " -f '" + path + "' </dev/null >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) throw std::runtime_error("ssh-keygen failed for " + path);
}

SshServer::SshServer() {
    ::mkdir("/run/sshd", 0755);  // the server's privilege separation folder
    // The key is made before the config because the config names its path.
    GenerateKey(folder_.File("host_key"), "ed25519");
    // If another process takes this port before sshd binds it, sshd ends and the loop below raises
    // with its log.
    port_ = FreeLoopbackPort();
    const std::string config = folder_.File("sshd_config");
    // The temporary ofstream is flushed and closed at the end of this statement, before sshd is
    // spawned and reads the file.
    std::ofstream(config) << "Port " << port_ << "\n"
                          << "ListenAddress 127.0.0.1\n"
                          << "HostKey " << folder_.File("host_key") << "\n"
                          << "PidFile none\n"
                          << "UsePAM no\n"
                          << "PasswordAuthentication yes\n"
                          << "KbdInteractiveAuthentication no\n"
                          << "PubkeyAuthentication no\n"
                          << "AuthorizedKeysFile none\n"
                          << "PermitRootLogin no\n"
                          << "AllowUsers " << kUser << "\n"
                          << "AllowTcpForwarding yes\n"
                          << "StrictModes no\n"
                          << "UseDNS no\n"
                          << "LoginGraceTime 20\n"
                          << "LogLevel ERROR\n";

    const std::string log = folder_.File("sshd.log");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // stdout goes to the log and stderr is duplicated onto it; with -e, sshd logs to stderr, so
    // all of its output ends up in the log that the errors below quote.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    // -D keeps sshd in the foreground, so pid_ is the server itself and waitpid can reap it.
    const char* argv[] = {"/usr/sbin/sshd", "-D", "-e", "-f", config.c_str(), nullptr};
    // posix_spawn returns an error number rather than setting errno.
    const int error = ::posix_spawn(&pid_, argv[0], &actions, nullptr, const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) throw std::runtime_error("cannot start sshd");

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!Greets(port_)) {
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            // The child has already been reaped here, so its pid must not be signalled again.
            pid_ = -1;
            throw std::runtime_error("sshd ended: " + ReadAll(log));
        }
        if (std::chrono::steady_clock::now() > deadline) {
            // A destructor does not run when the constructor throws, so without this call sshd
            // would outlive the failed test.
            Stop();
            throw std::runtime_error("sshd did not greet within 10 s: " + ReadAll(log));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

SshServer::~SshServer() { Stop(); }

void SshServer::Stop() {
    // Returns at once when there is no child, so calling Stop twice, or after a failed start, does
    // nothing.
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    int status = 0;
    // waitpid returns 0 while sshd still runs; the child's pid, or -1 on error, ends the loop.
    while (::waitpid(pid_, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    pid_ = -1;
}

// Reads the .pub file that ssh-keygen wrote beside host_key.
std::string SshServer::HostKeyLine() const { return ReadAll(folder_.File("host_key.pub")); }

}  // namespace tabvane::test
