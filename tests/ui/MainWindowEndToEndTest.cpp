// The real main window run on the test's Qt application, driven from a
// timer as a user would: log on to both emulators through the dialog,
// browse both trees, drop a table, read the database information, log off;
// a second start offers both recent entries.
#include "access/Connection.h"
#include "db/DBObjectFactory.h"
#include "factory/AppSettings.h"
#include "log/Logger.h"
#include "support/TestHelpers.h"
#include "ui/MainForm.h"
#include "ui/WindowMode.h"
#include "ui/ZIVeDILogonForm.h"
#include "ui/support/MainWindowDriver.h"
#include "ui/support/WindowTestBed.h"
#include "ui/support/Widgets.h"

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>


#include <gtest/gtest.h>

namespace tabvane {
namespace {

using test::Child;
using test::Click;

// Returns the texts of the children of the given group under the tree's first top-level item; the
// test reads table names from group 0. The tree must have that item and group.
std::vector<std::string> Names(const TDBObjectView& view, int group) {
    std::vector<std::string> names;
    const QTreeWidgetItem* node = view.Tree().topLevelItem(0)->child(group);
    for (int i = 0; i < node->childCount(); ++i) names.push_back(node->child(i)->text(0).toStdString());
    return names;
}

TEST(MainWindowEndToEnd, LogsOnBrowsesDropsAndLogsOff) {
    test::WindowTestBed bed;
    AppSettings settings;
    // Leaves the start task dialog enabled, so it appears after logon; its handler closes it, and
    // it shows up in the modal list.
    settings.notShowLaunch = false;
    SetAppSettings(settings);
    // Records every error-level log line during both runs; the test ends by expecting none.
    test::RecordingAppender errors;
    errors.Threshold = LogLevel::Error;
    GetGlobalLogger().AddAppender(errors);

    bed.AnswerLogonWithBothSides();
    bed.services.OnModal("TStartTaskDlg", [](QDialog& dialog) { Click(Child<QPushButton>(dialog, "btnClose")); });
    std::string information;
    bed.services.OnModal("TDatabaseInfoDlg", [&](QDialog& dialog) {
        information = Child<QPlainTextEdit>(dialog, "memText").toPlainText().toStdString();
        Click(Child<QPushButton>(dialog, "btnClose"));
    });
    std::vector<std::string> sourceTables;
    std::vector<std::string> targetTables;
    // The first step waits until the form is logged on and Logon is disabled. The second drops
    // OLD_ORDERS on the target tree, reads the database information and logs off, then returns
    // true to end the run.
    test::MainWindowDriver firstRun({
        [](TMainForm& form) { return form.IsLoggedOn() && !form.Action(MainCommand::Logon)->isEnabled(); },
        [&](TMainForm& form) {
            sourceTables = Names(form.View(true), 0);
            EXPECT_TRUE(form.View(false).SelectObject(false, "OLD_ORDERS"));
            // Dropping asks the one confirmation question checked below and leaves only ORDERS in
            // the target's tables.
            form.View(false).Action(TDBObjectView::DropTableItem)->trigger();
            targetTables = Names(form.View(false), 0);
            form.Action(MainCommand::DatabaseInformation)->trigger();
            form.Action(MainCommand::Logoff)->trigger();
            return true;
        },
    });
    RunMainWindow(bed.App(), {bed.services, bed.launcher, bed.scheduler});
    EXPECT_TRUE(firstRun.Finished());

    EXPECT_EQ(bed.services.modals,
              (std::vector<std::string>{"TZIVeDILogonForm", "TStartTaskDlg", "TDatabaseInfoDlg"}));
    EXPECT_EQ(sourceTables, (std::vector<std::string>{"Customers", "Orders"}));
    EXPECT_EQ(targetTables, std::vector<std::string>{"ORDERS"});
    EXPECT_EQ(bed.services.questions, std::vector<std::string>{"Drop table DB2INST1.OLD_ORDERS?"});
    // Checks the emulator's own catalog, so the table is gone on the server and not just from the
    // tree.
    EXPECT_EQ(bed.target.Query("select count(*) from syscat.tables where tabname = 'OLD_ORDERS'").rows[0][0], "0");
    EXPECT_NE(information.find("[Target DB]\nDB Type: DB2\nVersion: 11.01.0404"), std::string::npos) << information;
    EXPECT_FALSE(bed.Source().GetConnection().Connected());
    EXPECT_FALSE(bed.Dest().GetConnection().Connected());

    // A second start offers what the first connected to.
    std::vector<std::string> offered;
    // The first run's handlers are cleared so that only the new logon handler answers the second
    // start.
    bed.services.ClearModalHandlers();
    bed.services.OnModal("TZIVeDILogonForm", [&](QDialog& dialog) {
        auto& logon = static_cast<TZIVeDILogonForm&>(dialog);
        for (int side = 0; side < 2; ++side) {
            offered.push_back(Child<QComboBox>(*logon.Tabs().widget(side), "cbbRecentDatabases").currentText().toStdString());
        }
        offered.push_back(Child<QComboBox>(*logon.Tabs().widget(0), "cbbDatabase").currentText().toStdString());
        Click(Child<QPushButton>(dialog, "btnCancel"));
    });
    // The second run ends once the handler has gathered its three texts.
    test::MainWindowDriver secondRun({[&](TMainForm&) { return offered.size() == 3; }});
    RunMainWindow(bed.App(), {bed.services, bed.launcher, bed.scheduler});
    // The source entry is named server:port:database and the target entry user@host:port:database;
    // the SQL Server page's database box shows the source database.
    EXPECT_EQ(offered, (std::vector<std::string>{"sqlhost:1433:SourceDb", "db2inst1@db2host:50000:TARGETDB",
                                                 "SourceDb"}));
    GetGlobalLogger().RemoveAppender(errors);
    // The appender is removed before the check so it takes no more lines. The streamed front() is
    // evaluated only if the expectation fails, that is, when lines is not empty.
    EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();
}

}  // namespace
}  // namespace tabvane
