// The write modes side by side on the emulators: every scenario of a load
// (rejected rows anywhere in a batch, the error limit reached inside one,
// a part of the rows, Replace, a stop) ends with the same destination
// rows, bad file, log lines and counts as one record at a time; and a unit
// of work lost in the middle of a batch ends the item, counting the
// records the batch held.
#include "e2e/SessionRun.h"
#include "log/Logger.h"
#include "platform/Files.h"
#include "support/TestHelpers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace tabvane {
namespace {

using test::Fixture;
using test::FixtureValue;
using test::Lines;
using test::RowsOf;
using testing::Contains;
using testing::HasSubstr;

constexpr int kRows = 2500;
const Lines kModes = {"one_by_one", "values_array", "batch_operate", "auto"};

// dbo.Clean: IDs 1..2500 with short names; dbo.Long the same with names
// too long for the destination at 1, 100, 777, 1000, 1001 and 2500.
Fixture Source() {
    Fixture fixture;
    const auto rows = [](bool someTooLong) {
        return [someTooLong](int i) {
            const bool tooLong = someTooLong && (i == 1 || i == 100 || i == 777 || i == 1000 || i == 1001 || i == kRows);
            return std::vector<FixtureValue>{i, tooLong ? "name much too long" : "n" + std::to_string(i)};
        };
    };
    fixture.AddTable("dbo", "Clean").Columns("ID int not null, Name nvarchar(30)").Rows(kRows, rows(false));
    fixture.AddTable("dbo", "Long").Columns("ID int not null, Name nvarchar(30)").Rows(kRows, rows(true));
    return fixture;
}

Fixture Target() {
    Fixture fixture;
    fixture.AddTable("DB2INST1", "DST").Columns("ID INTEGER NOT NULL, NAME VARCHAR(8)").PrimaryKey("ID");
    return fixture;
}

// What a run left and said.
struct Outcome {
    ExitStatus status = ExitStatus::Failed;
    std::vector<Lines> rows;
    std::string badFile;
    Lines log;        // the run's log, times aside
    Lines globalLog;  // the program's log, without the line naming the write mode
    int batchWrites = 0;  // executions of several rows: multi-row inserts and sets of arrays
};

struct Scenario {
    const char* name;
    const char* table;
    const char* loadType;
    std::vector<int> existingIds;  // rows already in DST: their inserts fail as duplicate keys
    int errorsToAllow = 0;
    int partRows = 0;  // a part of the rows: partRows after skipping skipRows
    int skipRows = 0;
    int stopAtRecord = 0;
};

class WriteModeRunTest : public test::SessionRunFixture {
protected:
    WriteModeRunTest() : SessionRunFixture(Source(), Target()) {}

    std::string BadFile(const std::string& table) const {
        return sides_.home.Documents() + "/Tabvane/" + LowerCase(table) + "_bad.csv";
    }

    Outcome RunScenario(const Scenario& scenario, const std::string& mode) {
        UseWriteMode(mode);
        sides_.target.Execute("delete from DB2INST1.DST");
        for (int id : scenario.existingIds) {
            sides_.target.Execute("insert into DB2INST1.DST values (" + std::to_string(id) + ", 'old')");
        }
        auto session = TableToTable(scenario.table, "DST", scenario.loadType, {"ID", "NAME"});
        session->Misc().ErrorsToAllow = scenario.errorsToAllow;
        if (scenario.partRows > 0) {
            session->RowsSelect().LoadRowsType = "Part";
            session->RowsSelect().LoadRows = scenario.partRows;
            session->RowsSelect().SkipRows = scenario.skipRows;
        }
        test::RecordingAppender global;
        GetGlobalLogger().AddAppender(global);
        int records = 0;
        Outcome outcome;
        outcome.status = Run(*session, std::string(scenario.name) + "-" + mode + ".uld", [&](TSessionExecutor& executor) {
            if (scenario.stopAtRecord == 0) return;
            SetMessagePump([&records, &executor, &scenario] {
                if (++records == scenario.stopAtRecord) executor.Stop();
            });
        });
        GetGlobalLogger().RemoveAppender(global);
        outcome.rows = RowsOf(sides_.target, "DB2INST1", "DST");
        for (const test::LogEntry& entry : sides_.target.Log()) {
            if (entry.arraySet > 0 || entry.text.find("),(") != std::string::npos) ++outcome.batchWrites;
        }
        const std::string badFile = BadFile(scenario.table);
        if (FileExists(badFile)) {
            outcome.badFile = test::ReadAll(badFile);
            std::filesystem::remove(badFile);
        }
        for (const std::string& line : logLines_) {
            const std::size_t elapsed = line.find("Elapsed: ");  // times aside
            outcome.log.push_back(elapsed == std::string::npos ? line : line.substr(0, elapsed + 7));
        }
        for (const std::string& line : global.lines) {
            if (line.find("Write mode: ") == std::string::npos) outcome.globalLog.push_back(line);
        }
        return outcome;
    }
};

// The rows whose inserts fail: the first and last of the load, of batches
// of 100 (100, 101) and of 1000 (1000, 1001), and others in between.
const std::vector<int> kClashes = {1, 5, 100, 101, 640, 1000, 1001, 1999, 2000, 2001, 2500};

TEST_F(WriteModeRunTest, EveryScenarioEndsAsOneRecordAtATimeInEveryMode) {
    const Scenario scenarios[] = {
        {"clean", "Clean", "Append", {}},
        {"duplicates", "Clean", "Append", kClashes},
        {"too-long", "Long", "Append", {}},
        {"limit-in-batch", "Clean", "Append", kClashes, 4},
        {"limit-at-first-of-batch", "Long", "Append", {}, 3},
        {"part", "Long", "Append", {5, 640}, 0, 1200, 50},
        {"replace", "Long", "Replace", {3, 4}},
        {"stop", "Clean", "Append", kClashes, 0, 0, 0, 1234},
    };
    for (const Scenario& scenario : scenarios) {
        const Outcome expected = RunScenario(scenario, "one_by_one");
        for (const std::string& mode : kModes) {
            const Outcome outcome = mode == "one_by_one" ? expected : RunScenario(scenario, mode);
            const std::string where = std::string(scenario.name) + " in " + mode;
            EXPECT_EQ(outcome.status, expected.status) << where;
            EXPECT_EQ(outcome.rows, expected.rows) << where;
            EXPECT_EQ(outcome.badFile, expected.badFile) << where;
            EXPECT_EQ(outcome.log, expected.log) << where;
            EXPECT_EQ(outcome.globalLog, expected.globalLog) << where;
            if (mode == "one_by_one") {
                EXPECT_EQ(outcome.batchWrites, 0) << where;
            } else {
                EXPECT_GT(outcome.batchWrites, 0) << where << ": the mode wrote batches";
            }
        }
    }
}

// What one record at a time does in these scenarios, so that the
// comparison above compares what matters.
TEST_F(WriteModeRunTest, OneRecordAtATimeRejectsExactlyTheClashingRows) {
    const Outcome duplicates = RunScenario({"duplicates", "Clean", "Append", kClashes}, "one_by_one");
    EXPECT_EQ(duplicates.status, ExitStatus::Partly);
    EXPECT_EQ(duplicates.rows.size(), static_cast<std::size_t>(kRows));
    EXPECT_THAT(duplicates.log, Contains(std::to_string(kRows - static_cast<int>(kClashes.size())) +
                                         " records    Elapsed"));
    EXPECT_EQ(duplicates.badFile, "\xEF\xBB\xBF\"1\",\"n1\"\r\n\"5\",\"n5\"\r\n\"100\",\"n100\"\r\n\"101\",\"n101\"\r\n"
                                  "\"640\",\"n640\"\r\n\"1000\",\"n1000\"\r\n\"1001\",\"n1001\"\r\n\"1999\",\"n1999\"\r\n"
                                  "\"2000\",\"n2000\"\r\n\"2001\",\"n2001\"\r\n\"2500\",\"n2500\"\r\n");

    // The fifth failure (row 640) exceeds four allowed errors: nothing after it is written.
    const Outcome limit = RunScenario({"limit-in-batch", "Clean", "Append", kClashes, 4}, "one_by_one");
    EXPECT_EQ(limit.rows.size(), kClashes.size() + 640 - 5);
    EXPECT_EQ(limit.rows.back(), (Lines{"639", "n639"}));
    EXPECT_THAT(limit.log, Contains(HasSubstr("Maxinum error count (4) exceeded.")));

    const Outcome stop = RunScenario({"stop", "Clean", "Append", kClashes, 0, 0, 0, 1234}, "one_by_one");
    EXPECT_EQ(stop.rows.size(), kClashes.size() + 1234 - 7);
    EXPECT_EQ(stop.rows.back(), (Lines{"1234", "n1234"}));
}

TEST_F(WriteModeRunTest, TheLogSaysWhichModeRan) {
    const struct {
        const char* configured;
        const char* loadType;
        const char* line;
    } cases[] = {
        {"auto", "Append", "Write mode: values_array (auto)"},
        {"auto", "Update", "Write mode: one_by_one (auto: the load type does not insert)"},
        {"batch_operate", "Upsert", "Write mode: batch_operate"},
        {"one_by_one", "Append", "Write mode: one_by_one"},
        {"loader", "Append", "Write mode: one_by_one (\"loader\" is not a write mode that is built)"},
    };
    for (const auto& c : cases) {
        UseWriteMode(c.configured);
        sides_.target.Execute("delete from DB2INST1.DST");
        auto session = TableToTable("Clean", "DST", c.loadType, {"ID", "NAME"});
        test::RecordingAppender global;
        GetGlobalLogger().AddAppender(global);
        Run(*session, std::string("mode-") + c.configured + ".uld");
        GetGlobalLogger().RemoveAppender(global);
        EXPECT_TRUE(global.Has(std::string("[debug]\t") + c.line)) << c.configured << " " << c.loadType << "\n"
                                                                 << testing::PrintToString(global.lines);
    }
}

// A unit of work lost in the middle of a batch: the item fails, what was
// committed stays, and the records since the last commit are counted as
// lost with the records the batch held.
TEST_F(WriteModeRunTest, ALostUnitOfWorkInTheMiddleOfABatchFailsTheItem) {
    const struct {
        const char* mode;
        int write;  // the write that fails: a statement of 100 rows, a set of an array of 1000
        int lost;
    } cases[] = {
        {"one_by_one", 1500, 499},
        {"values_array", 15, 499},     // rows 1401..1500, the statement the 1500th record filled
        {"batch_operate", 1500, 999},  // set 500 of the array of rows 1001..2000
    };
    for (bool connection : {false, true}) {
        for (const auto& c : cases) {
            const std::string where = std::string(c.mode) + (connection ? " connection" : " transaction");
            UseWriteMode(c.mode);
            sides_.target.Execute("delete from DB2INST1.DST");
            sides_.target.ClearFaults();
            Connection& db2 = sides_.destFactory.GetConnection();
            db2.Close();
            db2.Open();
            if (connection) {
                sides_.target.LoseConnectionAtWrite(c.write);
            } else {
                sides_.target.LoseTransactionAtWrite(c.write);
            }
            auto session = TableToTable("Clean", "DST", "Append", {"ID", "NAME"});
            EXPECT_EQ(Run(*session, "lost.uld"), ExitStatus::Failed) << where;
            EXPECT_EQ(sides_.target.RowCount("DB2INST1", "DST"), 1000) << where;
            const std::string how = connection ? "The connection to the database was lost"
                                               : "The database rolled back the transaction";
            EXPECT_THAT(logLines_, Contains(HasSubstr(how + ": the " + std::to_string(c.lost) +
                                                      " records written since the last commit are lost, so the "
                                                      "item ends here.")))
                << where << "\n"
                << testing::PrintToString(logLines_);
            EXPECT_THAT(logLines_, Contains("1000 records of this item were committed before it failed and remain in "
                                            "the destination."))
                << where;
        }
    }
}

}  // namespace
}  // namespace tabvane
