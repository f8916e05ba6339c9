/*
 * Checks three logon helpers against the real system. The first runs a shell command in a folder
 * and captures its output. The second opens and probes loopback listeners. The third keeps the CLI
 * driver folder in the per-user registry store.
 */
#include "db/CLIDriverFolder.h"
#include "db/LocalPorts.h"
#include "db/Network.h"
#include "db/RunAndCapture.h"
#include "platform/Error.h"
#include "platform/RegistryStore.h"
#include "support/TempFolder.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tabvane {
namespace {

TEST(RunAndCapture, CollectsOutputAndErrorsInTheGivenFolder) {
    test::TempFolder folder;
    // Standard output and standard error come back together in the order written, and the exit
    // status of 3 does not change the result.
    EXPECT_EQ(RunAndCapture("pwd; echo oops 1>&2; exit 3", folder.Path()), folder.Path() + "\noops\n");
    EXPECT_EQ(RunAndCapture("printf '%s' \"a|b\" | tr '|' '-'", ""), "a-b");
    // In a folder that does not exist the command never runs, and the returned text names that
    // folder.
    const std::string missing = RunAndCapture("echo never", folder.File("missing"));
    EXPECT_NE(missing.find("missing"), std::string::npos) << missing;
    EXPECT_EQ(missing.find("never"), std::string::npos) << missing;
}

TEST(LocalPorts, ListenersAreBoundToTheLoopbackAddressOnly) {
    const int port = test::FreeLoopbackPort();
    EXPECT_FALSE(IsPortListening(port));
    const int fd = OpenLoopbackListener(port);
    ASSERT_GE(fd, 0);
    sockaddr_in address{};
    socklen_t length = sizeof address;
    ASSERT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length), 0);
    EXPECT_EQ(ntohl(address.sin_addr.s_addr), INADDR_LOOPBACK);
    EXPECT_EQ(ntohs(address.sin_port), port);
    EXPECT_TRUE(IsPortListening(port));
    // A second listener on a busy port fails with -1 instead of sharing it.
    EXPECT_EQ(OpenLoopbackListener(port), -1);
    ::close(fd);
    EXPECT_FALSE(IsPortListening(port));
    EXPECT_EQ(OpenLoopbackListener(0), -1);
    // Port 0 and ports above 65535 are both refused with -1.
    EXPECT_EQ(OpenLoopbackListener(70000), -1);
}

TEST(CLIDriverFolder, IsKeptInTheDB2List) {
    test::TempHome home;
    // A fresh temporary home has no stored folder, so the getter returns an empty text.
    EXPECT_EQ(GetCLIDriverFolder(), "");
    SetCLIDriverFolder("/opt/clidriver");
    EXPECT_EQ(GetCLIDriverFolder(), "/opt/clidriver");
    EXPECT_EQ(RegistryStore().ReadString("Software\\Orvindel\\DB2List", "CLIDriverFolder").value(), "/opt/clidriver");
}

}  // namespace
}  // namespace tabvane
