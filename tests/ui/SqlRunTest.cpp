// The steps of an SQL window's run, without widgets, on the emulators:
// which path a text takes, what the status and the information pane say,
// progress of long scripts, failures, substitution and macro prompts.
#include "db/DBObjectFactory.h"
#include "platform/Clock.h"
#include "platform/Text.h"
#include "ui/support/WindowTestBed.h"
#include "uilogic/SqlRun.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tabvane {
namespace {

using Path = TSqlRun::Path;

// The view of a run, as the test sees it: the pane's lines, its colour,
// which of pane and rows shows, the status, every text the pane was set
// to, the prompts asked and the answers given.
class RecordingRunView : public SqlRunView {
public:
    // The pane is reset to this one line, so each progress text such as "Executing... 1000
    // Affected" replaces the one before, while paneTexts keeps them all in order.
    void SetPaneText(const std::string& text) override {
        paneTexts.push_back(text);
        pane = {text};
    }
    void AddPaneLine(const std::string& line) override { pane.push_back(line); }
    // An empty pane stays empty, since erasing at begin() of an empty vector is undefined.
    void DeleteFirstPaneLine() override {
        if (!pane.empty()) pane.erase(pane.begin());
    }
    void SetPaneRed(bool isRed) override { red = isRed; }
    void ShowPane() override { gridShown = false; }
    void ShowGrid() override { gridShown = true; }
    void SetStatus(const std::string& text) override { status = text; }
    // Counted so a test can check how often the run lets events through, e.g. 2 for a
    // 2500-statement script.
    void ProcessPendingEvents() override { ++pumps; }
    // A depth, not a flag: true, true, false leaves 1, so RunOn's check of 0 holds only when every
    // SetBusy(true) is matched by a SetBusy(false).
    void SetBusy(bool busy) override { busyDepth += busy ? 1 : -1; }
    // Answers are taken front first, one per prompt, so they must be queued in the order the
    // prompts come; an exhausted queue or a queued nullopt returns nullopt, which the run treats
    // as cancel. onAsk runs before the answer is taken, so a test can move the clock while the
    // prompt waits.
    std::optional<std::string> AskValue(const std::string& title, const std::string& prompt) override {
        prompts.push_back(title + ": " + prompt);
        if (onAsk) onAsk();
        if (answers.empty()) return std::nullopt;
        std::optional<std::string> answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::vector<std::string> pane;
    std::vector<std::string> paneTexts;
    bool red = false;
    bool gridShown = false;
    std::string status;
    int pumps = 0;
    int busyDepth = 0;
    std::vector<std::string> prompts;
    std::deque<std::optional<std::string>> answers;
    std::function<void()> onAsk;  // runs while a prompt waits
};

class SqlRun : public testing::Test {
protected:
    // The logs are cleared after connecting, so Statements() only holds what a test's run sends,
    // not the statements of the connection itself.
    SqlRun() {
        bed.ConnectBothSides();
        bed.source.ClearLog();
        bed.target.ClearLog();
    }

    // Runs text on a side; the clock stands still, so every duration is 0.
    void RunOn(bool source, const std::string& text) {
        // Every clock read returns the same SystemTime{}, so each duration is 0 and a status with
        // a count ends in exactly "0 second(s)".
        const ScopedClock still([] { return SystemTime{}; });
        run.SetObjectFactory(source ? bed.Source() : bed.Dest());
        run.Run(text);
        EXPECT_EQ(view.busyDepth, 0) << "the busy cursor is back";
        EXPECT_FALSE(run.Running());
    }

    // Counts statements that contain part, not occurrences: a statement holding "count(*)" twice
    // adds 1.
    static int Count(const std::vector<std::string>& statements, const std::string& part) {
        int count = 0;
        for (const std::string& statement : statements) count += ContainsText(statement, part) ? 1 : 0;
        return count;
    }

    test::WindowTestBed bed;
    RecordingRunView view;
    // Built on view, which must be declared before it because members are initialised in
    // declaration order.
    TSqlRun run{view};
};

// Milliseconds in, seconds out with the given separator: 1500 gives "1.5", 15 gives "0,015", and
// trailing zeros go, so 2000 gives "2".
TEST(SqlRunSeconds, GeneralNumberWithTheUsersDecimalSeparator) {
    EXPECT_EQ(SecondsText(1500, "."), "1.5");
    EXPECT_EQ(SecondsText(15, ","), "0,015");
    EXPECT_EQ(SecondsText(2000, "."), "2");
    EXPECT_EQ(SecondsText(0, ","), "0");
    EXPECT_EQ(SecondsText(123456, "."), "123.456");
}

struct PathCase {
    const char* name;
    bool source;
    std::string text;
    Path path;
    bool grid;
    std::string status;
    bool counted;  // a count statement reached the server
};

TEST_F(SqlRun, TheTextChoosesThePathAndTheStatusSaysWhatItCan) {
    const std::vector<PathCase> cases = {
        {"select with count", true, "select * from Orders", Path::Query, true, "3 record(s)  0 second(s)", true},
        {"a trailing separator", true, "select * from Orders;", Path::Query, true, "3 record(s)  0 second(s)", true},
        {"blanks and line breaks first", true, "  \r\n\n\t select ID from Orders where ID > 1", Path::Query, true,
         "2 record(s)  0 second(s)", true},
        {"pivot", true, "select ID from Orders where Customer <> ' pivot'", Path::Query, true, "0 second(s)", false},
        {"pragma", false, "pragma table_info(ORDERS)", Path::Query, false, "", false},
        {"with", true, "with x as (select 1 as a) select a from x", Path::Script, false, "", false},
        {"a script ending in rows", false, "insert into OLD_ORDERS values (7, 'n');\nselect * from OLD_ORDERS",
         Path::Script, true, "2 record(s)  0 second(s)", true},
        {"upper case", true, "SELECT * FROM Orders WHERE ID = 2", Path::Query, true, "1 record(s)  0 second(s)", true},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Both logs are cleared for each case so the count check sees only that case's statements.
        bed.source.ClearLog();
        bed.target.ClearLog();
        RunOn(c.source, c.text);
        EXPECT_EQ(run.LastPath(), c.path);
        EXPECT_EQ(view.gridShown, c.grid);
        EXPECT_EQ(run.Rows().Active(), c.grid);
        EXPECT_EQ(view.status, c.status);
        const auto statements = c.source ? bed.source.Statements() : bed.target.Statements();
        EXPECT_EQ(Count(statements, "count(*)") > 0, c.counted);
        EXPECT_EQ(view.paneTexts.front(), "Executing...");
    }
}

// The pane holds three lines here: the failure text naming the statement, the affected total of 0,
// and the time line, which keeps its trailing blank.
TEST_F(SqlRun, AFailingQueryShowsItsMessageInRedWithTheTotals) {
    RunOn(false, "pragma table_info(ORDERS)");
    ASSERT_EQ(view.pane.size(), 3u);
    EXPECT_NE(view.pane[0].find("pragma"), std::string::npos) << view.pane[0];
    EXPECT_EQ(view.pane[1], "0 Affected");
    EXPECT_EQ(view.pane[2], "0 seconds. ");
    EXPECT_TRUE(view.red);
    EXPECT_FALSE(view.gridShown);
}

// The emulator reports options.versionNumber; with this value the rows are shown, but no count(*)
// is sent and the status holds only the time.
TEST_F(SqlRun, ADb2OfVersionSixIsNeverCounted) {
    test::EmulatorOptions options = test::Db2Emulator::DefaultOptions();
    options.versionNumber = "6010000";
    test::Db2Emulator version6(options);
    version6.Register();
    test::Fixture fixture;
    fixture.AddTable("DB2INST1", "T").Columns("ID INTEGER").Row({1}).Row({2});
    version6.Load(fixture);
    TDBObjectFactory db2("DB2");
    version6.Configure(db2.GetConnection());
    db2.GetConnection().Open();
    // The run is driven by hand here because it uses its own DB2 factory, not one of the bed's two
    // sides.
    const ScopedClock still([] { return SystemTime{}; });
    run.SetObjectFactory(db2);
    run.Run("select * from T");
    EXPECT_TRUE(view.gridShown);
    EXPECT_EQ(view.status, "0 second(s)");
    EXPECT_EQ(Count(version6.Statements(), "count(*)"), 0);
}

TEST_F(SqlRun, AFailingCountShowsTheRowsWithoutACount) {
    // The count fails but the query does not: the rows still show, the status drops the record
    // count, and the pane is not turned red.
    bed.source.FailCountStatements();
    RunOn(true, "select * from Orders");
    EXPECT_TRUE(view.gridShown);
    EXPECT_EQ(view.status, "0 second(s)");
    EXPECT_TRUE(run.Rows().Active());
    EXPECT_EQ(run.Rows().AsText(1), "Alice");
    EXPECT_FALSE(view.red);
}

// Progress comes at each full thousand: 1000 and 2000 each reset the pane and pump events once, so
// pumps is 2; 2500 is not a multiple, so it only appears in the total. The table held one row
// before, hence 2501.
TEST_F(SqlRun, AScriptReportsProgressAtEveryThousandAndTheTotalAtTheEnd) {
    std::string script;
    for (int i = 1; i <= 2500; ++i) script += "insert into OLD_ORDERS values (" + std::to_string(i + 1) + ", 'n');\n";
    RunOn(false, script);
    EXPECT_EQ(run.LastPath(), Path::Script);
    EXPECT_EQ(view.paneTexts, (std::vector<std::string>{"Executing...", "Executing... 1000 Affected",
                                                         "Executing... 2000 Affected"}));
    EXPECT_EQ(view.pumps, 2);
    EXPECT_EQ(view.pane, (std::vector<std::string>{"2500 Affected", "0 seconds. "}));
    EXPECT_EQ(run.AffectedTotal(), 2500);
    EXPECT_FALSE(view.red);
    EXPECT_EQ(bed.target.RowCount("DB2INST1", "OLD_ORDERS"), 2501);
}

// The first insert is kept, the second fails and the third is never sent. The pane lists the
// failed statement's number and text without its separator, the server message, a blank line, the
// affected total of the ones before it (1) and the time.
TEST_F(SqlRun, AFailingStatementStopsTheScriptAfterTheOnesBeforeIt) {
    RunOn(false,
          "insert into OLD_ORDERS values (2, 'first');\n"
          "insert into NO_SUCH_TABLE values (3);\n"
          "insert into OLD_ORDERS values (4, 'third');");
    ASSERT_EQ(view.pane.size(), 5u);
    EXPECT_EQ(view.pane[0], "Statement 2 failed: insert into NO_SUCH_TABLE values (3)");
    EXPECT_NE(view.pane[1].find("NO_SUCH_TABLE"), std::string::npos) << view.pane[1];
    EXPECT_EQ(view.pane[2], "");
    EXPECT_EQ(view.pane[3], "1 Affected");
    EXPECT_EQ(view.pane[4], "0 seconds. ");
    EXPECT_TRUE(view.red);
    // Two rows: the one the table held before and ID 2 from the first statement; ordered by ID,
    // the new row is second.
    const MetadataTable rows = bed.target.Query("select ID from OLD_ORDERS order by ID");
    ASSERT_EQ(rows.rows.size(), 2u);
    EXPECT_EQ(rows.rows[1][0], "2");
}

TEST_F(SqlRun, DefinesAreSubstitutedAndNeverSent) {
    // One DEFINE line sets two names separated by blanks; &&name is replaced without a prompt, and
    // the DEFINE line itself never reaches the server.
    RunOn(true, "DEFINE tbl = Orders  low=1\nselect ID from &&tbl where ID > &&low");
    EXPECT_EQ(run.LastPath(), Path::Query);
    EXPECT_EQ(view.status, "2 record(s)  0 second(s)");
    // Two statements carry the substituted text: the query and the count sent for it.
    EXPECT_EQ(Count(bed.source.Statements(), "select ID from Orders where ID > 1"), 2) << "the query and its count";
    EXPECT_EQ(Count(bed.source.Statements(), "DEFINE"), 0);
    EXPECT_TRUE(view.prompts.empty());
}

TEST_F(SqlRun, MacrosAreAskedInOrderAndReachTheQuery) {
    // The answers 1 and 3 turn the query into ID > 1 and ID < 3, so only the row with ID 2 comes
    // back.
    view.answers = {"1", "3"};
    RunOn(true, "select ID from Orders where ID > &low and ID < &high");
    EXPECT_EQ(view.prompts, (std::vector<std::string>{"Set Value: Enter value for \"low\"",
                                                      "Set Value: Enter value for \"high\""}));
    EXPECT_EQ(view.status, "1 record(s)  0 second(s)");
    EXPECT_EQ(run.Rows().AsText(0), "2");
}

TEST_F(SqlRun, MacrosReachTheScript) {
    // The answer is inserted as typed, quotes included, so it is the SQL literal that supplies the
    // value macro.
    view.answers = {"'macro'"};
    RunOn(false, "insert into OLD_ORDERS values (5, &note)");
    EXPECT_EQ(view.pane, (std::vector<std::string>{"1 Affected", "0 seconds. "}));
    EXPECT_EQ(bed.target.Query("select NOTE from OLD_ORDERS where ID = 5").rows.at(0)[0], "macro");
}

TEST_F(SqlRun, CancelOnAMacroPromptRunsNothing) {
    // Every macro is asked before anything is sent: the first prompt is answered, the second
    // cancelled, and neither insert runs.
    view.answers = {"1", std::nullopt};
    RunOn(false, "insert into OLD_ORDERS values (&id, 'x'); insert into OLD_ORDERS values (&other, 'y')");
    EXPECT_EQ(view.prompts.size(), 2u);
    EXPECT_EQ(Count(bed.target.Statements(), "insert"), 0);
    EXPECT_EQ(bed.target.RowCount("DB2INST1", "OLD_ORDERS"), 1);
    EXPECT_EQ(view.pane, std::vector<std::string>{TSqlRun::kCancelledText});
    EXPECT_EQ(run.LastPath(), Path::Cancelled);
}

TEST_F(SqlRun, TheTimeAPromptWaitsIsNotTheStatementsTime) {
    std::int64_t now = 0;
    // This clock moves only when onAsk adds a minute while the prompt waits.
    const ScopedClock clock([&now] { return SystemTime{} + std::chrono::milliseconds(now); });
    view.answers = {"'slow'"};
    view.onAsk = [&now] { now += 60000; };  // the user answers after a minute
    // RunOn is not used, since its still clock would replace the moving one installed above.
    run.SetObjectFactory(bed.Dest());
    run.Run("insert into OLD_ORDERS values (5, &note)");
    EXPECT_EQ(view.pane, (std::vector<std::string>{"1 Affected", "0 seconds. "}));
    // Elapsed stays 0 although a minute passed during the prompt, so timing starts only after the
    // prompts are answered.
    EXPECT_EQ(run.Elapsed(), 0);
}

TEST_F(SqlRun, AnotherRunClosesTheRowsOfTheLastOne) {
    RunOn(true, "select * from Orders");
    ASSERT_TRUE(run.Rows().Active());
    // A statement without rows closes the rows held from the previous select and switches back to
    // the pane.
    RunOn(true, "update Orders set Amount = Amount where ID = 1");
    EXPECT_FALSE(run.Rows().Active());
    EXPECT_FALSE(view.gridShown);
    EXPECT_EQ(view.pane, (std::vector<std::string>{"1 Affected", "0 seconds. "}));
}

}  // namespace
}  // namespace tabvane
