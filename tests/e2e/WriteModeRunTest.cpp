// The write modes side by side on the emulators: every scenario of a load
// (rejected rows anywhere in a batch, the error limit reached inside one,
// a part of the rows, Replace, a stop, a last batch of one record, nothing
// to load) ends with the same destination
// rows, bad file, log lines and counts as one record at a time; and a unit
// of work lost in the middle of a batch ends the item, counting every
// record the batch held.
#include "dialects/db2/DB2DBHelper.h"
#include "e2e/WriteModeScenarios.h"
#include "engine/ValuesArrayExecutor.h"

#include "support/ScopedSetting.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace tabvane {
namespace {

using test::Fixture;
using test::kClashes;
using test::kRows;
using test::Outcome;
using test::Scenario;
using test::Lines;
using test::RowsOf;
using testing::Contains;
using testing::HasSubstr;

// Rows of DST (two columns) in one multi-row insert.
int RowsPerStatement() { return TValuesArrayExecutor::RowsFor(2, TDB2DBHelper().MostParameterMarkers(), 1000); }

Fixture Target() {
    Fixture fixture;
    fixture.AddTable("DB2INST1", "DST").Columns("ID INTEGER NOT NULL, NAME VARCHAR(8)").PrimaryKey("ID");
    return fixture;
}

class WriteModeRunTest : public test::WriteModeRunFixture {
protected:
    WriteModeRunTest() : WriteModeRunFixture(Target()) {}

    void ResetTarget(const std::vector<int>& existingIds) override {
        sides_.target.ClearFaults();
        Connection& db2 = sides_.destFactory.GetConnection();
        db2.Close();  // a new session after one the server may have ended
        db2.Open();
        sides_.target.Execute("delete from DB2INST1.DST");
        for (int id : existingIds) {
            sides_.target.Execute("insert into DB2INST1.DST values (" + std::to_string(id) + ", 'old')");
        }
    }
    // The write that carries the record, on a clean load: one_by_one writes
    // a statement per record and batch_operate counts as one write each set
    // of its arrays; values_array (and auto) writes RowsPerStatement records
    // a statement. Every mode commits after the same records.
    bool Plant(const test::PlantedFault& fault, const std::string& mode) override {
        using Kind = test::PlantedFault::Kind;
        if (fault.kind == Kind::None) return true;
        if (fault.kind == Kind::FailCommit) {
            sides_.target.FailCommit((fault.atRecord - 1) / test::kCommitInterval + 1);
            return true;
        }
        const bool rowsPerStatement = mode == "values_array" || mode == "auto";
        const int rows = RowsPerStatement();
        const int write = rowsPerStatement ? (fault.atRecord + rows - 1) / rows : fault.atRecord;
        if (fault.kind == Kind::LoseTransaction) sides_.target.LoseTransactionAtWrite(write);
        if (fault.kind == Kind::LoseConnection) sides_.target.LoseConnectionAtWrite(write);
        return true;
    }
    std::vector<Lines> TargetRows() override { return RowsOf(sides_.target, "DB2INST1", "DST"); }
    int BatchWrites() override {
        int writes = 0;
        for (const test::LogEntry& entry : sides_.target.Log()) {
            if (entry.arraySet > 0 || entry.text.find("),(") != std::string::npos) ++writes;
        }
        return writes;
    }
};

TEST_F(WriteModeRunTest, EveryScenarioEndsAsOneRecordAtATimeInEveryMode) { ExpectEveryScenarioAsOneRecordAtATime(); }

// What one record at a time does in these scenarios, so that the
// comparison above compares what matters.
TEST_F(WriteModeRunTest, OneRecordAtATimeRejectsExactlyTheClashingRows) {
    const Outcome duplicates = RunScenario({"duplicates", "Clean", "Append", kClashes}, "one_by_one");
    EXPECT_EQ(duplicates.status, ExitStatus::Partly);
    EXPECT_EQ(duplicates.rows.size(), static_cast<std::size_t>(kRows));
    EXPECT_THAT(duplicates.log, Contains(std::to_string(kRows - static_cast<int>(kClashes.size())) +
                                         " records    Elapsed"));
    // A NULL is an empty field without quotes, an empty text two quotes;
    // quotes are doubled and line breaks kept inside the quotes.
    EXPECT_EQ(duplicates.badFile, "\xEF\xBB\xBF\"1\",\"n1\"\r\n\"5\",\"say \"\"hi\"\"\"\r\n\"100\",\"a,b\"\r\n\"101\",\r\n"
                                  "\"640\",\r\n\"1000\",\"\"\r\n\"1001\",\"n1001\"\r\n\"1999\",\"two\r\nln\"\r\n"
                                  "\"2000\",\"\"\"\n,\r\"\"\"\r\n\"2001\",\"n2001\"\r\n\"2500\",\"Größe\"\r\n");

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

// A record that cannot be converted while the batch before it is being
// written behind the loop (with refused rows in it): the batch's refusals,
// the error limit they reach and the records held after it come out before
// the record's own failure, exactly as when each batch is written when it
// fills.
TEST_F(WriteModeRunTest, AFailureOfTheLoopWhileABatchIsWrittenBehindComesAfterThatBatch) {
    Fixture source;
    source.AddTable("dbo", "Mixed").Columns("ID nvarchar(10) not null, Name nvarchar(30)").Rows(kRows, [](int i) {
        const std::string id = i == 1500 || i == 2222 ? "x" + std::to_string(i) : std::to_string(i);
        return std::vector<test::FixtureValue>{id, "n" + std::to_string(i)};
    });
    sides_.source.Load(source);
    const std::vector<int> clashes = {5, 999, 1000, 1001, 1400};
    // Allowed errors: all; the limit crossed by a row refused in the batch
    // on its way (1000); by a row held after it (1001).
    for (const int errorsToAllow : {0, 2, 3}) {
        const Scenario scenario{"unconvertible", "Mixed", "Append", clashes, errorsToAllow};
        for (const std::string mode : {"values_array", "batch_operate"}) {
            const std::string where = mode + ", " + std::to_string(errorsToAllow) + " errors allowed";
            // Each run has a log file of its own.
            const std::string tag = "-" + std::to_string(errorsToAllow);
            const Outcome inTurn = [&] {
                test::ScopedSetting written(&AppSettings::writeBehind, false);
                return RunScenario(scenario, mode, tag + "-in-turn");
            }();
            const Outcome behind = RunScenario(scenario, mode, tag + "-behind");
            ExpectTheSameEnd(inTurn, behind, where);
            // The run failed where it should: the refusals first, then the record.
            const auto at = [&](const std::string& text) {
                return std::find_if(behind.log.begin(), behind.log.end(),
                                    [&](const std::string& line) { return line.find(text) != std::string::npos; });
            };
            if (errorsToAllow == 0) {
                ASSERT_NE(at("Set Value Error, at  Row 1500"), behind.log.end()) << where;
                EXPECT_LT(at("Write Data Error, at:  Row 1400"), at("Set Value Error, at  Row 1500")) << where;
                EXPECT_EQ(behind.counts.rejected, 7) << where;
            } else {
                EXPECT_EQ(at("Set Value Error"), behind.log.end()) << where;
                EXPECT_THAT(behind.log, Contains(HasSubstr("Maxinum error count"))) << where;
                EXPECT_EQ(behind.counts.read, errorsToAllow == 2 ? 1000 : 1001) << where;
            }
        }
    }
}

// A refused multi-row statement is written again in halves: one refused
// row in a statement of 1000 costs about two statements per halving (a
// refused half and the half the database takes) instead of 1000 one-row
// statements, and the rows and bad file are those of one record at a time.
TEST_F(WriteModeRunTest, ARefusedStatementIsWrittenAgainInHalves) {
    const struct {
        std::vector<int> clashes;
        int mostInserts;
    } cases[] = {
        {{250}, 3 + 2 * 11},  // statements of 1000, 1000, 500; row 250 found in some ten halvings
        {{1, 1000, 1001}, 3 + 3 * 2 * 11},
        {{}, 3},
    };
    for (const auto& c : cases) {
        const std::string where = testing::PrintToString(c.clashes);
        const Outcome outcome = RunScenario({"halves", "Clean", "Append", c.clashes}, "values_array");
        int inserts = 0;
        for (const test::LogEntry& entry : sides_.target.Log()) {
            if (entry.statement == test::StatementKind::Insert) ++inserts;
        }
        EXPECT_LE(inserts, c.mostInserts) << where;
        EXPECT_EQ(outcome.rows.size(), static_cast<std::size_t>(kRows)) << where;
        EXPECT_EQ(test::ReadCsv(outcome.badFile).size(), c.clashes.size()) << where;
        EXPECT_EQ(outcome.counts.rejected, static_cast<int>(c.clashes.size())) << where;
    }
}

// A unit of work lost in the middle of a batch: the item fails, what was
// committed stays, and the records since the last commit are counted as
// lost with every record the batch held, the one being written included.
TEST_F(WriteModeRunTest, ALostUnitOfWorkInTheMiddleOfABatchFailsTheItem) {
    const struct {
        const char* mode;
        int write;  // the write that fails: a statement of 1000 rows, a set of an array of 1000
        int lost;
    } cases[] = {
        {"one_by_one", 1500, 500},      // rows 1001..1499 written, 1500 being written
        {"values_array", 2, 1000},      // the statement of rows 1001..2000
        {"batch_operate", 1500, 1000},  // set 500 of the array of rows 1001..2000
    };
    ASSERT_EQ(RowsPerStatement(), 1000);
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
                                                      " records since the last commit are lost, so the "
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
