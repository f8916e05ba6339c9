/*
 * Tests logging on to a SQL Server source and a DB2 target through TDBLogon and TDBObjectFactory,
 * against fake providers that record the settings of each connect. Settings reach a logon from an
 * ini session file written per test, from command-line arguments, or from a logon option filled in
 * directly as a dialog would. The tests check the settings passed to the provider and the "Can not
 * via ini/cmd login database X. reason" messages. They also check the password taken from an
 * environment variable, the SSH tunnel path, remembered entries and reconnecting. Each test
 * installs new fakes, and TearDown drops any error presenter a test set.
 */
#include "db/DBFacade.h"
#include "db/DBObjectFactory.h"
#include "db/FakeProvider.h"
#include "dialects/db2/DB2DBClassInit.h"
#include "dialects/db2/DB2DBLogonOption.h"
#include "dialects/mssql/MsSqlDBClassInit.h"
#include "dialects/mssql/MsSqlDBLogonOption.h"
#include "factory/AppSettings.h"
#include "db/Network.h"
#include "log/ErrorWindow.h"
#include "log/Logger.h"
#include "db/PasswordCipher.h"
#include "platform/Error.h"
#include "platform/RegistryStore.h"
#include "support/ScopedVariable.h"
#include "support/TempFolder.h"

#include "support/TestHelpers.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace tabvane {
namespace {

using test::RecordingAppender;

using test::MessageOf;

class DBLogonTest : public ::testing::Test {
protected:
    // Registration comes first so the factory can resolve both types, and the new fakes start each
    // test with empty connect lists.
    void SetUp() override {
        RegisterMsSqlDBClasses();
        RegisterDB2DBClasses();
        mssql = test::FakeProvider::Install("SQL Server");
        db2 = test::FakeProvider::Install("DB2");
    }
    // The presenter set in EnsureConnectedReopensALostConnectionOnce captures a local vector, so
    // it must not outlive the test.
    void TearDown() override { SetErrorPresenter({}); }

    // A session file with a source (SQL Server) and a target (DB2) section.
    std::string SessionFile(bool targetUsesSSH = false, int sshPort = 22) {
        // The source password is stored encrypted with PasswordEncrypted=1, so a logon that reads
        // back "s3cret" has decrypted it. The target section sets no Port and no Password.
        test::WriteAll(folder.File("s.uld"),
                       "[Load]\r\nSourceTable=T\r\n"
                       "[SourceDB]\r\nServer=mssqlhost\r\nPort=1444\r\nAuthentication=SQL Server Authentication\r\n"
                       "Username=sa\r\nDatabase=Sales\r\nPasswordEncrypted=1\r\nPassword=" +
                           EncryptPassword("s3cret") +
                           "\r\n"
                           "[TargetDB]\r\nHostname=db2host\r\nUsername=db2inst1\r\nDatabase=SAMPLE\r\n"
                           "Protocol=TCPIP\r\nUseUnicode=1\r\nUseSSH=" +
                           (targetUsesSSH ? "1" : "0") + "\r\nSSHHost=127.0.0.1\r\nSSHPort=" +
                           std::to_string(sshPort) + "\r\nSSHUserName=nobody\r\n");
        return folder.File("s.uld");
    }

    test::TempFolder folder;
    std::shared_ptr<test::FakeProvider> mssql;
    std::shared_ptr<test::FakeProvider> db2;
};

// The factory's connection, logon option and SQL executor all follow its type. The executor shares
// the factory's own connection, and an unknown type fails with a class path built from the type
// name.
TEST_F(DBLogonTest, FactoryBuildsTheObjectsOfItsType) {
    TDBObjectFactory source("MsSql");
    TDBObjectFactory dest("DB2");
    EXPECT_EQ(source.GetDBType(), "MsSql");
    EXPECT_EQ(source.GetConnection().ProviderName(), "SQL Server");
    EXPECT_EQ(dest.GetConnection().ProviderName(), "DB2");
    EXPECT_NE(dynamic_cast<TMsSqlDBLogonOption*>(&source.GetLogon().GetLogonOption()), nullptr);
    EXPECT_NE(dynamic_cast<TDB2DBLogonOption*>(&dest.GetLogon().GetLogonOption()), nullptr);
    EXPECT_EQ(source.GetSqlExecutor().GetConnection(), &source.GetConnection());
    EXPECT_FALSE(source.GetLogon().IsConnected());
    EXPECT_EQ(MessageOf([] { TDBObjectFactory("Oracle"); }),
              "Can not find class type: UOracleDBLogonOption.TOracleDBLogonOption");
}

// "SQL Server Authentication" is passed on as the option value auServer, and the entry name takes
// the form user@server:port:database.
TEST_F(DBLogonTest, LogonViaIniConnectsWithTheSectionsValues) {
    const std::string file = SessionFile();
    TDBLogon source("MsSql");
    EXPECT_TRUE(source.LogonViaIni(file, "SourceDB"));
    ASSERT_EQ(mssql->connects.size(), 1u);
    const ConnectionSettings& settings = mssql->connects[0];
    EXPECT_EQ(settings.server, "mssqlhost");
    EXPECT_EQ(settings.port, 1444);
    EXPECT_EQ(settings.database, "Sales");
    EXPECT_EQ(settings.userName, "sa");
    EXPECT_EQ(settings.password, "s3cret");
    EXPECT_EQ(settings.options.at("Authentication"), "auServer");
    EXPECT_GT(settings.loginTimeoutSeconds, 0);  // a logon never waits for ever
    EXPECT_EQ(source.GetEntryName(), "sa@mssqlhost:1444:Sales");

    TDBLogon dest("DB2");
    EXPECT_TRUE(dest.LogonViaIni(file, "TargetDB"));
    // When the section has no Port, DB2 uses 50000, and UseUnicode=1 reaches the provider as
    // "True".
    EXPECT_EQ(db2->connects.at(0).port, 50000);  // no Port in the section
    EXPECT_EQ(db2->connects.at(0).options.at("UseUnicode"), "True");
    dest.Logoff();
    EXPECT_FALSE(dest.IsConnected());
}

// The message names the database the logon tried, taken from the section or from the arguments,
// followed by the provider's error text.
TEST_F(DBLogonTest, FailedLogonsNameTheDatabaseAndTheReason) {
    const std::string file = SessionFile();
    mssql->connectError = "Login failed for user 'sa'.";
    TDBLogon source("MsSql");
    EXPECT_EQ(MessageOf([&] { source.LogonViaIni(file, "SourceDB"); }),
              "Can not via ini login database Sales. Login failed for user 'sa'.");
    EXPECT_FALSE(source.IsConnected());
    EXPECT_EQ(MessageOf([&] { source.LogonViaCmd({"mssql_database=Other", "mssql_server=s"}); }),
              "Can not via cmd login database Other. Login failed for user 'sa'.");

    TDBLogon dest("DB2");
    // db2_server gives the DB2 database name. Without db2_port the empty port fails to parse as an
    // integer, so the logon fails before any connect.
    EXPECT_EQ(MessageOf([&] { dest.LogonViaCmd({"db2_server=SAMPLE", "db2_hostname=h", "username=u"}); }),
              "Can not via cmd login database SAMPLE. '' is not a valid integer value");
    EXPECT_TRUE(db2->connects.empty());
}

// The timeout is captured when the factory is built: the settings are reset before the logon, yet
// the connect still carries 42.
TEST_F(DBLogonTest, ConnectionsCarryTheStatementTimeoutOfTheSettings) {
    AppSettings settings;
    settings.statementTimeoutSeconds = 42;
    SetAppSettings(settings);
    TDBObjectFactory source("MsSql");
    SetAppSettings(AppSettings{});
    EXPECT_TRUE(source.GetLogon().LogonViaCmd({"mssql_server=s", "mssql_database=d"}));
    EXPECT_EQ(mssql->connects.at(0).statementTimeoutSeconds, 42);
    EXPECT_EQ(TDBObjectFactory::NewConnection("DB2")->StatementTimeout(), 0) << "none by default";
}

// A command-line run's logon takes a password that its arguments or its
// section leave empty from the side's environment variable; a password
// given there wins.
TEST_F(DBLogonTest, AnEmptyPasswordComesFromTheSidesEnvironmentVariable) {
    const std::string file = SessionFile();  // [SourceDB] holds a password, [TargetDB] none
    const std::vector<std::string> mssqlArguments = {"mssql_server=s", "mssql_database=d", "mssql_auth=server"};
    const std::vector<std::string> db2Arguments = {"db2_server=SAMPLE", "db2_hostname=h", "db2_port=50000"};
    // The arguments are taken by value, so the shared base lists stay the same for every case.
    const auto plus = [](std::vector<std::string> arguments, const std::string& more) {
        arguments.push_back(more);
        return arguments;
    };
    struct Case {
        const char* label;
        const char* dbType;
        std::function<void(TDBLogon&)> logon;
        std::optional<std::string> variables;  // both sides' variables hold this value with the side's name
        std::string password;
    };
    // The blanks in " env pw " survive untouched, so the variable's value is not trimmed. An
    // unprefixed password argument also counts for SQL Server, and with no variable set the
    // password stays empty.
    const Case cases[] = {
        {"SQL Server, no password argument", "MsSql", [&](TDBLogon& l) { l.LogonViaCmd(mssqlArguments); },
         " env pw ", " env pw  (TABVANE_MSSQL_PASSWORD)"},
        {"SQL Server, mssql_password", "MsSql",
         [&](TDBLogon& l) { l.LogonViaCmd(plus(mssqlArguments, "mssql_password=given")); }, "x", "given"},
        {"SQL Server, password", "MsSql", [&](TDBLogon& l) { l.LogonViaCmd(plus(mssqlArguments, "password=plain")); },
         "x", "plain"},
        {"SQL Server, section with a password", "MsSql", [&](TDBLogon& l) { l.LogonViaIni(file, "SourceDB"); }, "x",
         "s3cret"},
        {"DB2, no password argument", "DB2", [&](TDBLogon& l) { l.LogonViaCmd(db2Arguments); }, "pw",
         "pw (TABVANE_DB2_PASSWORD)"},
        {"DB2, db2_password", "DB2", [&](TDBLogon& l) { l.LogonViaCmd(plus(db2Arguments, "db2_password=given")); },
         "x", "given"},
        {"DB2, section without a password", "DB2", [&](TDBLogon& l) { l.LogonViaIni(file, "TargetDB"); }, "pw",
         "pw (TABVANE_DB2_PASSWORD)"},
        {"DB2, no variable", "DB2", [&](TDBLogon& l) { l.LogonViaCmd(db2Arguments); }, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The value ends with the variable's own name, so the expected password shows which side's
        // variable the logon read.
        const auto value = [&](const char* name) -> std::optional<std::string> {
            if (!c.variables) return std::nullopt;
            return *c.variables + " (" + name + ")";
        };
        test::ScopedVariable mssqlVariable("TABVANE_MSSQL_PASSWORD", value("TABVANE_MSSQL_PASSWORD"));
        test::ScopedVariable db2Variable("TABVANE_DB2_PASSWORD", value("TABVANE_DB2_PASSWORD"));
        // The fakes live for the whole test, so each case clears their connects to count only its
        // own logon.
        mssql->connects.clear();
        db2->connects.clear();
        TDBLogon logon(c.dbType);
        c.logon(logon);
        const auto& connects = std::string(c.dbType) == "DB2" ? db2->connects : mssql->connects;
        ASSERT_EQ(connects.size(), 1u);
        EXPECT_EQ(connects[0].password, c.password);
    }
}

// The option asks for SSH, yet the command-line logon connects straight to db2host:50001 and
// starts no forwarding.
TEST_F(DBLogonTest, LogonViaCmdNeverUsesTheTunnel) {
    TDBLogon dest("DB2");
    dest.GetLogonOption().UseSSH = true;
    dest.GetLogonOption().SSHOption.Host = "127.0.0.1";
    EXPECT_TRUE(dest.LogonViaCmd({"db2_server=SAMPLE", "db2_hostname=db2host", "db2_port=50001"}));
    EXPECT_EQ(db2->connects.at(0).server, "db2host");
    EXPECT_EQ(db2->connects.at(0).port, 50001);
    EXPECT_FALSE(dest.GetTunnel().IsForwarding());
}

TEST_F(DBLogonTest, TunnelFailureIsReportedAsSuch) {
    test::TempHome home;
    // A port on which nothing listens: the SSH connection is refused at once.
    const int port = test::FreeLoopbackPort();
    const std::string file = SessionFile(true, port);
    TDBLogon dest("DB2");
    const std::string message = MessageOf([&] { dest.LogonViaIni(file, "TargetDB"); });
    EXPECT_EQ(message.rfind("Can not via ini login database SAMPLE. At SSH connect: Can not connect to SSH server "
                            "127.0.0.1:" + std::to_string(port) + ": ",
                            0),
              0u)
        << message;
    // The failure happens at the tunnel, so DB2 is never asked to connect.
    EXPECT_TRUE(db2->connects.empty());
    EXPECT_FALSE(dest.GetTunnel().IsForwarding());
}

// With Windows Authentication the entry has no user, and the port falls back to 1433. The entry is
// remembered both in the list and as the last entry for "Source".
TEST_F(DBLogonTest, DialogLogonRemembersTheEntry) {
    test::TempHome home;
    RecordingAppender log;
    GetGlobalLogger().AddAppender(log);
    TDBLogon source("MsSql");
    auto& option = dynamic_cast<TMsSqlDBLogonOption&>(source.GetLogonOption());
    option.Server = "srv";
    option.Database = "Sales";
    option.Authentication = "Windows Authentication";
    EXPECT_TRUE(source.LogonWithOption("Source"));
    // The appender is removed while log is still alive, because the global logger outlives this
    // test.
    GetGlobalLogger().RemoveAppender(log);

    EXPECT_EQ(option.GetEntryNames(), std::vector<std::string>{"srv:1433:Sales"});
    EXPECT_EQ(option.GetLastEntry("Source"), "srv:1433:Sales");
    EXPECT_NE(std::find(log.lines.begin(), log.lines.end(),
                        "[debug]\tDBType: SQL Server, UseSSH: 0, UseUnicode: False"),
              log.lines.end());

    // Unlike an ini or command-line logon, a failed dialog logon passes on the provider's message
    // without a prefix and leaves the logon disconnected.
    mssql->connectError = "unreachable";
    EXPECT_EQ(MessageOf([&] { source.LogonWithOption("Source"); }), "unreachable");
    EXPECT_FALSE(source.IsConnected());
}

// The option names a database, but the server check connects with an empty one and keeps no entry.
TEST_F(DBLogonTest, ServerCheckConnectsWithoutADatabaseAndRemembersNothing) {
    test::TempHome home;
    TDBLogon source("MsSql");
    auto& option = dynamic_cast<TMsSqlDBLogonOption&>(source.GetLogonOption());
    option.Server = "srv";
    option.Database = "Sales";
    option.Authentication = "SQL Server Authentication";
    option.Username = "sa";
    option.Password = "pw";
    source.ConnectToServer();
    EXPECT_TRUE(source.IsConnected());
    ASSERT_EQ(mssql->connects.size(), 1u);
    EXPECT_EQ(mssql->connects[0].server, "srv");
    EXPECT_EQ(mssql->connects[0].database, "");
    EXPECT_EQ(mssql->connects[0].userName, "sa");
    EXPECT_TRUE(option.GetEntryNames().empty());
    EXPECT_EQ(option.GetLastEntry("Source"), "");

    mssql->connectError = "unreachable";
    EXPECT_EQ(MessageOf([&] { source.ConnectToServer(); }), "unreachable");
    EXPECT_FALSE(source.IsConnected());
}

// EnsureConnected probes with select getdate(). When the probe fails it connects again once. When
// that reconnect fails too, the error goes to the presenter and the call returns false.
TEST_F(DBLogonTest, EnsureConnectedReopensALostConnectionOnce) {
    std::vector<std::string> shown;
    SetErrorPresenter([&](const std::string& text) { shown.push_back(text); });
    mssql->results["select getdate()"] = {"2024-01-01"};
    TDBLogon source("MsSql");
    ASSERT_TRUE(source.LogonViaCmd({"mssql_server=s", "mssql_database=d"}));
    EXPECT_TRUE(source.EnsureConnected());
    EXPECT_EQ(mssql->connects.size(), 1u);
    EXPECT_EQ(mssql->statements.back(), "select getdate()");

    // Any statement containing getdate now fails, which forces the second connect.
    mssql->failWhen = "getdate";  // the server no longer answers
    EXPECT_TRUE(source.EnsureConnected());
    EXPECT_EQ(mssql->connects.size(), 2u);

    mssql->connectError = "server is down";
    EXPECT_FALSE(source.EnsureConnected());
    EXPECT_EQ(shown, std::vector<std::string>{"server is down"});
}

// The facade reads the factory's logon, so a logon made through the factory shows as connected
// there.
TEST_F(DBLogonTest, FacadeLogsOff) {
    TDBObjectFactory factory("DB2");
    TDBFacade facade(factory);
    ASSERT_TRUE(factory.GetLogon().LogonViaCmd({"db2_server=SAMPLE", "db2_port=50000"}));
    EXPECT_TRUE(facade.IsConnected());
    EXPECT_TRUE(facade.Logoff());
    EXPECT_FALSE(facade.IsConnected());
}

// A second logon makes a new connect instead of reusing the first, and that connect carries the
// new database.
TEST_F(DBLogonTest, ANewLogonReplacesTheEarlierConnection) {
    TDBLogon dest("DB2");
    ASSERT_TRUE(dest.LogonViaCmd({"db2_server=FIRST", "db2_port=50000"}));
    ASSERT_TRUE(dest.LogonViaCmd({"db2_server=SECOND", "db2_port=50000"}));
    ASSERT_EQ(db2->connects.size(), 2u);
    EXPECT_EQ(db2->connects[1].database, "SECOND");
}

}  // namespace
}  // namespace tabvane
