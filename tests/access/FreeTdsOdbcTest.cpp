// Connection failures of the SQL Server provider through the FreeTDS
// driver: no SQL Server runs here, but its error paths must not hang.
#include "access/Connection.h"
#include "access/DatabaseError.h"
#include "access/odbc/OdbcProvider.h"
#include "factory/AppSettings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tabvane {
namespace {

using ::testing::HasSubstr;

// A TCP socket on 127.0.0.1 at a port of the system's choosing. Listening,
// it completes connections (the kernel's backlog) and never answers them.
class LocalSocket {
public:
    explicit LocalSocket(bool listening) {
        socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(socket_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
            (listening && ::listen(socket_, 4) != 0)) {
            ADD_FAILURE() << "no local socket";
        }
        port_ = ntohs(address.sin_port);
    }
    ~LocalSocket() { ::close(socket_); }
    int Port() const { return port_; }

private:
    int socket_ = -1;
    int port_ = 0;
};

void ConnectThroughFreeTds(Connection& connection, int port, int timeoutSeconds) {
    SetAppSettings(AppSettings{});
    // The default template: FreeTDS is the SQL Server driver installed here.
    RegisterProvider(std::make_shared<OdbcProvider>("SQL Server", OdbcServerKind::SqlServer));
    connection.SetProviderName("SQL Server");
    connection.SetServer("127.0.0.1");
    connection.SetPort(port);
    connection.SetDatabase("master");
    connection.SetUserName("sa");
    connection.SetPassword("Tds;Secret}1");
    connection.SetLoginTimeout(timeoutSeconds);
    connection.Open();
}

TEST(FreeTdsOdbc, AClosedPortFailsWithTheDriversMessage) {
    int port = 0;
    {
        const LocalSocket bound(false);  // bound, not listening: nothing answers there
        port = bound.Port();
    }
    Connection connection;
    try {
        ConnectThroughFreeTds(connection, port, 10);
        ADD_FAILURE() << "connected to a closed port";
    } catch (const DatabaseError& error) {
        EXPECT_THAT(error.what(), HasSubstr("[FreeTDS]"));
        EXPECT_THAT(error.what(), HasSubstr("SQLSTATE 08"));
        EXPECT_THAT(error.what(), ::testing::Not(HasSubstr("Secret")));
    }
    EXPECT_FALSE(connection.Connected());
}

TEST(FreeTdsOdbc, AServerThatNeverAnswersFailsAtTheLoginTimeout) {
    const LocalSocket silent(true);
    Connection connection;
    try {
        ConnectThroughFreeTds(connection, silent.Port(), 2);
        ADD_FAILURE() << "connected to a silent port";
    } catch (const DatabaseError& error) {
        EXPECT_THAT(error.what(), HasSubstr("SQLSTATE"));
    }
    EXPECT_FALSE(connection.Connected());
}

}  // namespace
}  // namespace tabvane
