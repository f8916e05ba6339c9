// The logon pages of both sides on the emulators: initial states, the
// input checks, option round trips, use modes, the authentication and
// protocol rules, recent databases, the database list and connecting.
#include "access/Connection.h"
#include "db/DBObjectFactory.h"
#include "dialects/db2/DB2DBLogonOption.h"
#include "dialects/mssql/MsSqlDBLogonOption.h"
#include "log/DebugHelper.h"
#include "ui/DBLogonForm.h"
#include "ui/LogonForms.h"
#include "ui/MsSqlLogonForm.h"
#include "ui/support/PageStates.h"
#include "ui/support/WindowTestBed.h"
#include "ui/support/Widgets.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace tabvane {
namespace {

using test::Child;
using test::Click;
using test::Shown;
using test::Type;

// Builds standalone pages outside the combined dialog, each bound to the bed's factory of its
// side.
class LogonDialogPages : public testing::Test {
protected:
    // A side's page bound to the side's logon, as the combined dialog
    // binds it.
    std::unique_ptr<TDBLogonForm> Page(bool source, TFormUseMode mode = TFormUseMode::fumMultiLogon) {
        // The factory's DB type picks the page class through NewLogonForm. The side name "Source"
        // or "Dest" is the key for the side's last entry, as RecentDatabases and ConnectRemembers
        // use it.
        TDBObjectFactory& factory = source ? bed.Source() : bed.Dest();
        std::unique_ptr<TDBLogonForm> page = NewLogonForm(factory.GetDBType());
        page->SetLogon(factory.GetLogon(), source ? "Source" : "Dest", bed.services);
        page->SetFormUseMode(mode);
        return page;
    }

    // Counts the emulator log lines that start with "connect" (rfind at 0), so a test can tell
    // whether a click reached the server at all.
    int Connects(const test::ServerEmulator& server) const {
        int connects = 0;
        for (const std::string& line : server.LogLines()) connects += line.rfind("connect", 0) == 0 ? 1 : 0;
        return connects;
    }

    test::WindowTestBed bed;
};

// One expected control state: the text Shown reports for it (a check box or radio button as
// "checked" or "unchecked") and whether it is enabled.
struct Shows {
    const char* control;
    const char* text;
    bool enabled;
};

// Both pages are bound and in multi-logon mode. On the SQL Server page, user, password and
// save-password start disabled because Windows Authentication is the default choice.
TEST_F(LogonDialogPages, InitialStatesOfBothPages) {
    const Shows sqlServer[] = {
        {"cbbRecentDatabases", "", true},     {"edtServer", "localhost", true},
        {"edtPort", "1433", true},            {"cbbAuthentication", "Windows Authentication", true},
        {"edtUsername", "", false},           {"edtPassword", "", false},
        {"chkSavePassword", "unchecked", false}, {"cbbDatabase", "master", true},
        {"lblConnect", "Not Connected.", true}, {"btnConnect", "Connect", true},
    };
    const Shows db2[] = {
        {"cbbRecentDatabases", "", true},     {"edtDatabase", "sample", true},
        {"rbTCPIP", "checked", true},         {"rbStandard", "unchecked", true},
        {"edtHostname", "127.0.0.1", true},   {"edtPort", "50000", true},
        {"edtUsername", "", true},            {"edtPassword", "", true},
        {"chkSavePassword", "unchecked", true}, {"chkUseUnicode", "checked", true},
        {"lblConnect", "Not Connected.", true}, {"btnConnect", "Connect", true},
    };
    // Copying each array into a vector lets one range-for walk either table, depending on the
    // side.
    for (const bool source : {true, false}) {
        const auto page = Page(source);
        for (const Shows& shows : source ? std::vector<Shows>(std::begin(sqlServer), std::end(sqlServer))
                                         : std::vector<Shows>(std::begin(db2), std::end(db2))) {
            const auto& control = Child<QWidget>(*page, shows.control);
            EXPECT_EQ(Shown(control), shows.text) << shows.control;
            EXPECT_EQ(control.isEnabled(), shows.enabled) << shows.control;
        }
        EXPECT_EQ(Child<QComboBox>(*page, "cbbRecentDatabases").count(), 0);
        EXPECT_EQ(Child<QLineEdit>(*page, "edtPassword").echoMode(), QLineEdit::Password);
    }
    const auto sqlServerPage = Page(true);
    // The database box starts with the single default item, and the authentication box holds
    // exactly the two choices that the authentication test switches between.
    EXPECT_EQ(Child<QComboBox>(*sqlServerPage, "cbbDatabase").count(), 1) << "one item, \"master\"";
    EXPECT_EQ(Child<QComboBox>(*sqlServerPage, "cbbAuthentication").count(), 2);

    // Before a logon is bound, the SQL Server page shows its own defaults.
    TMsSqlLogonForm unbound;
    EXPECT_EQ(Shown(Child<QLineEdit>(unbound, "edtServer")), "127.0.0.1");
    EXPECT_EQ(Shown(Child<QLabel>(unbound, "lblConnect")), "Not Connected");
}

TEST_F(LogonDialogPages, TabVisitsTheControlsFromTopToBottom) {
    const auto sqlServer = Page(true);
    EXPECT_EQ(test::TabOrder(*sqlServer),
              (std::vector<std::string>{"cbbRecentDatabases", "edtServer", "edtPort", "cbbAuthentication",
                                        "cbbDatabase", "btnConnect", "btnHelp"}))
        << "user and password are disabled with Windows authentication";
    const auto db2 = Page(false);
    // Hostname and port are in the DB2 order because TCP/IP is the protocol selected at first.
    EXPECT_EQ(test::TabOrder(*db2),
              (std::vector<std::string>{"cbbRecentDatabases", "edtDatabase", "rbTCPIP", "rbStandard", "edtHostname", "edtPort",
                                        "edtUsername", "edtPassword", "chkSavePassword", "chkUseUnicode",
                                        "btnConnect", "btnHelp"}));
}

// Each case empties one box of an otherwise valid page and expects one message, the focus on the
// named box, and no connect at the emulator.
TEST_F(LogonDialogPages, CheckInputNamesTheFirstMissingBoxFocusesItAndDoesNotConnect) {
    struct Case {
        bool source;
        const char* emptied;
        bool standardProtocol;
        const char* message;
        const char* focused;
    };
    const Case cases[] = {
        {true, "edtServer", false, "Please input Server.", "edtServer"},
        {false, "edtHostname", false, "Please input Hostname.", "edtHostname"},
        {false, "edtPort", false, "Please input Port.", "edtPort"},
        {false, "edtDatabase", false, "Please input Database.", "edtDatabase"},
        {false, "edtUsername", false, "Please input Username.", "edtUsername"},
        {false, "edtPassword", false, "Please input edtPassword.", "edtPassword"},
        // Without TCP the host and port are not asked for.
        {false, "edtHostname", true, "Please input Username.", "edtUsername"},
    };
    for (const Case& c : cases) {
        const auto page = Page(c.source);
        // The page is shown so that the focus moved by the check takes effect and focusWidget can
        // report it.
        page->show();
        if (!c.source) {
            test::WindowTestBed::FillDb2Page(*page);
            // With Standard chosen, the username is emptied too, so the case shows that the check
            // skips the empty hostname and stops at the next empty box.
            if (c.standardProtocol) {
                Click(Child<QRadioButton>(*page, "rbStandard"));
                Type(Child<QLineEdit>(*page, "edtUsername"), "");
            }
        }
        Type(Child<QLineEdit>(*page, c.emptied), "");
        // Cleared per case so the expectation holds only this click's message.
        bed.services.messages.clear();
        Click(Child<QPushButton>(*page, "btnConnect"));
        EXPECT_EQ(bed.services.messages, std::vector<std::string>{c.message}) << c.emptied;
        EXPECT_EQ(page->focusWidget(), &Child<QWidget>(*page, c.focused)) << c.message;
        // The static_cast gives both arms of the conditional the common ServerEmulator type.
        EXPECT_EQ(Connects(c.source ? static_cast<test::ServerEmulator&>(bed.source) : bed.target), 0);
    }
}

// ShowOption puts an option into the controls and ReadOption takes it back. Equal logon strings
// show that nothing is lost on the way.
TEST_F(LogonDialogPages, OptionsRoundTripThroughTheControls) {
    const auto sqlServerPage = Page(true);
    TMsSqlDBLogonOption mssql;
    mssql.Server = "sqlhost\\NAMED";
    mssql.Port = "1444";
    mssql.Database = "Sales";
    mssql.Authentication = "SQL Server Authentication";
    mssql.Username = "etl";
    mssql.Password = "pw";
    mssql.SavePassword = true;
    sqlServerPage->ShowOption(mssql);
    TMsSqlDBLogonOption readMssql;
    sqlServerPage->ReadOption(readMssql);
    EXPECT_EQ(readMssql.GetLogonString(), mssql.GetLogonString());
    EXPECT_TRUE(readMssql.SavePassword);

    mssql.Port = "not a port";  // shown as the default port
    sqlServerPage->ShowOption(mssql);
    sqlServerPage->ReadOption(readMssql);
    // A port that is not a number reads back as the default 1433.
    EXPECT_EQ(readMssql.Port, "1433");

    const auto db2Page = Page(false);
    TDB2DBLogonOption db2;
    db2.Server = "TARGETDB";
    db2.Protocol = "Standard";
    db2.Hostname = "db2host";
    db2.Port = "50001";
    db2.Username = "db2inst1";
    db2.Password = "an0ther";
    db2.UseUnicode = "0";  // an old registry entry without the value
    db2Page->ShowOption(db2);
    EXPECT_EQ(Shown(Child<QCheckBox>(*db2Page, "chkUseUnicode")), "unchecked");
    TDB2DBLogonOption readDb2;
    db2Page->ReadOption(readDb2);
    // An unchecked box reads back as "False", so the expected option is set to that before the
    // logon strings are compared.
    db2.UseUnicode = "False";
    EXPECT_EQ(readDb2.GetLogonString(), db2.GetLogonString());
}

// Per mode this checks the status text, the button caption and whether the button, Help and status
// are laid out. Only single logon sets the window title, and config mode widens the button.
TEST_F(LogonDialogPages, UseModesLayThePageOutAndNameItsStatus) {
    struct Case {
        TFormUseMode mode;
        const char* status;
        const char* button;
        bool controlsShown;
    };
    const Case cases[] = {
        {TFormUseMode::fumConfig, "", "Test Connection", true},
        {TFormUseMode::fumSingleLogon, "Not Connected.", "Connect", true},
        {TFormUseMode::fumMultiLogon, "Not Connected.", "Connect", true},
        {TFormUseMode::fumSwitchLogon, "Not Connected.", "Connect", false},
    };
    for (const Case& c : cases) {
        const auto page = Page(false, c.mode);
        EXPECT_EQ(Shown(Child<QLabel>(*page, "lblConnect")), c.status);
        auto& button = Child<QPushButton>(*page, "btnConnect");
        EXPECT_EQ(Shown(button), c.button);
        // The page itself is never shown, so visibility is judged relative to the page with
        // isVisibleTo.
        EXPECT_EQ(button.isVisibleTo(page.get()), c.controlsShown);
        EXPECT_EQ(Child<QPushButton>(*page, "btnHelp").isVisibleTo(page.get()), c.controlsShown);
        EXPECT_EQ(Child<QLabel>(*page, "lblConnect").isVisibleTo(page.get()), c.controlsShown);
        EXPECT_EQ(page->windowTitle() == "Logon - Tabvane", c.mode == TFormUseMode::fumSingleLogon);
        if (c.mode == TFormUseMode::fumConfig) {
            // For example, a size hint 80 pixels wide needs a minimum width of at least 96.
            EXPECT_GE(button.minimumWidth(), button.sizeHint().width() + 16) << "16 pixels wider";
        }
    }
}

// Index 1 is SQL Server authentication and index 0 is Windows. The disabled boxes take the page's
// Button colour as their Base, and the enabled ones keep the page's Base.
TEST_F(LogonDialogPages, AuthenticationRuleEnablesUserAndPasswordExceptForWindows) {
    const auto page = Page(true);
    auto& authentication = Child<QComboBox>(*page, "cbbAuthentication");
    auto& user = Child<QLineEdit>(*page, "edtUsername");
    auto& password = Child<QLineEdit>(*page, "edtPassword");
    const QColor grey = page->palette().color(QPalette::Button);
    authentication.setCurrentIndex(1);
    EXPECT_TRUE(user.isEnabled());
    EXPECT_TRUE(password.isEnabled());
    EXPECT_TRUE(Child<QCheckBox>(*page, "chkSavePassword").isEnabled());
    EXPECT_EQ(user.palette().color(QPalette::Base), page->palette().color(QPalette::Base));
    authentication.setCurrentIndex(0);
    EXPECT_FALSE(user.isEnabled());
    EXPECT_FALSE(password.isEnabled());
    EXPECT_EQ(password.palette().color(QPalette::Base), grey);

    // A value from elsewhere that the list does not hold selects nothing
    // and leaves user and password usable.
    TMsSqlDBLogonOption option;
    option.Server = "s";
    option.Authentication = "server";
    page->ShowOption(option);
    // -1 is QComboBox's index for no current item.
    EXPECT_EQ(authentication.currentIndex(), -1);
    EXPECT_TRUE(user.isEnabled());
}

// Hostname, port and their labels go with the Standard protocol; showing an option with TCPIP
// brings them back without a click.
TEST_F(LogonDialogPages, StandardProtocolHidesHostnameAndPort) {
    const auto page = Page(false);
    const auto shown = [&](const char* name) { return Child<QWidget>(*page, name).isVisibleTo(page.get()); };
    for (const char* name : {"edtHostname", "edtPort", "lblHostname", "lblPort"}) EXPECT_TRUE(shown(name)) << name;
    Click(Child<QRadioButton>(*page, "rbStandard"));
    for (const char* name : {"edtHostname", "edtPort", "lblHostname", "lblPort"}) EXPECT_FALSE(shown(name)) << name;
    TDB2DBLogonOption option;
    option.Protocol = "TCPIP";
    page->ShowOption(option);
    EXPECT_TRUE(shown("edtHostname")) << "ShowOption applies the rule too";
}

// Two entries are saved first. A last entry naming a saved entry selects it, and its server is
// shown. A last entry naming a missing entry, here "gone:1433:Old", falls back to index 0,
// "first:1433:One", and that entry's database fills cbbDatabase.
TEST_F(LogonDialogPages, RecentDatabasesSelectTheSidesLastEntryOrElseTheFirst) {
    TMsSqlDBLogonOption first;
    first.Server = "first";
    first.Database = "One";
    first.SaveToRegistry("first:1433:One");
    TMsSqlDBLogonOption second;
    second.Server = "second";
    second.Database = "Two";
    second.SaveToRegistry("second:1433:Two");

    second.SetLastEntry("second:1433:Two", "Source");
    // A new page each time, because the choice is made when the page is created and bound.
    auto page = Page(true);
    EXPECT_EQ(Shown(Child<QComboBox>(*page, "cbbRecentDatabases")), "second:1433:Two");
    EXPECT_EQ(Shown(Child<QLineEdit>(*page, "edtServer")), "second");

    second.SetLastEntry("gone:1433:Old", "Source");
    page = Page(true);
    EXPECT_EQ(Shown(Child<QComboBox>(*page, "cbbRecentDatabases")), "first:1433:One");
    EXPECT_EQ(Shown(Child<QComboBox>(*page, "cbbDatabase")), "One");

    // Choosing another entry shows it.
    Child<QComboBox>(*page, "cbbRecentDatabases").setCurrentIndex(1);
    EXPECT_EQ(Shown(Child<QLineEdit>(*page, "edtServer")), "second");
}

// After a connect, filling the list gives 5 names with "SourceDb" current and closes the
// connection. The same text again does not reconnect, a changed text does, and a failed fill
// reports the error and keeps the list.
TEST_F(LogonDialogPages, DatabaseListFillsOncePerTextAndLeavesTheConnectionClosed) {
    const auto page = Page(true);
    auto& sqlServer = static_cast<TMsSqlLogonForm&>(*page);
    test::WindowTestBed::FillSqlServerPage(*page);
    Click(Child<QPushButton>(*page, "btnConnect"));
    ASSERT_TRUE(page->GetConnection().Connected());

    sqlServer.DropDownDatabases();
    auto& databases = Child<QComboBox>(*page, "cbbDatabase");
    EXPECT_EQ(databases.count(), 5);
    EXPECT_EQ(Shown(databases), "SourceDb");
    EXPECT_FALSE(page->GetConnection().Connected()) << "kept as it is done: the fill closes the connection";
    EXPECT_EQ(Shown(Child<QLabel>(*page, "lblConnect")), "Not Connected.") << "and the status says so";
    // Baseline taken after the first fill, so the later comparisons count only fills that reach
    // the server.
    const int connects = Connects(bed.source);

    sqlServer.DropDownDatabases();
    EXPECT_EQ(Connects(bed.source), connects) << "the same text fills once";
    Type(*databases.lineEdit(), "master");
    sqlServer.DropDownDatabases();
    EXPECT_EQ(Connects(bed.source), connects + 1) << "another text fills again";
    EXPECT_EQ(Shown(databases), "master");

    // Makes the emulator's next connect fail with this text, which must come through in the
    // reported error.
    bed.source.FailConnect("server unreachable");
    Type(*databases.lineEdit(), "tempdb");
    sqlServer.DropDownDatabases();
    ASSERT_EQ(bed.services.errors.size(), 1u);
    EXPECT_NE(bed.services.errors[0].find("server unreachable"), std::string::npos) << bed.services.errors[0];
    EXPECT_EQ(databases.count(), 5) << "the list stays as it was";
}

// A successful connect stores the entry as user@host:port:database and records it as the last
// entry of "Dest", with the status in green (0,128,0). A failed one turns the status red (255,0,0)
// and reports the server's message.
TEST_F(LogonDialogPages, ConnectRemembersTheEntryAndAFailureKeepsThePasswordOutOfTheLogs) {
    const auto page = Page(false);
    test::WindowTestBed::FillDb2Page(*page);
    Click(Child<QPushButton>(*page, "btnConnect"));
    EXPECT_TRUE(page->GetConnection().Connected());
    auto& status = Child<QLabel>(*page, "lblConnect");
    EXPECT_EQ(Shown(status), "Connected.");
    EXPECT_EQ(status.palette().color(QPalette::WindowText), QColor(0, 128, 0));
    TDB2DBLogonOption stored;
    EXPECT_EQ(stored.GetEntryNames(), std::vector<std::string>{"db2inst1@db2host:50000:TARGETDB"});
    EXPECT_EQ(stored.GetLastEntry("Dest"), "db2inst1@db2host:50000:TARGETDB");

    bed.target.FailConnect("SQL30082N Security processing failed");
    Type(Child<QLineEdit>(*page, "edtPassword"), "Wr0ng-Secret");
    Click(Child<QPushButton>(*page, "btnConnect"));
    EXPECT_FALSE(page->GetConnection().Connected());
    EXPECT_EQ(Shown(status), "Cannot Connect.");
    EXPECT_EQ(status.palette().color(QPalette::WindowText), QColor(255, 0, 0));
    ASSERT_EQ(bed.services.errors.size(), 1u);
    EXPECT_NE(bed.services.errors[0].find("SQL30082N"), std::string::npos) << bed.services.errors[0];
    // Neither the mistyped password nor the password string used for DB2 entries elsewhere in
    // these tests may appear in the debug log or in the shown error.
    EXPECT_EQ(TDebugHelper::GetLog().find("Wr0ng-Secret"), std::string::npos);
    EXPECT_EQ(TDebugHelper::GetLog().find("an0ther"), std::string::npos);
    EXPECT_EQ(bed.services.errors[0].find("Wr0ng-Secret"), std::string::npos);
}

// No help file is installed here, so a message names the missing file and nothing is opened
// through the services.
TEST_F(LogonDialogPages, HelpOpensTheHelpFileOrSaysItIsMissing) {
    const auto page = Page(true);
    Click(Child<QPushButton>(*page, "btnHelp"));
    ASSERT_EQ(bed.services.messages.size(), 1u);
    EXPECT_NE(bed.services.messages[0].find("Help.chm\" is not installed."), std::string::npos);
    EXPECT_TRUE(bed.services.opened.empty());
}

}  // namespace
}  // namespace tabvane
