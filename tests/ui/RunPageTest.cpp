// The run page on the emulators: the progress outputer and monitor (steps,
// status, percent, the end line and message), and a run on its own thread
// while the window thread stays live: Stop at a held write, a close
// request during the run, quitting during the run, a lost connection and
// View.
#include "engine/ConvertStatus.h"
#include "engine/ExitStatus.h"
#include "session/ConvertSessionExecutor.h"
#include "support/emulator/Fixture.h"
#include "ui/support/Widgets.h"
#include "ui/support/WizardSupport.h"
#include "ui/wizard/QtControlForm.h"
#include "uilogic/wizard/ConvertExecuteController.h"
#include "uilogic/wizard/ConvertSessionViewConfiguration.h"
#include "uilogic/wizard/ExecutePackages.h"
#include "uilogic/wizard/RunNames.h"
#include "uilogic/wizard/SourceNames.h"
#include "uilogic/wizard/WizardNames.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <sstream>
#include <thread>

namespace tabvane {
namespace {

using test::Child;
using test::ChooseAsUser;
using test::Click;
using test::Fixture;
using test::FixtureValue;
using test::PageButton;
using test::WaitUntil;
using Strings = std::vector<std::string>;

// Reads the whole file as bytes; a file that cannot be opened yields no text, so the find checks
// that use it fail rather than throw.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// An outputer bound to a run page's controls whose posted calls wait in a
// queue, as they would for the window thread.
class RunPageOutputer : public testing::Test {
protected:
    // The poster only queues each call in posted, so nothing the outputer or status triggers
    // touches a widget until a test drains the queue with RunPosted, standing in for the window
    // thread.
    RunPageOutputer() {
        BindToPage(package, page);
        outputer.Bind(package.Bar(), package.Notify(), package.Output(), package.Percent(), package.Message());
        outputer.SetPoster([this](std::function<void()> call) { posted.push_back(std::move(call)); });
        outputer.SetStatus(status);
        outputer.Attach();
    }
    // Runs the queued calls in the order they were posted, then empties the queue for the next
    // step of the test.
    void RunPosted() {
        for (const std::function<void()>& call : posted) call();
        posted.clear();
    }
    std::string Label(const char* name) const { return Child<QLabel>(page, name).text().toStdString(); }
    Strings Memo() const { return test::OutputLines(page); }

    TOutputDlg page;
    TOutputUIPackage package;
    TProgressConvertOutputer outputer;
    TConvertStatus status;
    std::vector<std::function<void()>> posted;
};

// Each case feeds the status one progress raise per record and counts how many of them the
// outputer turned into a posted call.
TEST_F(RunPageOutputer, ProgressIsPostedAtEveryStepAndTheEndShowsTheTotal) {
    struct Case {
        int total;
        int step;
        std::size_t progressPosts;
    };
    // The post count is total divided by step, rounded down: 50/1 gives 50, 250/3 gives 83 and
    // 20000/100 gives 200.
    const Case cases[] = {{50, 1, 50}, {250, 3, 83}, {20000, 100, 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        status.TotalRows = c.total;
        status.Start();
        // Start posts exactly one call, and running it sets the monitor's step for this total.
        ASSERT_EQ(posted.size(), 1u);
        RunPosted();
        EXPECT_EQ(outputer.Monitor().Step(), c.step);
        for (int i = 1; i <= c.total; ++i) {
            status.Succeeded = i;
            status.RaiseProgress();
        }
        EXPECT_EQ(posted.size(), c.progressPosts);
        RunPosted();
        const std::string shown = Label(run_names::kLblNotify);
        // The last count shown is the highest multiple of the step not above the total: for 250
        // with step 3 it is 83 * 3 = 249, so the line starts "249 records / 250 records
        // Elapsed: ".
        const int last = c.total / c.step * c.step;
        EXPECT_EQ(shown.rfind(std::to_string(last) + " records / " + std::to_string(c.total) + " records    Elapsed: ", 0),
                  0u)
            << shown;
        EXPECT_NE(shown.find("    Remaining: "), std::string::npos) << shown;
        // After Finish the bar, the percent and the end line show the whole total, the end line is
        // also the memo's last line, and with no errors or stop reason the message stays empty.
        status.Finish();
        RunPosted();
        const auto& bar = Child<QProgressBar>(page, run_names::kPbConvert);
        EXPECT_EQ(bar.maximum(), c.total);
        EXPECT_EQ(bar.value(), c.total);
        EXPECT_EQ(Label(run_names::kLblPercent), "100 %");
        EXPECT_EQ(Label(run_names::kLblNotify).rfind(std::to_string(c.total) + " records,    Elapsed: ", 0), 0u);
        EXPECT_EQ(Memo().back(), Label(run_names::kLblNotify));
        EXPECT_EQ(Label(run_names::kLblMessage), "");
    }
}

TEST_F(RunPageOutputer, TheEndLineAndMessageTellWhatWentWrong) {
    struct Case {
        std::string lastError;
        std::string stopReason;
        int errors;
        std::string badFile;
        int lost;
        std::string lineEnd;
        std::string message;
    };
    // Rejected rows add "N rows can not convert." to the end line and a bad-file note to the
    // message; the stop reason follows that note, lost records add a sentence of their own, and a
    // last error with no rejects and no stop reason shows only "Error, please see log.".
    const Case cases[] = {
        {"", "", 0, "", 0, ".    ", ""},
        {"", "Stopped by user.", 0, "", 0, ".    ", "Stopped by user."},
        {"bad date", "Errors exceed 0.", 2, "/b/orders.bad", 0, ".    2 rows can not convert.",
         "2 rows rejected, see /b/orders.bad.    Errors exceed 0."},
        {"bad date", "", 3, "/b/orders.bad", 1, ".    3 rows can not convert.",
         "3 rows rejected, see /b/orders.bad. 1 of them could not be saved to the bad file."},
        {"the commit failed", "", 0, "", 0, ".    ", "Error, please see log."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // With 3 of 5 rows succeeded, every case expects the percent label at 3 * 100 / 5 = 60 %.
        status.TotalRows = 5;
        status.Start();
        status.Succeeded = 3;
        status.ErrorCount = c.errors;
        status.LastError = c.lastError;
        status.StopReason = c.stopReason;
        status.BadFile = c.badFile;
        status.LostRecords = c.lost;
        status.Finish();
        RunPosted();
        const std::string line = Label(run_names::kLblNotify);
        // Start and Finish run back to back, so the elapsed time is expected to read zero.
        EXPECT_EQ(line.rfind("3 records,    Elapsed: 00:00:00", 0), 0u) << line;
        EXPECT_EQ(line.substr(line.size() - c.lineEnd.size()), c.lineEnd) << line;
        EXPECT_EQ(Label(run_names::kLblMessage), c.message);
        EXPECT_EQ(Label(run_names::kLblPercent), "60 %");
    }
}

// Output writes to the log file as soon as it is called, while AddLine only reaches the memo; both
// go to the memo through the queue, in call order.
TEST_F(RunPageOutputer, LinesGoToTheLogFileAtOnceAndToTheMemoInOrder) {
    test::TempFolder folder;
    const std::string log = folder.File("run.log");
    outputer.SetLogFile(log);
    outputer.Output("Converting...");
    outputer.AddLine("Stopped");
    outputer.Output("End Convert");
    const std::string written = ReadFile(log);
    EXPECT_NE(written.find("Converting..."), std::string::npos) << written;
    EXPECT_NE(written.find("End Convert"), std::string::npos) << written;
    EXPECT_EQ(written.find("Stopped"), std::string::npos) << "a page's own line is not logged";
    EXPECT_TRUE(Memo().empty()) << "nothing shows before the window thread runs it";
    RunPosted();
    EXPECT_EQ(Memo(), (Strings{"Converting...", "Stopped", "End Convert"}));
}

// A wizard on a source of 20,000 rows, walked to its summary page.
class RunPage : public testing::Test {
protected:
    static constexpr int kRows = 20000;

    // The source table holds IDs 1 to 20,000, the target table is empty with matching columns, and
    // two Next clicks from the first page must land on the summary page.
    RunPage() {
        Fixture source;
        source.AddTable("dbo", "Big").Columns("ID int not null, Note nvarchar(20)").Rows(kRows, [](int i) {
            return std::vector<FixtureValue>{i + 1, "note " + std::to_string(i + 1)};
        });
        bed.source.Load(source);
        Fixture target;
        target.AddTable("DB2INST1", "BIG").Columns("ID INTEGER NOT NULL, NOTE VARCHAR(20)");
        bed.target.Load(target);
        wizard = test::NewWizard(bed, "TableToTable");
        wizard->Host().show();
        ChooseAsUser(Child<QComboBox>(wizard->FirstPage(), source_names::kCbbSourceTable), "Big");
        Click(PageButton(wizard->FirstPage(), wizard_names::kBtnNext));
        Click(PageButton(wizard->DestinationPage(), wizard_names::kBtnNext));
        EXPECT_EQ(wizard->Host().CurrentPage(), static_cast<QWidget*>(&wizard->SummaryPage()));
        // The watcher sets offThread if a widget of the run page is changed off the window thread;
        // each run test expects it to stay false.
        test::WatchTheRunPageThread(wizard->ConvertPage(), offThread);
    }

    TConvertSessionExecuteController& Execute() const { return wizard->Configuration().Execute(); }
    QPushButton& RunButton(const char* name) const { return PageButton(wizard->ConvertPage(), name); }
    void StartRun() { Click(PageButton(wizard->SummaryPage(), wizard_names::kBtnNext)); }
    // The run counts as ended only when both the controller and the page report they are no longer
    // running.
    bool RunEnded() const { return !Execute().Running() && !wizard->ConvertPage().Running(); }
    Strings Memo() const { return test::OutputLines(wizard->ConvertPage()); }
    int Count(const std::string& line) const {
        const Strings lines = Memo();
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    int ReportedTotal() const { return test::ReportedTotal(Memo()); }
    test::WindowTestBed bed;
    std::unique_ptr<TConvertWizard> wizard;
    std::atomic<bool> offThread = false;
};

// A 5 ms timer counts its ticks; more than two ticks while WaitUntil waits show the window
// thread's event loop kept running while the rows were written on the run's thread.
TEST_F(RunPage, ARunConvertsEveryRowWhileTheWindowThreadStaysLive) {
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(5);
    StartRun();
    EXPECT_TRUE(wizard->ConvertPage().Running());
    EXPECT_EQ(wizard->Host().windowTitle(), "Convert");
    ASSERT_TRUE(WaitUntil([&] { return RunEnded(); }));
    EXPECT_GT(ticks, 2) << "the timer kept ticking during the run";
    EXPECT_EQ(bed.target.RowCount("DB2INST1", "BIG"), kRows);
    EXPECT_EQ(ReportedTotal(), kRows);
    EXPECT_EQ(Memo().front(), "Converting...");
    EXPECT_EQ(Child<QLabel>(wizard->ConvertPage(), run_names::kLblPercent).text(), "100 %");
    EXPECT_EQ(Child<QProgressBar>(wizard->ConvertPage(), run_names::kPbConvert).value(), kRows);
    EXPECT_EQ(Execute().Executor().Outcome(), ExitStatus::Success);
    // Once the run is done, Back, Close and View are enabled and Stop is disabled.
    for (const char* name : {wizard_names::kBtnBack, run_names::kBtnClose, run_names::kBtnView}) {
        EXPECT_TRUE(RunButton(name).isEnabled()) << name;
    }
    EXPECT_FALSE(RunButton(run_names::kBtnStop).isEnabled());
    EXPECT_FALSE(offThread) << "a widget was changed from the run's thread";
    EXPECT_TRUE(bed.services.errors.empty());
}

TEST_F(RunPage, StopAtAHeldWriteKeepsTheCommittedRowsAndEndsPartly) {
    // The gate counts insert statements, each of one or of many records as
    // the write mode chooses (1000 a statement here): the run is held after
    // at least 4 of them.
    const std::shared_ptr<test::WriteGate> gate = bed.target.PauseAtWrite(5);
    StartRun();
    ASSERT_TRUE(WaitUntil([&] { return gate->Arrived(); }));
    // While the run is held, every button that could leave or change the page is disabled.
    for (const char* name :
         {wizard_names::kBtnBack, run_names::kBtnClose, run_names::kBtnView, run_names::kBtnSaveConfig}) {
        EXPECT_FALSE(RunButton(name).isEnabled()) << name;
    }
    // A close request during the run is ignored, as the disabled Close.
    QTest::keyClick(&wizard->Host(), Qt::Key_Escape);
    EXPECT_TRUE(wizard->Host().isVisible());
    EXPECT_TRUE(Execute().Running());

    // Stop renames the application, so the name is saved here and put back right after the check,
    // leaving it unchanged for the tests that follow.
    const QString applicationName = QCoreApplication::applicationName();
    Click(RunButton(run_names::kBtnStop));
    EXPECT_TRUE(RunButton(run_names::kBtnClose).isEnabled()) << "Close is enabled at once after Stop";
    EXPECT_EQ(QCoreApplication::applicationName(), "TabvaneConvert Stop");
    QCoreApplication::setApplicationName(applicationName);
    // The gate is released only after Stop, so the held write finishes and the run then sees the
    // stop request.
    gate->Release();
    ASSERT_TRUE(WaitUntil([&] { return RunEnded(); }));

    // The reported total must be at least the 4 records of the first held statement and less than
    // all rows, and the target must hold exactly that many.
    const int reported = ReportedTotal();
    EXPECT_GE(reported, 4);
    EXPECT_LT(reported, kRows);
    EXPECT_EQ(bed.target.RowCount("DB2INST1", "BIG"), reported) << "the rows before Stop stay committed";
    EXPECT_EQ(Execute().Executor().Outcome(), ExitStatus::Partly);
    EXPECT_EQ(Count("Stopped"), 2) << testing::PrintToString(Memo());
    // What was left in the destination, instead of an error to look up.
    const std::string stopped =
        "Stopped: " + std::to_string(reported) + " records converted, " + std::to_string(reported) + " committed.";
    // Lets the window thread run the calls the run posted, so the message label shows its final
    // text before it is read.
    test::ProcessEvents();
    EXPECT_EQ(Child<QLabel>(wizard->ConvertPage(), run_names::kLblMessage).text().toStdString(), stopped);
    EXPECT_EQ(Count(stopped), 1) << testing::PrintToString(Memo());
    EXPECT_TRUE(bed.services.errors.empty()) << bed.services.errors.front();
    const Strings log = bed.target.LogLines();
    // Searches the target's log from the end for the last commit, rollback or insert; it must be a
    // commit, so no write after Stop was left uncommitted or undone.
    const auto lastWrite = std::find_if(log.rbegin(), log.rend(), [](const std::string& line) {
        return line == "commit" || line.rfind("rollback", 0) == 0 || line.rfind("insert", 0) == 0;
    });
    ASSERT_NE(lastWrite, log.rend());
    EXPECT_EQ(*lastWrite, "commit");
    EXPECT_TRUE(RunButton(run_names::kBtnClose).isEnabled());
    EXPECT_FALSE(RunButton(run_names::kBtnStop).isEnabled());
    EXPECT_FALSE(offThread);
}

TEST_F(RunPage, QuittingDuringARunStopsItAndWaitsForItsThread) {
    // The run is held at its third statement, so the wizard is destroyed while its run's thread is
    // blocked in a write.
    const std::shared_ptr<test::WriteGate> gate = bed.target.PauseAtWrite(3);
    StartRun();
    ASSERT_TRUE(WaitUntil([&] { return gate->Arrived(); }));
    // The held write would keep the run's thread from ending, and reset below waits for that
    // thread, so another thread releases the gate 200 ms later.
    std::thread releaser([gate] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        gate->Release();
    });
    wizard.reset();  // returns only once the run's thread has ended
    releaser.join();
    test::ProcessEvents();  // calls the run posted before it ended are dropped
    const std::int64_t rows = bed.target.RowCount("DB2INST1", "BIG");
    // Some rows were written before the hold, but the quit stopped the run before all 20,000.
    EXPECT_GE(rows, 2);
    EXPECT_LT(rows, kRows);
}

TEST_F(RunPage, ALostConnectionThatCannotBeReopenedRunsNothing) {
    // The open connections are dropped and every new connect fails, so the run cannot reopen its
    // target.
    bed.target.DropConnections();
    bed.target.FailConnect("the server is down");
    StartRun();
    EXPECT_FALSE(Execute().Running());
    EXPECT_FALSE(wizard->ConvertPage().Running());
    EXPECT_FALSE(RunButton(run_names::kBtnStop).isEnabled());
    EXPECT_TRUE(RunButton(run_names::kBtnClose).isEnabled());
    test::ProcessEvents();
    // The connect failure reaches the user as exactly one error that carries the server's message.
    ASSERT_EQ(bed.services.errors.size(), 1u);
    EXPECT_NE(bed.services.errors[0].find("the server is down"), std::string::npos) << bed.services.errors[0];
    // The connect fault is cleared before the target's row count is read; nothing was written.
    bed.target.ClearFaults();
    EXPECT_EQ(bed.target.RowCount("DB2INST1", "BIG"), 0);
}

TEST_F(RunPage, ViewShowsTheDestinationRowsInAModalSqlWindow) {
    StartRun();
    ASSERT_TRUE(WaitUntil([&] { return RunEnded(); }));
    std::string title;
    // The handler catches the modal SQL window when it opens and records its title, which must
    // name a select on the destination table BIG.
    bed.services.OnModal("TSqlFormModal", [&](QDialog& window) { title = window.windowTitle().toStdString(); });
    Click(RunButton(run_names::kBtnView));
    EXPECT_NE(title.find("select * from"), std::string::npos) << title;
    EXPECT_NE(title.find("BIG"), std::string::npos) << title;
}

}  // namespace
}  // namespace tabvane
