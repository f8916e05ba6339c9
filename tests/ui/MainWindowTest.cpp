// The main window on the emulators: its two states, logon and logoff,
// captions, the start dialog, the session and information commands, and
// its remembered geometry.
#include "access/Connection.h"
#include "db/DBFacade.h"
#include "db/DBObjectFactory.h"
#include "factory/AppSettings.h"
#include "log/DebugHelper.h"
#include "platform/Text.h"
#include "ui/MDIPager.h"
#include "ui/TextDialogs.h"
#include "ui/ZIVeDILogonForm.h"
#include "ui/support/WindowTestBed.h"
#include "ui/support/Widgets.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace tabvane {
namespace {

using test::Child;
using test::Click;

// A side that does not close when asked.
class StuckFacade : public TDBFacade {
public:
    using TDBFacade::TDBFacade;
    bool Logoff() override { return false; }
};

// Each test gets a fresh bed and a main form built from it. The bed is declared first, so it is
// constructed before the form and destroyed after it.
class MainWindow : public testing::Test {
protected:
    // Reads the enabled state of the form's action for the given command. The form builds one
    // action per MainCommand.
    bool Enabled(MainCommand command) const { return form->Action(command)->isEnabled(); }

    test::WindowTestBed bed;
    // This initializer calls into the bed, which depends on member order: bed is declared above
    // form.
    std::unique_ptr<TMainForm> form = bed.NewMainForm();
};

// Only the source side gets connected. The logon dialog's SQL Server tab is filled and connected,
// then the dialog is cancelled. The source connection stays open, but the form does not count as
// logged on and its commands stay in the logged-off state.
TEST_F(MainWindow, ASourceAloneLeavesTheWindowNotLoggedOn) {
    EXPECT_EQ(form->windowTitle().toStdString(), "Tabvane");
    EXPECT_TRUE(Enabled(MainCommand::Logon));
    EXPECT_FALSE(Enabled(MainCommand::Logoff));
    EXPECT_FALSE(Enabled(MainCommand::TableToTable));
    EXPECT_TRUE(Enabled(MainCommand::DatabaseInformation));
    // The handler runs when Logon below opens the logon dialog, so it must be registered before
    // that call.
    bed.services.OnModal("TZIVeDILogonForm", [](QDialog& dialog) {
        auto& logon = static_cast<TZIVeDILogonForm&>(dialog);
        test::WindowTestBed::FillSqlServerPage(*logon.Tabs().widget(0));
        Click(Child<QPushButton>(*logon.Tabs().widget(0), "btnConnect"));
        Click(Child<QPushButton>(dialog, "btnCancel"));
    });
    form->Logon();
    EXPECT_TRUE(bed.Source().GetConnection().Connected());
    EXPECT_FALSE(form->IsLoggedOn());
    EXPECT_FALSE(Enabled(MainCommand::Logoff));
    EXPECT_FALSE(Enabled(MainCommand::CreateBatchFile));
    // The source tree is not filled from a source-only connection.
    EXPECT_EQ(form->View(true).Tree().topLevelItemCount(), 0);
}

// After both sides connect, every command except Logon is enabled. The tabs and the caption name
// each side by database type and connection.
TEST_F(MainWindow, LogonEnablesEverythingAndNamesTabsAndCaption) {
    bed.LogOn(*form);
    EXPECT_TRUE(form->IsLoggedOn());
    // The caption is streamed into the failure message so a failing command can be identified in
    // the loop.
    for (MainCommand command : AllMainCommands()) {
        EXPECT_EQ(Enabled(command), command != MainCommand::Logon) << MainCommandCaption(command);
    }
    EXPECT_EQ(form->ObjectTabs().tabText(0), "SQL Server (Source)");
    EXPECT_EQ(form->ObjectTabs().tabText(1), "DB2 (Target)");
    EXPECT_EQ(form->windowTitle().toStdString(),
              "Tabvane -- Source SQL Server: sqlhost:1433:SourceDb  Target DB2: db2inst1@db2host:50000:TARGETDB");
    EXPECT_EQ(form->View(false).Tree().topLevelItem(0)->text(0), "TARGETDB");
    // The tree's popup ends with the four wizards.
    const QList<QAction*> popup = form->View(true).Popup().actions();
    // Only the last popup action is checked, as the end of the wizard group.
    EXPECT_EQ(popup.back()->text(), "Similar Tables To 1 Table");
}

// A child window is opened through the pager before logoff, so the test can check that logoff also
// closes it.
TEST_F(MainWindow, LogoffClosesBothSidesEmptiesTheTreesAndClosesChildWindows) {
    bed.LogOn(*form);
    form->Pager().Open([] { return std::make_unique<QLabel>("rows"); }, "Target DB2: Query");
    form->Logoff();
    // Lets queued events run before the pager count and the trees are checked.
    test::ProcessEvents();
    EXPECT_FALSE(form->IsLoggedOn());
    EXPECT_FALSE(bed.Source().GetConnection().Connected());
    EXPECT_FALSE(bed.Dest().GetConnection().Connected());
    EXPECT_EQ(form->windowTitle().toStdString(), "Tabvane -- Not Logged On");
    EXPECT_EQ(form->View(true).Tree().topLevelItemCount(), 0);
    EXPECT_FALSE(form->View(false).Action(TDBObjectView::RefreshItem)->isEnabled());
    EXPECT_EQ(form->Pager().Count(), 0);
    EXPECT_TRUE(Enabled(MainCommand::Logon));
    EXPECT_FALSE(Enabled(MainCommand::SourceSqlQuery));
}

// This is a plain test, not the fixture, because the form is built with a StuckFacade wrapping the
// target, whose Logoff always returns false.
TEST(MainWindowLogoff, AFailedTargetLogoffKeepsTheLoggedOnState) {
    test::WindowTestBed bed;
    auto form = bed.NewMainForm(nullptr, std::make_unique<StuckFacade>(bed.Dest()));
    bed.LogOn(*form);
    // The caption is saved so it can be compared after the failed logoff.
    const QString caption = form->windowTitle();
    form->Logoff();
    // The source has already disconnected, yet the form stays logged on. The target tree and the
    // Logoff command also remain.
    EXPECT_FALSE(bed.Source().GetConnection().Connected()) << "the source logged off first";
    EXPECT_TRUE(form->IsLoggedOn());
    EXPECT_TRUE(form->Action(MainCommand::Logoff)->isEnabled());
    EXPECT_EQ(form->windowTitle(), caption);
    EXPECT_GT(form->View(false).Tree().topLevelItemCount(), 0);
}

// With notShowLaunch false, the first AfterShown logs on and then opens the start dialog. The
// second call opens neither, so exactly two modals are recorded, in that order.
TEST_F(MainWindow, ShownItLogsOnAndShowsTheStartDialogOnce) {
    AppSettings settings;
    settings.notShowLaunch = false;
    SetAppSettings(settings);
    bed.AnswerLogonWithBothSides();
    bed.services.OnModal("TStartTaskDlg", [](QDialog& dialog) { dialog.reject(); });
    form->AfterShown();
    form->AfterShown();
    // The modals list records dialog class names in the order they were opened.
    EXPECT_EQ(bed.services.modals, (std::vector<std::string>{"TZIVeDILogonForm", "TStartTaskDlg"}));
    EXPECT_TRUE(form->IsLoggedOn());
    // "Select Task" shows it whenever asked.
    form->Run(MainCommand::SelectTask);
    EXPECT_EQ(bed.services.modals.back(), "TStartTaskDlg");
}

// Only the logon dialog is recorded here. The start dialog is skipped under the settings in effect
// for this test.
TEST_F(MainWindow, NotShowLaunchSkipsTheStartDialog) {
    bed.AnswerLogonWithBothSides();
    form->AfterShown();
    EXPECT_EQ(bed.services.modals, std::vector<std::string>{"TZIVeDILogonForm"});
}

// Each case pairs a command with the file answer to queue, if any, and the expected convert type
// and session file. A chosen path without an extension gets the kind's own extension, for example
// "/s/nightly" becomes "/s/nightly.uls". A path that already has one, "/s/orders.ulq", is passed
// through unchanged. The wizards queue no answer and launch with an empty session file.
TEST_F(MainWindow, WizardAndSessionCommandsGoToTheLauncherWithTheKindsExtension) {
    bed.LogOn(*form);
    struct Case {
        MainCommand command;
        std::optional<std::string> chosen;
        const char* convertType;
        const char* sessionFile;
    };
    const Case cases[] = {
        {MainCommand::TableToTable, std::nullopt, "TableToTable", ""},
        {MainCommand::TablesToTables, std::nullopt, "TableSetToTableSet", ""},
        {MainCommand::SimilarTablesToOneTableSession, "/s/nightly", "TableSetToTable", "/s/nightly.uls"},
        {MainCommand::QueryToTableSession, "/s/orders.ulq", "QueryToTable", "/s/orders.ulq"},
        {MainCommand::TableToTableSession, "/s/copy", "TableToTable", "/s/copy.uld"},
        {MainCommand::TablesToTablesSession, "/s/all", "TableSetToTableSet", "/s/all.ula"},
    };
    for (const Case& c : cases) {
        // Cleared per case so the size check counts only this trigger's launch.
        bed.launcher.launched.clear();
        // A file answer is queued only for session commands that open a file dialog.
        if (c.chosen) bed.services.fileAnswers.push_back(c.chosen);
        form->Action(c.command)->trigger();
        ASSERT_EQ(bed.launcher.launched.size(), 1u) << MainCommandCaption(c.command);
        EXPECT_EQ(bed.launcher.launched[0], std::make_pair(std::string(c.convertType), std::string(c.sessionFile)));
    }
    // No file answer is queued for the trigger that follows.
    bed.launcher.launched.clear();
    form->Action(MainCommand::QueryToTableSession)->trigger();  // the file dialog cancelled
    EXPECT_TRUE(bed.launcher.launched.empty());
}

// The information text has one section per side, source first, each followed by a blank line. Copy
// puts exactly the shown text on the clipboard.
TEST_F(MainWindow, DatabaseInformationShowsBothSidesAndCopiesThem) {
    bed.LogOn(*form);
    std::string shown;
    bed.services.OnModal("TDatabaseInfoDlg", [&](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Database Information");
        shown = Child<QPlainTextEdit>(dialog, "memText").toPlainText().toStdString();
        Click(Child<QPushButton>(dialog, "btnCopy"));
        Click(Child<QPushButton>(dialog, "btnClose"));
    });
    form->Action(MainCommand::DatabaseInformation)->trigger();
    EXPECT_EQ(shown,
              "[Source DB]\nDB Type: MsSql\nVersion: 15.00.2000\n\n[Target DB]\nDB Type: DB2\nVersion: 11.01.0404\n\n");
    // Compared with the captured text, so any difference in line ends or trailing blank lines
    // fails.
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), shown);
}

// Log and exception-file commands work before logon. The log viewer shows the debug log with CRLF
// turned into LF, in a read-only box. A missing exception file produces one message naming it.
TEST_F(MainWindow, LogAndExceptionFileAndCommandsOfLaterVersions) {
    bed.services.OnModal("TLogViewerDlg", [](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Log");
        EXPECT_EQ(Child<QPlainTextEdit>(dialog, "memText").toPlainText().toStdString(),
                  ReplaceAll(TDebugHelper::GetLog(), "\r\n", "\n"));
        EXPECT_TRUE(Child<QPlainTextEdit>(dialog, "memText").isReadOnly());
        dialog.reject();
    });
    form->Action(MainCommand::ShowLog)->trigger();
    form->Action(MainCommand::OpenExceptionFile)->trigger();
    ASSERT_EQ(bed.services.messages.size(), 1u);
    EXPECT_NE(bed.services.messages[0].find("exception.log\" does not exist."), std::string::npos);
    // The SQL query command needs a logon. It opens one pager window titled by side and database
    // type.
    bed.LogOn(*form);
    form->Action(MainCommand::SourceSqlQuery)->trigger();
    ASSERT_EQ(form->Pager().Count(), 1);
    EXPECT_EQ(form->Pager().Window(0)->windowTitle(), "Source SQL Server: Query");
}

// Size and splitter sizes are saved when the form closes after being shown, and a new form
// restores them.
TEST_F(MainWindow, GeometryAndSplitterAreRemembered) {
    form->resize(900, 640);
    auto& splitter = Child<QSplitter>(*form, "splMain");
    splitter.setSizes({333, 567});
    // The actual sizes are read back and compared, rather than 333 and 567, since the splitter may
    // adjust the sizes it is asked for.
    const QList<int> sizes = splitter.sizes();
    form->show();
    form->close();
    auto again = bed.NewMainForm();
    EXPECT_EQ(again->size(), QSize(900, 640));
    EXPECT_EQ(Child<QSplitter>(*again, "splMain").sizes(), sizes);
}

}  // namespace
}  // namespace tabvane
