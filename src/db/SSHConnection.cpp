/*
 * Opens an SSH client session with password authentication, checks the server's host key against a
 * per-user known-hosts file, binds a loopback port and hands the session and the listener to a
 * relay that forwards traffic. Connect builds the session in a local owner and moves it into
 * session_ only after every step succeeds, so a throw at any step frees it. Disconnect destroys
 * the relay before the session, because the relay's thread uses the session handle.
 */
#include "db/SSHConnection.h"

#include "db/LocalPorts.h"
#include "db/SSHHostKey.h"
#include "db/SSHTunnelRelay.h"
#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/Text.h"

#include <libssh/libssh.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tabvane {

// The client session; disconnected and freed with the object.
struct TSSHConnection::Session {
    // ssh_new can return null; Connect checks for that, and the destructor then skips cleanup.
    ssh_session handle = ssh_new();

    ~Session() {
        if (!handle) return;
        if (ssh_is_connected(handle)) ssh_disconnect(handle);
        ssh_free(handle);
    }
    std::string LastError() const { return ssh_get_error(handle); }
};

namespace {

// Appends the session's host key to the known hosts file, which is kept
// readable by its owner only.
void StoreHostKey(ssh_session session, const std::string& file) {
    char* entry = nullptr;
    if (ssh_session_export_known_hosts_entry(session, &entry) != SSH_OK || !entry) {
        throw Error(std::string("Can not store the host key of the SSH server: ") + ssh_get_error(session));
    }
    std::string line(entry);
    ssh_string_free_char(entry);
    // A newline is added when the exported entry lacks one, so the next appended entry starts on
    // its own line.
    if (line.empty() || line.back() != '\n') line += '\n';

    // O_APPEND keeps the keys already stored. The mode 0600 applies only when the file is created,
    // so fchmod below also narrows a file that already existed.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) throw IoError("Cannot write \"" + file + "\": " + SystemErrorText(errno));
    const bool written = ::fchmod(fd, 0600) == 0 &&
                         ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    // errno is saved before close, which may change it.
    const int error = errno;
    ::close(fd);
    if (!written) throw IoError("Cannot write \"" + file + "\": " + SystemErrorText(error));
}

}  // namespace

TSSHConnection::TSSHConnection() = default;

TSSHConnection::~TSSHConnection() { Disconnect(); }

std::string TSSHConnection::KnownHostsFile() { return AppDataFolder("Tabvane") + "known_hosts"; }

void TSSHConnection::Connect() {
    // An earlier tunnel is torn down first, so a failed Connect leaves nothing open.
    Disconnect();
    const std::string server = Host + ":" + std::to_string(Port);
    if (!SameText(AuthKind, "Password")) {
        throw Error("SSH authentication \"" + AuthKind + "\" is not supported; use password authentication.");
    }
    if (Trim(Host).empty()) throw Error("No SSH server is given.");

    auto session = std::make_unique<Session>();
    ssh_session handle = session->handle;
    if (!handle) throw Error("Can not create an SSH session.");
    const std::string knownHosts = KnownHostsFile();
    const unsigned int port = static_cast<unsigned int>(Port);
    const long timeout = kTimeoutSeconds;
    const bool processConfig = false;  // the user's ssh configuration does not apply
    // The global known-hosts list points at /dev/null, so only the program's own file decides
    // which keys are known.
    if (ssh_options_set(handle, SSH_OPTIONS_HOST, Host.c_str()) != SSH_OK ||
        ssh_options_set(handle, SSH_OPTIONS_PORT, &port) != SSH_OK ||
        ssh_options_set(handle, SSH_OPTIONS_USER, UserName.c_str()) != SSH_OK ||
        ssh_options_set(handle, SSH_OPTIONS_TIMEOUT, &timeout) != SSH_OK ||
        ssh_options_set(handle, SSH_OPTIONS_KNOWNHOSTS, knownHosts.c_str()) != SSH_OK ||
        ssh_options_set(handle, SSH_OPTIONS_GLOBAL_KNOWNHOSTS, "/dev/null") != SSH_OK ||
        ssh_options_set(handle, SSH_OPTIONS_PROCESS_CONFIG, &processConfig) != SSH_OK) {
        throw Error("Can not set up the SSH connection to " + server + ": " + session->LastError());
    }
    if (ssh_connect(handle) != SSH_OK) {
        throw Error("Can not connect to SSH server " + server + ": " + session->LastError());
    }
    // The host key is checked before the password is sent, so a server that is not verified never
    // receives it.
    CheckHostKey(*session);
    if (ssh_userauth_password(handle, nullptr, Password.c_str()) != SSH_AUTH_SUCCESS) {
        throw Error("SSH authentication of user \"" + UserName + "\" at " + server + " failed: " +
                    session->LastError());
    }

    int listener = -1;
    int localPort = LocalPort;
    // Example: with LocalPort 4217, ports 4217 to 4236 are tried in turn, and the loop stops at
    // the first one that binds.
    for (int i = 0; i < kPortsTried && listener < 0; ++i) {
        localPort = LocalPort + i;
        listener = OpenLoopbackListener(localPort);
    }
    if (listener < 0) throw Error("Can not use SSH tunneling: bing listen port error.");
    // The port found is kept, so the next Connect starts its search there.
    LocalPort = localPort;
    // The relay takes over the listener; if its constructor throws, it closes the listener itself,
    // and the local session owner still frees the handle.
    relay_ = std::make_unique<TSSHTunnelRelay>(handle, listener, Host, DestPort, LocalPort);
    // Stored last: the object owns the session only once the relay that uses it exists.
    session_ = std::move(session);
}

void TSSHConnection::CheckHostKey(Session& session) {
    const std::string server = Host + ":" + std::to_string(Port);
    ssh_key key = nullptr;
    if (ssh_get_server_publickey(session.handle, &key) != SSH_OK) {
        throw Error("Can not read the host key of SSH server " + server + ": " + session.LastError());
    }
    HostKeyFacts facts;
    try {
        // The key is freed on both paths: before rethrowing on failure, and right after on
        // success.
        facts = DescribeHostKey(key);
    } catch (...) {
        ssh_key_free(key);
        throw;
    }
    ssh_key_free(key);

    const std::string knownHosts = KnownHostsFile();
    // libssh compares the server's key with the KNOWNHOSTS file that Connect set.
    switch (ssh_session_is_known_server(session.handle)) {
        case SSH_KNOWN_HOSTS_OK:
            return;
        case SSH_KNOWN_HOSTS_CHANGED:
        // A stored key of another type for the same host is refused like a changed key.
        case SSH_KNOWN_HOSTS_OTHER:
            throw Error("The host key of SSH server " + server + " differs from the key stored for it in \"" +
                        knownHosts + "\" (received key fingerprint " + facts.fingerprint +
                        "). The connection is refused. If the server's key was replaced on purpose, remove its "
                        "line from that file and connect again.");
        case SSH_KNOWN_HOSTS_NOT_FOUND:
        case SSH_KNOWN_HOSTS_UNKNOWN:
            // An unknown host, or a known-hosts file that does not exist yet, falls through to the
            // user's confirmation.
            break;
        default:
            throw Error("Can not check the host key of SSH server " + server + ": " + session.LastError());
    }
    // Without a confirmation callback, as in a command-line run, an unknown key is refused.
    if (!confirmation_) {
        throw Error("The host key of SSH server " + server + " is not known (fingerprint " + facts.fingerprint +
                    "), and a command-line run does not accept new host keys. Log on once from the logon dialog "
                    "with the same SSH values and accept the key, or add the server's key to \"" + knownHosts +
                    "\".");
    }
    if (!confirmation_(HostKeyQuestion(facts))) {
        throw Error("The host key of SSH server " + server + " was not accepted.");
    }
    // Only an accepted key is appended, so the next connection to this server gets
    // SSH_KNOWN_HOSTS_OK.
    StoreHostKey(session.handle, knownHosts);
}

void TSSHConnection::Disconnect() {
    // The relay goes first: its thread is stopped and joined before the session it uses is freed.
    relay_.reset();
    session_.reset();
}

bool TSSHConnection::IsForwarding() const { return relay_ && relay_->Active(); }

// Empty after Disconnect, because the relay and its message are gone.
std::string TSSHConnection::LastTrafficError() const { return relay_ ? relay_->LastError() : std::string(); }

}  // namespace tabvane
