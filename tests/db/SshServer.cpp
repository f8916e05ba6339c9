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
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace tabvane::test {
namespace {

constexpr const char* kUser = "tabvane_ssh_test";

struct Account {
    std::string unavailable;
    std::string password;
};

std::string RandomPassword() {
    std::random_device device;
    std::string password;
    for (int i = 0; i < 24; ++i) password += "abcdefghijkmnpqrstuvwxyz23456789"[device() % 32];
    return password;
}

Account SetUpAccount() {
    if (::geteuid() != 0) return {"the SSH tests need root to run an sshd with password logons", {}};
    if (::access("/usr/sbin/sshd", X_OK) != 0) return {"/usr/sbin/sshd is not installed", {}};
    if (!::getpwnam(kUser)) {
        const std::string command = std::string("useradd --system --no-create-home --home-dir /nonexistent "
                                                "--shell /bin/sh ") + kUser + " >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0 || !::getpwnam(kUser)) return {"cannot create the account", {}};
    }
    const std::string password = RandomPassword();
    FILE* chpasswd = ::popen("chpasswd", "w");
    if (!chpasswd) return {"cannot run chpasswd", {}};
    std::fprintf(chpasswd, "%s:%s\n", kUser, password.c_str());
    if (::pclose(chpasswd) != 0) return {"chpasswd failed for " + std::string(kUser), {}};
    return {{}, password};
}

const Account& TestAccount() {
    static const Account account = SetUpAccount();
    return account;
}

bool Greets(int port) {
    const int fd = ConnectTo("127.0.0.1", port, 2);
    if (fd < 0) return false;
    char banner[8] = {};
    const ssize_t count = ::recv(fd, banner, 7, 0);
    ::close(fd);
    return count == 7 && std::string(banner) == "SSH-2.0";
}

}  // namespace

std::string SshServer::Unavailable() { return TestAccount().unavailable; }
std::string SshServer::UserName() { return kUser; }
std::string SshServer::Password() { return TestAccount().password; }

void SshServer::GenerateKey(const std::string& path, const std::string& type, int bits) {
    const std::string command = "ssh-keygen -q -N '' -t " + type + (bits > 0 ? " -b " + std::to_string(bits) : "") +
                                " -f '" + path + "' </dev/null >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) throw std::runtime_error("ssh-keygen failed for " + path);
}

SshServer::SshServer() {
    ::mkdir("/run/sshd", 0755);  // the server's privilege separation folder
    GenerateKey(folder_.File("host_key"), "ed25519");
    port_ = FreeLoopbackPort();
    const std::string config = folder_.File("sshd_config");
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
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    const char* argv[] = {"/usr/sbin/sshd", "-D", "-e", "-f", config.c_str(), nullptr};
    const int error = ::posix_spawn(&pid_, argv[0], &actions, nullptr, const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) throw std::runtime_error("cannot start sshd");

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!Greets(port_)) {
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            throw std::runtime_error("sshd ended: " + ReadAll(log));
        }
        if (std::chrono::steady_clock::now() > deadline) {
            Stop();
            throw std::runtime_error("sshd did not greet within 10 s: " + ReadAll(log));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

SshServer::~SshServer() { Stop(); }

void SshServer::Stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    int status = 0;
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

std::string SshServer::HostKeyLine() const { return ReadAll(folder_.File("host_key.pub")); }

}  // namespace tabvane::test
