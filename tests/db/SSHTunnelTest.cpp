/*
 * Runs TSSHConnection against a local SSH test server and forwards to an EchoServer, so every
 * tunnel can be checked end to end. Each test gets its own home through TempHome, so the server's
 * key starts out unknown; tests that are not about host keys call AcceptHostKey first. Covered are
 * host-key confirmation and the known hosts file, failed authentication, the local port search
 * starting at 4217, loopback-only listening, disconnect and destruction, large transfers, and a
 * DB2 logon from an ini file that goes through the tunnel.
 */
#include "db/DBLogon.h"
#include "db/FakeProvider.h"
#include "db/LocalPorts.h"
#include "db/Network.h"
#include "db/PasswordCipher.h"
#include "db/SSHConnection.h"
#include "db/SSHHostKey.h"
#include "db/SshServer.h"
#include "dialects/db2/DB2DBClassInit.h"
#include "platform/Error.h"
#include "platform/Files.h"

#include "support/TestHelpers.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tabvane {
namespace {

using test::MessageOf;

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Ports held for the life of the object, as another program would hold them.
class HeldPorts {
public:
    // Throws when any port from first to first+count-1 is already taken, since the local ports the
    // tests expect would then be wrong.
    HeldPorts(int first, int count) {
        for (int port = first; port < first + count; ++port) {
            const int fd = OpenLoopbackListener(port);
            if (fd < 0) throw std::runtime_error("port " + std::to_string(port) + " is in use by another program");
            fds_.push_back(fd);
        }
    }
    // Closing frees the ports at the end of scope, which the inner block of
    // TwentyTakenPortsEndTheSearch relies on.
    ~HeldPorts() {
        for (const int fd : fds_) ::close(fd);
    }

private:
    std::vector<int> fds_;
};

class SSHTunnelTest : public ::testing::Test {
protected:
    // GTEST_SKIP returns from SetUp and leaves lock and server null; the test lock is taken before
    // the server starts.
    void SetUp() override {
        const std::string reason = test::SshServer::Unavailable();
        if (!reason.empty()) GTEST_SKIP() << "SSH tunnel tests skipped: " << reason;
        lock = std::make_unique<test::SshTestLock>();
        server = std::make_unique<test::SshServer>();
    }

    void Configure(TSSHConnection& tunnel) {
        tunnel.Host = "127.0.0.1";
        tunnel.Port = server->Port();
        tunnel.UserName = test::SshServer::UserName();
        tunnel.Password = test::SshServer::Password();
        // DestPort is the echo server, so anything sent into the tunnel comes back unchanged.
        tunnel.DestPort = echo.Port();
    }
    // Accepts the server's key once, as a user would in the logon dialog.
    void AcceptHostKey() {
        TSSHConnection tunnel;
        Configure(tunnel);
        // The tunnel closes when it goes out of scope, but the accepted key stays in the known
        // hosts file.
        tunnel.SetHostKeyConfirmation([](const std::string&) { return true; });
        tunnel.Connect();
    }
    // Sends a text through the tunnel's local port and returns the echo.
    static std::string EchoThrough(int localPort) {
        const int fd = test::ConnectTo("127.0.0.1", localPort);
        if (fd < 0) return "refused";
        const std::string answer = test::Exchange(fd, "ping through the tunnel");
        ::close(fd);
        return answer;
    }

    // Declared first, so it is set up before the other members and removed after them.
    test::TempHome home;  // a known hosts file of the test's own
    test::EchoServer echo;
    std::unique_ptr<test::SshTestLock> lock;
    std::unique_ptr<test::SshServer> server;
};

TEST_F(SSHTunnelTest, UnknownHostKeyIsAskedForThenKnown) {
    TSSHConnection tunnel;
    Configure(tunnel);
    std::vector<std::string> questions;
    tunnel.SetHostKeyConfirmation([&](const std::string& question) {
        questions.push_back(question);
        return true;
    });
    tunnel.Connect();
    ASSERT_EQ(questions.size(), 1u);
    const std::string& question = questions[0];
    const std::string start = "The authenticity of server can not be verified.\r\n"
                              "Fingerprint for the key received from server: ";
    const std::string end = ".\r\nKey length: 256 bits.\r\nAre you sure you want to continue connecting?";
    // rfind from position 0 is a starts-with test.
    ASSERT_EQ(question.rfind(start, 0), 0u) << question;
    ASSERT_GT(question.size(), start.size() + end.size());
    EXPECT_EQ(question.substr(question.size() - end.size()), end);
    EXPECT_EQ(question.size() - start.size() - end.size(), 32u * 3 - 1);  // SHA-256, "xx:" per byte

    EXPECT_TRUE(tunnel.IsForwarding());
    EXPECT_EQ(EchoThrough(tunnel.LocalPort), "ping through the tunnel");
    const std::string knownHosts = TSSHConnection::KnownHostsFile();
    struct stat info {};
    ASSERT_EQ(::stat(knownHosts.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // The server's non-default port makes the entry take the [host]:port form.
    EXPECT_TRUE(Contains(ReadFileBytes(knownHosts), "[127.0.0.1]:" + std::to_string(server->Port())));

    tunnel.Disconnect();
    EXPECT_FALSE(tunnel.IsForwarding());
    tunnel.Connect();  // known now: not asked again
    EXPECT_EQ(questions.size(), 1u);
    EXPECT_EQ(EchoThrough(tunnel.LocalPort), "ping through the tunnel");
}

TEST_F(SSHTunnelTest, UnknownHostKeyRefusedByTheUserOrWithoutAWindow) {
    TSSHConnection tunnel;
    Configure(tunnel);
    tunnel.SetHostKeyConfirmation([](const std::string&) { return false; });
    EXPECT_TRUE(Contains(MessageOf([&] { tunnel.Connect(); }), "was not accepted"));
    EXPECT_FALSE(tunnel.IsForwarding());
    EXPECT_FALSE(FileExists(TSSHConnection::KnownHostsFile()));

    // An empty confirmation stands for a run without a window.
    tunnel.SetHostKeyConfirmation({});
    const std::string message = MessageOf([&] { tunnel.Connect(); });
    EXPECT_TRUE(Contains(message, "is not known")) << message;
    EXPECT_TRUE(Contains(message, "a command-line run does not accept new host keys")) << message;
    EXPECT_TRUE(Contains(message, "Log on once from the logon dialog")) << message;
    EXPECT_TRUE(Contains(message, TSSHConnection::KnownHostsFile())) << message;
    // No forwarding was started, so the local port refuses.
    EXPECT_EQ(EchoThrough(tunnel.LocalPort), "refused");
}

TEST_F(SSHTunnelTest, ChangedHostKeyIsRefused) {
    test::TempFolder keys;
    test::SshServer::GenerateKey(keys.File("other"), "ed25519");
    // Stores a freshly generated ed25519 key for the server's address, so the key the server
    // presents does not match it.
    test::WriteAll(TSSHConnection::KnownHostsFile(), "[127.0.0.1]:" + std::to_string(server->Port()) + " " +
                                                         test::ReadAll(keys.File("other.pub")));
    TSSHConnection tunnel;
    Configure(tunnel);
    bool asked = false;
    // The assignment sets the flag and returns true; the test expects the callback never to run.
    tunnel.SetHostKeyConfirmation([&](const std::string&) { return asked = true; });
    const std::string message = MessageOf([&] { tunnel.Connect(); });
    EXPECT_TRUE(Contains(message, "differs from the key stored for it")) << message;
    EXPECT_FALSE(asked);
    EXPECT_FALSE(tunnel.IsForwarding());
}

TEST_F(SSHTunnelTest, WrongPasswordFailsWithoutShowingIt) {
    AcceptHostKey();
    TSSHConnection tunnel;
    Configure(tunnel);
    tunnel.Password = "not-the-password-42";
    const std::string message = MessageOf([&] { tunnel.Connect(); });
    EXPECT_TRUE(Contains(message, "SSH authentication of user \"tabvane_ssh_test\"")) << message;
    EXPECT_FALSE(Contains(message, "not-the-password-42"));
    EXPECT_FALSE(tunnel.IsForwarding());
}

TEST_F(SSHTunnelTest, TakenLocalPortsAreSkipped) {
    AcceptHostKey();
    // 4217 is where the search starts, so holding it moves the tunnel to 4218.
    const HeldPorts held(4217, 1);
    TSSHConnection tunnel;
    Configure(tunnel);
    tunnel.Connect();
    EXPECT_EQ(tunnel.LocalPort, 4218);
    EXPECT_EQ(EchoThrough(4218), "ping through the tunnel");
    tunnel.Disconnect();
    tunnel.Connect();  // the search starts at the port last used
    EXPECT_EQ(tunnel.LocalPort, 4218);
}

TEST_F(SSHTunnelTest, TwentyTakenPortsEndTheSearch) {
    AcceptHostKey();
    {
        const HeldPorts held(4217, 20);
        TSSHConnection tunnel;
        Configure(tunnel);
        // Ports 4217 to 4236 are held, leaving none of the twenty tried.
        EXPECT_EQ(MessageOf([&] { tunnel.Connect(); }), "Can not use SSH tunneling: bing listen port error.");
        EXPECT_FALSE(tunnel.IsForwarding());
    }
    const HeldPorts held(4217, 19);  // the twentieth is the last one tried
    TSSHConnection tunnel;
    Configure(tunnel);
    tunnel.Connect();
    EXPECT_EQ(tunnel.LocalPort, 4236);
}

TEST_F(SSHTunnelTest, LocalPortListensOnTheLoopbackAddressOnly) {
    AcceptHostKey();
    TSSHConnection tunnel;
    Configure(tunnel);
    tunnel.Connect();
    EXPECT_EQ(test::ConnectTo("127.0.0.2", tunnel.LocalPort), -1);
    EXPECT_EQ(EchoThrough(tunnel.LocalPort), "ping through the tunnel");
}

TEST_F(SSHTunnelTest, DisconnectClosesForwardedConnections) {
    AcceptHostKey();
    auto tunnel = std::make_unique<TSSHConnection>();
    Configure(*tunnel);
    tunnel->Connect();
    const int port = tunnel->LocalPort;
    const int open = test::ConnectTo("127.0.0.1", port);
    ASSERT_GE(open, 0);
    EXPECT_EQ(test::Exchange(open, "before"), "before");
    tunnel->Disconnect();
    char byte = 0;
    // A hung connection would instead give -1 after ConnectTo's 10-second receive timeout.
    EXPECT_EQ(::recv(open, &byte, 1, 0), 0);  // closed, not hanging
    ::close(open);
    // The listening socket is closed as well.
    EXPECT_EQ(test::ConnectTo("127.0.0.1", port), -1);

    // Destroyed while forwarding a connection: stops as cleanly.
    tunnel->Connect();
    const int second = test::ConnectTo("127.0.0.1", tunnel->LocalPort);
    EXPECT_EQ(test::Exchange(second, "again"), "again");
    // Destroys the tunnel without calling Disconnect first.
    tunnel.reset();
    EXPECT_EQ(::recv(second, &byte, 1, 0), 0);
    ::close(second);
}

TEST_F(SSHTunnelTest, LargeTransfersArriveWhole) {
    AcceptHostKey();
    TSSHConnection tunnel;
    Configure(tunnel);
    tunnel.Connect();
    const int fd = test::ConnectTo("127.0.0.1", tunnel.LocalPort);
    std::string data(8 * 1024 * 1024, '\0');
    // Multiplying by 7 modulo 251 gives a pattern that does not repeat every 4096 bytes, so lost,
    // repeated or reordered chunks show; EXPECT_TRUE keeps a failure from printing both 8 MiB
    // strings.
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 7 % 251);
    EXPECT_TRUE(test::Exchange(fd, data) == data);
    ::close(fd);
}

TEST_F(SSHTunnelTest, SessionLogonGoesThroughTheTunnel) {
    RegisterDB2DBClasses();
    auto provider = test::FakeProvider::Install("DB2");
    // The "database" is the echo server: the provider checks that it can
    // reach it where the connection points.
    provider->onConnect = [](const ConnectionSettings& settings) {
        // The settings reaching the provider must lead to the echo server, which only the tunnel's
        // local end does.
        const int fd = test::ConnectTo(settings.server, settings.port);
        const std::string answer = fd < 0 ? "" : test::Exchange(fd, "db hello");
        if (fd >= 0) ::close(fd);
        if (answer != "db hello") throw Error("database not reachable");
    };
    test::TempFolder folder;
    const std::string file = folder.File("s.uld");
    // Port is the echo server's port and the SSH password is stored enciphered, as
    // SSHPasswordEncrypted=1 declares; Hostname is not what the provider is given, as the checks
    // below show.
    test::WriteAll(file, "[TargetDB]\r\nHostname=db.far.away\r\nPort=" + std::to_string(echo.Port()) +
                             "\r\nDatabase=SAMPLE\r\nUsername=u\r\nUseSSH=1\r\nSSHHost=127.0.0.1\r\nSSHPort=" +
                             std::to_string(server->Port()) + "\r\nSSHUserName=" + test::SshServer::UserName() +
                             "\r\nSSHPasswordEncrypted=1\r\nSSHPassword=" +
                             EncryptPassword(test::SshServer::Password()) + "\r\n");
    TDBLogon logon("DB2");
    // With the server's key still unknown, the first attempt fails at the SSH connect step.
    const std::string message = MessageOf([&] { logon.LogonViaIni(file, "TargetDB"); });
    EXPECT_EQ(message.rfind("Can not via ini login database SAMPLE. At SSH connect: The host key of SSH server", 0),
              0u)
        << message;

    AcceptHostKey();
    EXPECT_TRUE(logon.LogonViaIni(file, "TargetDB"));
    EXPECT_EQ(provider->connects.back().server, "127.0.0.1");
    // 4217, the first port of the local search, shows the provider was pointed at the tunnel
    // rather than at Hostname and Port.
    EXPECT_EQ(provider->connects.back().port, 4217);
    EXPECT_TRUE(logon.GetTunnel().IsForwarding());
    logon.Logoff();
    EXPECT_FALSE(logon.GetTunnel().IsForwarding());
}

TEST(SSHHostKey, KeyLengthsOfEachKind) {
    test::TempFolder folder;
    const struct {
        std::string type;
        int bits;
    } cases[] = {{"ed25519", 256}, {"ecdsa", 384}, {"rsa", 2048}};
    for (const auto& c : cases) {
        const std::string path = folder.File(c.type);
        // 0 passes no size for ed25519, whose keys are 256 bits.
        test::SshServer::GenerateKey(path, c.type, c.bits == 256 ? 0 : c.bits);
        ssh_key key = nullptr;
        ASSERT_EQ(ssh_pki_import_pubkey_file((path + ".pub").c_str(), &key), SSH_OK) << c.type;
        const HostKeyFacts facts = DescribeHostKey(key);
        ssh_key_free(key);
        EXPECT_EQ(facts.bits, c.bits) << c.type;
        // 95 characters are 32 fingerprint bytes written as "xx:", less the final colon, whatever
        // the key kind.
        EXPECT_EQ(facts.fingerprint.size(), 95u) << c.type;
    }
}

}  // namespace
}  // namespace tabvane
