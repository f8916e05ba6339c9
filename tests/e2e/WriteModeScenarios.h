#pragma once

// The scenarios of a load that every write mode must end exactly as one
// record at a time does, run from the SQL Server emulator into a DB2
// destination (the DB2 emulator or the PostgreSQL test server).
#include "e2e/SessionRun.h"
#include "log/Logger.h"
#include "platform/Files.h"
#include "support/CsvReader.h"
#include "support/ScopedSetting.h"
#include "support/TestHelpers.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tabvane::test {

inline constexpr int kRows = 2500;
inline const Lines kModes = {"one_by_one", "values_array", "batch_operate", "auto"};

// The name of row `id` of a source table (none: NULL). dbo.Clean: IDs
// 1..2500 with short names, NULL at every seventh row from 3 on (so a
// NULL and a name share the place of a row in consecutive batches), and
// among the rows the scenarios reject an empty text and texts a CSV file
// must quote: quotes, a separator, line breaks, letters beyond ASCII.
// dbo.Long the same with names too long for the destination at 1, 100,
// 777, 1000, 1001 and 2500, some of those with quotes, a separator and a
// line break. dbo.Empty: no rows.
inline std::optional<std::string> SourceName(const std::string& table, int id) {
    if (table == "Long" && (id == 1 || id == 100 || id == 777 || id == 1000 || id == 1001 || id == kRows)) {
        if (id == 100) return "name \"much\", too long";
        if (id == 1001) return "name much\r\ntoo long";
        return "name much too long";
    }
    if (id % 7 == 3) return std::nullopt;
    if (table == "Clean") {
        switch (id) {
            case 5: return "say \"hi\"";
            case 100: return "a,b";
            case 1000: return "";
            case 1999: return "two\r\nln";
            case 2000: return "\"\n,\r\"";
            case kRows: return "Größe";
            default: break;
        }
    }
    return "n" + std::to_string(id);
}

inline Fixture WriteModeSource() {
    Fixture fixture;
    for (const char* table : {"Clean", "Long"}) {
        fixture.AddTable("dbo", table).Columns("ID int not null, Name nvarchar(30)").Rows(kRows, [table](int i) {
            const std::optional<std::string> name = SourceName(table, i);
            return std::vector<FixtureValue>{i, name ? FixtureValue(*name) : FixtureValue(nullptr)};
        });
    }
    fixture.AddTable("dbo", "Empty").Columns("ID int not null, Name nvarchar(30)");
    return fixture;
}

// The rows of a source table of WriteModeSource.
inline int SourceRows(const std::string& table) { return table == "Empty" ? 0 : kRows; }

// What a run left and said.
struct Outcome {
    bool planted = true;  // false: the destination cannot plant the scenario's fault, nothing ran
    ExitStatus status = ExitStatus::Failed;
    std::size_t rowsBefore = 0;  // in DST when the load began (after emptying it for Replace)
    std::vector<Lines> rows;
    std::string badFile;
    Lines log;        // the run's log, times aside
    Lines globalLog;  // the program's log, without the line naming the write mode
    std::string modeLine;
    int batchWrites = -1;
    RecordCounts counts;  // of the run's one item
};

// A fault the destination meets during a run, at the write that carries a
// record (that write is a statement of its own, a multi-row statement or a
// set of a parameter array, as the mode writes), or at the commit that
// would store it.
struct PlantedFault {
    enum class Kind {
        None,
        LoseTransaction,  // the server rolls the unit of work back (deadlock victim)
        LoseConnection,   // the server ends the session
        FailCommit,       // the commit fails: its unit of work is rolled back
    };
    Kind kind = Kind::None;
    int atRecord = 0;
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
    PlantedFault fault = {};
};

// A line of a log with the statement of a database error cut out: the
// modes write other statements, and a unit of work lost in a batch is
// reported with the batch's statement.
inline std::string WithoutStatement(const std::string& line) {
    const std::size_t end = line.find("\r\n\r\n");
    if (end == std::string::npos) return line;
    const std::string lower = LowerCase(line.substr(0, end));
    std::size_t start = std::string::npos;
    for (const char* verb : {"insert into ", "merge into ", "update "}) {
        const std::size_t at = lower.find(verb);
        if (at != std::string::npos) start = std::min(start, at);
    }
    return start == std::string::npos ? line : line.substr(0, start) + "<statement>" + line.substr(end);
}

// The rows whose inserts fail: the first and last of the load, of batches
// of 100 (100, 101) and of 1000 (1000, 1001), and others in between.
inline const std::vector<int> kClashes = {1, 5, 100, 101, 640, 1000, 1001, 1999, 2000, 2001, 2500};

// Records are committed in units of this many.
inline constexpr int kCommitInterval = 1000;

// Runs of the scenarios from the SQL Server emulator into DB2INST1.DST
// ("ID" integer key, "NAME" of 8 characters) of a destination the test
// provides.
class WriteModeRunFixture : public SessionRunFixture {
protected:
    explicit WriteModeRunFixture(const Fixture& target) : SessionRunFixture(WriteModeSource(), target) {}

    // Empties DST and adds the rows of these IDs (named "old"); no fault
    // of an earlier run stays planted.
    virtual void ResetTarget(const std::vector<int>& existingIds) = 0;
    // Plants the fault for a run in the mode; false when this destination
    // cannot (the scenario is then left out). Nothing to plant succeeds.
    virtual bool Plant(const PlantedFault& fault, const std::string& mode) {
        (void)mode;
        return fault.kind == PlantedFault::Kind::None;
    }
    // The rows of DST, by ID.
    virtual std::vector<Lines> TargetRows() = 0;
    // Executions of the last run that wrote several rows at once; -1 when
    // the destination does not tell.
    virtual int BatchWrites() { return -1; }

    std::string BadFile(const std::string& table) const {
        return sides_.home.Documents() + "/Tabvane/" + LowerCase(table) + "_bad.csv";
    }

    // Runs of the same scenario and mode need tags of their own: the run's
    // log file is named after them.
    Outcome RunScenario(const Scenario& scenario, const std::string& mode, const std::string& tag = {}) {
        UseWriteMode(mode);
        ResetTarget(scenario.existingIds);
        Outcome outcome;
        if (!Plant(scenario.fault, mode)) {
            outcome.planted = false;
            return outcome;
        }
        if (std::string(scenario.loadType) != "Replace") outcome.rowsBefore = TargetRows().size();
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
        outcome.status = Run(*session, std::string(scenario.name) + "-" + mode + tag + ".uld", [&](TSessionExecutor& executor) {
            if (scenario.stopAtRecord == 0) return;
            SetMessagePump([&records, &executor, &scenario] {
                if (++records == scenario.stopAtRecord) executor.Stop();
            });
        });
        GetGlobalLogger().RemoveAppender(global);
        outcome.rows = TargetRows();
        if (results_.size() == 1) outcome.counts = results_.front().counts;
        const bool cutStatements = scenario.fault.kind != PlantedFault::Kind::None;
        outcome.batchWrites = BatchWrites();
        const std::string badFile = BadFile(scenario.table);
        if (FileExists(badFile)) {
            outcome.badFile = test::ReadAll(badFile);
            std::filesystem::remove(badFile);
        }
        for (const std::string& line : logLines_) {
            const std::size_t elapsed = line.find("Elapsed: ");  // times aside
            const std::string timeless = elapsed == std::string::npos ? line : line.substr(0, elapsed + 7);
            outcome.log.push_back(cutStatements ? WithoutStatement(timeless) : timeless);
        }
        for (const std::string& line : global.lines) {
            if (line.find("Write mode: ") == std::string::npos) {
                outcome.globalLog.push_back(cutStatements ? WithoutStatement(line) : line);
            } else {
                outcome.modeLine = line;
            }
        }
        return outcome;
    }

    // committed + rejected + lost = read, each count as the destination and
    // the bad file show it, and the log gives the counts the destination
    // shows: a load that lost nothing reports as converted exactly the rows
    // it added.
    static void ExpectEveryRecordInOneCount(const Scenario& scenario, const Outcome& outcome, const std::string& where) {
        const RecordCounts& counts = outcome.counts;
        EXPECT_EQ(counts.committed + counts.rejected + counts.lost, counts.read)
            << where << ": " << RecordCountsText(counts);
        const std::size_t added = outcome.rows.size() - outcome.rowsBefore;
        EXPECT_EQ(static_cast<std::size_t>(counts.committed), added) << where;
        EXPECT_EQ(static_cast<std::size_t>(counts.rejected), ReadCsv(outcome.badFile).size()) << where;
        ExpectTheSourcesValues(scenario, outcome, where);
        EXPECT_THAT(outcome.log, testing::Contains(RecordCountsText(counts))) << where;
        if (scenario.fault.kind == PlantedFault::Kind::None) {
            EXPECT_THAT(outcome.log, testing::Contains("Total Convert Records: " + std::to_string(added))) << where;
        }
        if (scenario.fault.kind == PlantedFault::Kind::FailCommit) {
            // The item ends at the failed commit, with every record since the
            // commit before it lost.
            const int committed = (scenario.fault.atRecord - 1) / kCommitInterval * kCommitInterval;
            const int read = std::min(committed + kCommitInterval, SourceRows(scenario.table));
            EXPECT_EQ(RecordCountsText(counts), RecordCountsText({read, committed, 0, read - committed})) << where;
        }
        if (scenario.fault.kind != PlantedFault::Kind::None) {
            EXPECT_THAT(outcome.log, testing::Contains(std::to_string(counts.committed) +
                                                       " records of this item were committed before it failed and "
                                                       "remain in the destination."))
                << where;
        }
        if (scenario.stopAtRecord > 0) {
            EXPECT_EQ(counts.read, scenario.stopAtRecord) << where;
        } else if (scenario.fault.kind == PlantedFault::Kind::None && scenario.errorsToAllow == 0) {
            EXPECT_EQ(counts.read, scenario.partRows > 0 ? scenario.partRows : SourceRows(scenario.table)) << where;
        }
    }

    // Every row the load wrote holds the source's values (a NULL as NULL,
    // an empty text as empty), and the bad file reads back to the source's
    // values of the rows it holds.
    static void ExpectTheSourcesValues(const Scenario& scenario, const Outcome& outcome, const std::string& where) {
        const auto sourceRow = [&](const std::string& id) {
            return Lines{id, SourceName(scenario.table, std::stoi(id)).value_or("NULL")};
        };
        std::vector<std::string> differing;
        for (const Lines& row : outcome.rows) {
            if (row.at(1) == "old") continue;  // there before the load
            if (row != sourceRow(row.at(0))) {
                differing.push_back(testing::PrintToString(row) + " instead of " +
                                    testing::PrintToString(sourceRow(row.at(0))));
            }
        }
        if (differing.size() > 3) differing.resize(3);
        EXPECT_THAT(differing, testing::IsEmpty()) << where << ": rows that differ from the source (the first)";
        for (const CsvRecord& saved : ReadCsv(outcome.badFile)) {
            ASSERT_EQ(saved.size(), 2u) << where;
            ASSERT_TRUE(saved[0]) << where;
            const std::optional<std::string> name = SourceName(scenario.table, std::stoi(*saved[0]));
            EXPECT_EQ(saved[1], name) << where << ": the bad file's line of ID " << *saved[0];
        }
    }

    // Every trace of a run alike: what it left, its counts and both logs.
    static void ExpectTheSameEnd(const Outcome& expected, const Outcome& outcome, const std::string& where) {
        EXPECT_EQ(outcome.status, expected.status) << where;
        EXPECT_EQ(outcome.rows, expected.rows) << where;
        EXPECT_EQ(outcome.badFile, expected.badFile) << where;
        EXPECT_EQ(RecordCountsText(outcome.counts), RecordCountsText(expected.counts)) << where;
        EXPECT_EQ(outcome.log, expected.log) << where;
        EXPECT_EQ(outcome.globalLog, expected.globalLog) << where;
        EXPECT_EQ(outcome.modeLine, expected.modeLine) << where;
    }

    // Each scenario in each mode, the source read ahead and full batches
    // written behind the loop, ends as in one_by_one with the source read
    // in turn, and as the same mode writing in turn: status, rows, bad file, both
    // logs and the item's counts (records the reading thread read beyond
    // where the loop ended count nowhere); the mode named in the log is
    // the one asked for; and every record read is in exactly one count:
    // committed (the rows the run added), rejected (the lines of the bad
    // file) or lost. A unit of work lost in a batch loses what the batch
    // held: the rows and the status are those of one_by_one, the counts
    // (and the log lines that give them) are the mode's own.
    void ExpectEveryScenarioAsOneRecordAtATime() {
        const Scenario scenarios[] = {
            {"clean", "Clean", "Append", {}},
            {"duplicates", "Clean", "Append", kClashes},
            // The first refused row far into a batch.
            {"late-duplicates", "Clean", "Append", {250, 1999}},
            {"too-long", "Long", "Append", {}},
            {"limit-in-batch", "Clean", "Append", kClashes, 4},
            {"limit-at-first-of-batch", "Long", "Append", {}, 3},
            {"part", "Long", "Append", {5, 640}, 0, 1200, 50},
            {"replace", "Long", "Replace", {3, 4}},
            {"stop", "Clean", "Append", kClashes, 0, 0, 0, 1234},
            {"lost-transaction", "Clean", "Append", {}, 0, 0, 0, 0, {PlantedFault::Kind::LoseTransaction, 1500}},
            {"lost-connection", "Clean", "Append", {}, 0, 0, 0, 0, {PlantedFault::Kind::LoseConnection, 2345}},
            // A commit that fails: one that falls inside the load, and the last.
            {"failed-commit", "Clean", "Append", {}, 0, 0, 0, 0, {PlantedFault::Kind::FailCommit, 1500}},
            {"failed-last-commit", "Clean", "Append", {}, 0, 0, 0, 0, {PlantedFault::Kind::FailCommit, 2345}},
            // Loads whose last batch holds one record: 2 × 1000 + 1 (a multi-row
            // statement or an array), a batch of one alone, and that one refused.
            {"one-past-full-batches", "Clean", "Append", {}, 0, 2001},
            {"one-record", "Long", "Append", {}, 0, 1, 1},
            {"refused-last-of-one", "Clean", "Append", {1000, 2001}, 0, 2001},
            {"one-past-full-batches-after-skipping", "Long", "Append", {}, 0, 101, 399},
            // Nothing to load.
            {"empty", "Empty", "Append", {7}},
            {"empty-replace", "Empty", "Replace", {3, 4}},
        };
        for (const Scenario& scenario : scenarios) {
            const Outcome expected = [&] {
                test::ScopedSetting inTurn(&AppSettings::readAhead, false);
                return RunScenario(scenario, "one_by_one", "-in-turn");
            }();
            if (!expected.planted) continue;
            const bool lostWork = scenario.fault.kind != PlantedFault::Kind::None;
            test::ScopedSetting ahead(&AppSettings::readAhead, true);
            for (const std::string& mode : kModes) {
                const std::string where = std::string(scenario.name) + " in " + mode;
                // The modes that write several records at once write a full
                // batch behind the loop; without that they end exactly alike.
                std::optional<Outcome> inTurn;
                if (mode != "one_by_one") {
                    test::ScopedSetting written(&AppSettings::writeBehind, false);
                    inTurn = RunScenario(scenario, mode, "-written-in-turn");
                }
                const Outcome outcome = RunScenario(scenario, mode);
                ASSERT_TRUE(outcome.planted) << where;
                if (inTurn) ExpectTheSameEnd(*inTurn, outcome, where + ", written behind");
                EXPECT_EQ(outcome.status, expected.status) << where;
                EXPECT_EQ(outcome.rows, expected.rows) << where;
                EXPECT_EQ(outcome.badFile, expected.badFile) << where;
                ExpectEveryRecordInOneCount(scenario, outcome, where);
                if (lostWork) {
                    EXPECT_EQ(outcome.status, ExitStatus::Failed) << where;
                    EXPECT_GT(outcome.counts.lost, 0) << where;
                    if (scenario.fault.kind == PlantedFault::Kind::FailCommit) {
                        // Batches end where commits fall: every mode loses the same records.
                        EXPECT_EQ(RecordCountsText(outcome.counts), RecordCountsText(expected.counts)) << where;
                        EXPECT_EQ(outcome.log, expected.log) << where;
                    }
                } else {
                    EXPECT_EQ(RecordCountsText(outcome.counts), RecordCountsText(expected.counts)) << where;
                    EXPECT_EQ(outcome.log, expected.log) << where;
                    EXPECT_EQ(outcome.globalLog, expected.globalLog) << where;
                }
                const std::string ran = mode == "auto" ? "values_array (auto)" : mode;
                EXPECT_EQ(outcome.modeLine, "[debug]\tWrite mode: " + ran) << where;
                if (outcome.batchWrites < 0) continue;
                if (mode == "one_by_one") {
                    EXPECT_EQ(outcome.batchWrites, 0) << where;
                } else if (outcome.counts.read > 1) {
                    EXPECT_GT(outcome.batchWrites, 0) << where << ": the mode wrote batches";
                }
            }
        }
    }
};

}  // namespace tabvane::test
