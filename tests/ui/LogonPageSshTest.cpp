// A logon page whose recent entry goes through an SSH tunnel: the unknown
// host key of the SSH server is asked through the UI services.
#include "access/Connection.h"
#include "db/DBObjectFactory.h"
#include "db/SshServer.h"
#include "dialects/db2/DB2DBLogonOption.h"
#include "ui/DBLogonForm.h"
#include "ui/LogonForms.h"
#include "ui/support/WindowTestBed.h"
#include "ui/support/Widgets.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace tabvane {
namespace {

TEST(LogonPageOverSsh, AnUnknownHostKeyIsAskedThroughTheServices) {
    const std::string reason = test::SshServer::Unavailable();
    // Unavailable returns an empty reason when the SSH test server can run; otherwise the test is
    // skipped and reports that reason.
    if (!reason.empty()) GTEST_SKIP() << "SSH tests skipped: " << reason;
    test::SshTestLock lock;
    test::SshServer server;
    test::WindowTestBed bed;
    TDB2DBLogonOption entry;
    entry.Server = "TARGETDB";
    entry.Protocol = "TCPIP";
    entry.Hostname = "127.0.0.1";
    entry.Port = "50000";
    entry.Username = "db2inst1";
    entry.Password = "an0ther";
    entry.SavePassword = true;
    entry.UseSSH = true;
    entry.SSHOption.Host = "127.0.0.1";
    entry.SSHOption.Port = server.Port();
    entry.SSHOption.UserName = test::SshServer::UserName();
    entry.SSHOption.Password = test::SshServer::Password();
    entry.SSHOption.SavePassword = true;
    // The page below is never filled by hand, so its connect uses this saved entry. The entry's
    // SSH fields point the tunnel at the local test server on its own port.
    entry.SaveToRegistry("db2inst1@127.0.0.1:50000:TARGETDB");

    const std::unique_ptr<TDBLogonForm> page = NewLogonForm("DB2");
    page->SetLogon(bed.Dest().GetLogon(), "Dest", bed.services);
    page->SetFormUseMode(TFormUseMode::fumMultiLogon);
    // First attempt: the host-key question is answered no, so the connection stays closed and
    // exactly one error is reported.
    bed.services.confirmAnswer = false;
    test::Click(test::Child<QPushButton>(*page, "btnConnect"));
    ASSERT_EQ(bed.services.questions.size(), 1u);
    // rfind(prefix, 0) == 0 tests that the question starts with this text, CRLF included.
    EXPECT_EQ(bed.services.questions[0].rfind("The authenticity of server can not be verified.\r\n", 0), 0u);
    EXPECT_FALSE(page->GetConnection().Connected()) << "refused by the user";
    EXPECT_EQ(bed.services.errors.size(), 1u);

    // Second attempt answered yes: a second question is asked, so the refused key was not kept.
    // The connection opens, and its server is the tunnel's local address rather than the DB2 host.
    bed.services.confirmAnswer = true;
    test::Click(test::Child<QPushButton>(*page, "btnConnect"));
    EXPECT_EQ(bed.services.questions.size(), 2u);
    EXPECT_TRUE(page->GetConnection().Connected());
    EXPECT_EQ(page->GetConnection().Server(), "127.0.0.1") << "through the tunnel's local end";
    // Closes the connection while the server object is still alive; locals are destroyed in
    // reverse declaration order, so page goes before bed, server and lock.
    bed.Dest().GetLogon().Logoff();
}

}  // namespace
}  // namespace tabvane
