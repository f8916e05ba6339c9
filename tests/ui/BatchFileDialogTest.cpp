// The "Create Batch File" dialog with the logon options of both sides:
// proposals, masked logons, refusals, the files it writes and scheduling.
#include "app/DBConvertApp.h"
#include "platform/Files.h"
#include "platform/IniDocument.h"
#include "ui/BatchFileDialogs.h"
#include "ui/LogonBatchFileCreateDlg.h"
#include "ui/MainForm.h"
#include "ui/TaskDialogs.h"
#include "ui/support/WindowTestBed.h"
#include "ui/support/Widgets.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace tabvane {
namespace {

using test::Child;
using test::Click;
using test::Text;
using test::Type;

// Each test starts with both sides connected and a session file orders.uld in the test home. The
// session holds only a [Load] section, so tests can see logon sections being added beside it.
class BatchFileDialog : public testing::Test {
protected:
    BatchFileDialog() {
        bed.ConnectBothSides();
        session = bed.home.File("orders.uld");
        // The session must exist on disk, because the dialog refuses a session file that does not
        // exist.
        test::WriteAll(session, "[Load]\r\nConvertType=TableToTable\r\n");
    }

    TLogonBatchFileCreator& Creator() const { return bed.App().LogonBatchFileCreator(); }

    test::WindowTestBed bed;
    std::string session;
};

// The proposals are derived from the session path, so orders.uld gives orders.log and orders.sh in
// the same folder.
TEST_F(BatchFileDialog, ProposesTheLogAndScriptBesideTheSessionAndMasksBothPasswords) {
    TLogonBatchFileCreateDlg dialog(Creator(), bed.scheduler, bed.services);
    EXPECT_EQ(dialog.windowTitle(), "Create Batch File");
    dialog.SetSessionFile(session);
    EXPECT_EQ(Text(Child<QLineEdit>(dialog, "edtSessionFile")), session);
    EXPECT_EQ(Text(Child<QLineEdit>(dialog, "edtLogFile")), bed.home.File("orders.log"));
    EXPECT_EQ(Text(Child<QLineEdit>(dialog, "edtBatchFile")), bed.home.File("orders.sh"));

    const QWidget& source = Child<QWidget>(dialog, "pnlSource");
    const QWidget& target = Child<QWidget>(dialog, "pnlTarget");
    EXPECT_EQ(Child<QLabel>(source, "lblCaption").text(), "SQL Server (Source DB)");
    EXPECT_EQ(Child<QLabel>(target, "lblCaption").text(), "DB2 (Target DB)");
    const std::string targetLogon = Child<QLabel>(target, "lblLogon").text().toStdString();
    // Both logon labels show the password as six asterisks, and the target's real password must
    // appear nowhere in its label.
    EXPECT_NE(targetLogon.find("db2_password=\"******\""), std::string::npos) << targetLogon;
    EXPECT_NE(targetLogon.find("db2_hostname=\"db2host\""), std::string::npos) << targetLogon;
    EXPECT_EQ(targetLogon.find("an0ther"), std::string::npos);
    EXPECT_NE(Child<QLabel>(source, "lblLogon").text().indexOf("mssql_password=\"******\""), -1);
    // Focus runs through each path box and its browse button, then Ok, Schedule and Cancel.
    EXPECT_EQ(test::TabOrder(dialog), (std::vector<std::string>{"edtSessionFile", "btnSessionFile", "edtLogFile",
                                                               "btnLogFile", "edtBatchFile", "btnBatchFile", "btnOk",
                                                               "btnSchedule", "btnCancel"}));
}

TEST_F(BatchFileDialog, RefusalsAreShownAndTheDialogStaysOpen) {
    struct Case {
        const char* session;
        const char* log;
        const char* script;
        const char* message;
    };
    // Each case below leaves exactly one of the three boxes empty, and expects the refusal that
    // names that box.
    const std::string s = session;
    const Case cases[] = {
        {"", "l.log", "b.sh", "Please enter sessoin file name."},
        {"s.uld", "", "b.sh", "Please enter log file name."},
        {"s.uld", "l.log", "", "Please enter batch file name."},
    };
    for (const Case& c : cases) {
        TLogonBatchFileCreateDlg dialog(Creator(), bed.scheduler, bed.services);
        // The handler runs when ShowModal shows the dialog of that name. It fills the boxes and
        // clicks Ok, and the dialog must still be visible because Ok refused.
        bed.services.OnModal("TLogonBatchFileCreateDlg", [&](QDialog& shown) {
            Type(Child<QLineEdit>(shown, "edtSessionFile"), c.session);
            Type(Child<QLineEdit>(shown, "edtLogFile"), c.log);
            Type(Child<QLineEdit>(shown, "edtBatchFile"), c.script);
            Click(Child<QPushButton>(shown, "btnOk"));
            EXPECT_TRUE(shown.isVisible()) << c.message;
        });
        // Messages are cleared per case, so each case sees only its own refusal.
        bed.services.messages.clear();
        // Nothing in the handler accepts the dialog, so the modal run ends as Rejected.
        EXPECT_EQ(bed.services.ShowModal(dialog), QDialog::Rejected);
        EXPECT_EQ(bed.services.messages, std::vector<std::string>{c.message});
    }
    // No case wrote a script into the home folder.
    EXPECT_FALSE(FileExists(bed.home.File("b.sh")));
}

// Ok with the proposed names writes both sides' logon sections into the session, writes the
// script, reports it as created and opens it. The session's own [Load] section is kept.
TEST_F(BatchFileDialog, OkWritesTheLogonSectionsAndTheScriptAndOpensIt) {
    bed.services.OnModal("TLogonBatchFileCreateDlg", [](QDialog& shown) { Click(Child<QPushButton>(shown, "btnOk")); });
    TBatchFileDialogs dialogs(Creator(), bed.scheduler, bed.services, nullptr);
    dialogs.MakeBatchFile(session);  // as after "Save && Make Batch File"
    const std::string script = bed.home.File("orders.sh");
    EXPECT_EQ(bed.services.messages, std::vector<std::string>{"File " + script + " Created."});
    EXPECT_EQ(bed.services.opened, std::vector<std::string>{script});
    const std::string text = test::ReadAll(script);
    // The script passes the session and the log file as single-quoted "name=value" arguments.
    EXPECT_NE(text.find("'session=" + session + "' 'logfile=" + bed.home.File("orders.log") + "'"), std::string::npos)
        << text;
    EXPECT_EQ(IniDocument(session).ReadString("TargetDB", "Hostname", ""), "db2host");
    EXPECT_EQ(IniDocument(session).ReadString("SourceDB", "Database", ""), "SourceDb");
    EXPECT_EQ(IniDocument(session).ReadString("Load", "ConvertType", ""), "TableToTable") << "the session stays";
}

// A script under /proc/no-such-folder cannot be written. That gives one error naming the path, no
// "Created" message, nothing opened, and the dialog left open.
TEST_F(BatchFileDialog, AScriptThatCannotBeWrittenIsReportedAndNothingIsCalledCreated) {
    bed.services.OnModal("TLogonBatchFileCreateDlg", [this](QDialog& shown) {
        Type(Child<QLineEdit>(shown, "edtSessionFile"), QString::fromStdString(session));
        Type(Child<QLineEdit>(shown, "edtLogFile"), QString::fromStdString(bed.home.File("orders.log")));
        Type(Child<QLineEdit>(shown, "edtBatchFile"), "/proc/no-such-folder/orders.sh");
        Click(Child<QPushButton>(shown, "btnOk"));
        EXPECT_TRUE(shown.isVisible());
    });
    TBatchFileDialogs dialogs(Creator(), bed.scheduler, bed.services, nullptr);
    dialogs.Create();
    ASSERT_EQ(bed.services.errors.size(), 1u);
    EXPECT_NE(bed.services.errors[0].find("/proc/no-such-folder/orders.sh"), std::string::npos) << bed.services.errors[0];
    EXPECT_TRUE(bed.services.messages.empty());
    EXPECT_TRUE(bed.services.opened.empty());
}

// Both Ok and Schedule refuse a session that does not exist, so the same refusal is expected
// twice. Neither the session nor the script is made, and no task is registered.
TEST_F(BatchFileDialog, BatchDialogRefusesMissingSession) {
    const std::string missing = bed.home.File("missing.uld");
    bool stayedOpen = false;
    bed.services.OnModal("TLogonBatchFileCreateDlg", [&](QDialog& shown) {
        Type(Child<QLineEdit>(shown, "edtSessionFile"), QString::fromStdString(missing));
        Type(Child<QLineEdit>(shown, "edtLogFile"), QString::fromStdString(bed.home.File("missing.log")));
        Type(Child<QLineEdit>(shown, "edtBatchFile"), QString::fromStdString(bed.home.File("missing.sh")));
        Click(Child<QPushButton>(shown, "btnOk"));
        stayedOpen = shown.isVisible();
        Click(Child<QPushButton>(shown, "btnSchedule"));
        // stayedOpen is true only if the dialog was visible after both clicks.
        stayedOpen = stayedOpen && shown.isVisible();
    });
    TBatchFileDialogs dialogs(Creator(), bed.scheduler, bed.services, nullptr);
    dialogs.Create();
    EXPECT_TRUE(stayedOpen);
    const std::string refusal = "The session file \"" + missing + "\" does not exist. Save the session first.";
    EXPECT_EQ(bed.services.messages, (std::vector<std::string>{refusal, refusal}));
    EXPECT_FALSE(FileExists(missing)) << "no session made of logon sections alone";
    EXPECT_FALSE(FileExists(bed.home.File("missing.sh")));
    EXPECT_TRUE(bed.scheduler.tasks.empty());
    EXPECT_TRUE(bed.services.opened.empty());
}

TEST_F(BatchFileDialog, AScriptThatNoProgramCanOpenSaysSo) {
    // This reports to the dialogs that no program can open files. The script is still written and
    // reported, and a second message explains why it was not opened.
    bed.services.canOpenFiles = false;
    bed.services.OnModal("TLogonBatchFileCreateDlg", [](QDialog& shown) { Click(Child<QPushButton>(shown, "btnOk")); });
    TBatchFileDialogs dialogs(Creator(), bed.scheduler, bed.services, nullptr);
    dialogs.MakeBatchFile(session);
    const std::string script = bed.home.File("orders.sh");
    EXPECT_EQ(bed.services.messages,
              (std::vector<std::string>{"File " + script + " Created.",
                                        "Cannot open \"" + script +
                                            "\": the desktop's opener (xdg-open) is not installed or could not start."}));
    EXPECT_TRUE(FileExists(script));
}

// Schedule writes the script and then shows the task wizard, which proposes the script's base name
// "orders". Accepting the wizard registers the task and lists every task in "Task Scheduler".
TEST_F(BatchFileDialog, CreateAndScheduleRegistersTheScriptAndListsTheTasks) {
    bed.services.OnModal("TLogonBatchFileCreateDlg", [](QDialog& shown) {
        Click(Child<QPushButton>(shown, "btnSchedule"));
    });
    bed.services.OnModal("TTaskWizardDlg", [](QDialog& shown) {
        EXPECT_EQ(shown.windowTitle(), "Scheduled task wizard");
        EXPECT_EQ(Text(Child<QLineEdit>(shown, "edtTaskName")), "orders");
        // Run choice 1 gives the cron schedule checked below: minute 0 of hour 2, Monday to
        // Friday.
        Child<QComboBox>(shown, "cbbRuns").setCurrentIndex(1);
        Type(Child<QLineEdit>(shown, "edtTaskName"), "Nightly orders");
        Click(*shown.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok));
    });
    std::vector<std::string> listed;
    bed.services.OnModal("TTaskListDlg", [&](QDialog& shown) {
        EXPECT_EQ(shown.windowTitle(), "Task Scheduler");
        const auto& list = Child<QTreeWidget>(shown, "lvTasks");
        for (int i = 0; i < list.topLevelItemCount(); ++i) {
            listed.push_back(list.topLevelItem(i)->text(0).toStdString() + " | " +
                             list.topLevelItem(i)->text(1).toStdString());
        }
        // Rejecting the list closes it without changing the tasks.
        shown.reject();
    });
    TBatchFileDialogs dialogs(Creator(), bed.scheduler, bed.services, nullptr);
    dialogs.CreateFor(session);
    ASSERT_EQ(bed.scheduler.tasks.size(), 1u);
    EXPECT_EQ(bed.scheduler.tasks[0].name, "Nightly orders");
    EXPECT_EQ(bed.scheduler.tasks[0].schedule, "0 2 * * 1-5");
    EXPECT_EQ(bed.scheduler.tasks[0].script, bed.home.File("orders.sh"));
    EXPECT_TRUE(FileExists(bed.home.File("orders.sh")));
    EXPECT_EQ(listed, std::vector<std::string>{"Nightly orders | 0 2 * * 1-5"});
    EXPECT_TRUE(bed.services.opened.empty()) << "scheduling opens no editor";
}

TEST_F(BatchFileDialog, TheTaskWizardRefusesAScheduleCronCannotRead) {
    // The wizard is built directly on the script and task name, without the batch dialog.
    TTaskWizardDlg wizard(bed.home.File("orders.sh"), "orders", bed.scheduler, bed.services);
    Type(Child<QLineEdit>(wizard, "edtSchedule"), "every night");
    // A schedule that is not in cron form gives one message and no task, and the wizard is not
    // accepted.
    wizard.Ok();
    ASSERT_EQ(bed.services.messages.size(), 1u);
    EXPECT_TRUE(bed.scheduler.tasks.empty());
    EXPECT_NE(wizard.result(), QDialog::Accepted);
}

// Run from the main window after logging on, the dialog gets no session, so its session box starts
// empty.
TEST_F(BatchFileDialog, TheMainWindowsCommandShowsItWithEmptyBoxes) {
    auto form = bed.NewMainForm();
    bed.LogOn(*form);
    bed.services.OnModal("TLogonBatchFileCreateDlg", [](QDialog& shown) {
        EXPECT_EQ(Text(Child<QLineEdit>(shown, "edtSessionFile")), "");
        shown.reject();
    });
    form->Action(MainCommand::CreateBatchFile)->trigger();
    // modals records the name of each dialog shown, so the last entry is this dialog.
    EXPECT_EQ(bed.services.modals.back(), "TLogonBatchFileCreateDlg");
}

}  // namespace
}  // namespace tabvane
