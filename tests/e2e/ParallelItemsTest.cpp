// Four tables loaded from the command line with parallel=4, in process on
// the emulated sides, as the items of one Tables To Tables session and as
// a workspace of four one-table sessions: every item's rows, bad file, log
// block, counts and report entry are those of a run one at a time; one
// item (session) failing leaves the others whole; a signal stops every
// running item with exact counts; two writing one table take turns.
#include "app/DBConvertCmdLineProcessor.h"
#include "e2e/EmulatorLogons.h"
#include "engine/MessagePump.h"
#include "platform/IniDocument.h"
#include "platform/StopSignals.h"
#include "session/EmulatedSides.h"
#include "session/SetSessions.h"
#include "session/TableDestOptions.h"
#include "session/TableSourceOptions.h"
#include "platform/Text.h"
#include "support/CsvReader.h"
#include "support/FixedClock.h"
#include "support/JsonReader.h"
#include "support/ScopedSetting.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <map>
#include <optional>
#include <sstream>

namespace tabvane {
namespace {

using test::ReadAll;
using testing::HasSubstr;

constexpr int kRows = 3000;
const std::vector<std::string> kTables = {"T1", "T2", "T3", "T4"};

// dbo.T1..T4, kRows rows each; in table k every (k + 6)th name is too long
// for the destination, so each item rejects rows of its own.
test::Fixture Source() {
    test::Fixture fixture;
    for (std::size_t k = 0; k < kTables.size(); ++k) {
        const int every = static_cast<int>(k) + 7;
        fixture.AddTable("dbo", kTables[k]).Columns("ID int not null, Name nvarchar(30)").Rows(kRows, [&](int i) {
            return std::vector<test::FixtureValue>{i, i % every == 0 ? "much too long " + std::to_string(i)
                                                                     : kTables[k] + "-" + std::to_string(i)};
        });
    }
    return fixture;
}

test::Fixture Target() {
    test::Fixture fixture;
    for (const std::string& table : kTables) {
        fixture.AddTable("DB2INST1", table).Columns("ID INTEGER NOT NULL, NAME VARCHAR(8)").PrimaryKey("ID");
    }
    return fixture;
}

// What one run left: per table its rows, bad file and log block.
struct RunOutcome {
    ExitStatus status = ExitStatus::Failed;
    std::map<std::string, std::int64_t> rows;
    std::map<std::string, std::string> badFiles;
    std::string log;
    test::JsonValue report;
};

class ParallelItemsTest : public testing::Test {
protected:
    ParallelItemsTest() : sides_(Source(), Target()) {}
    ~ParallelItemsTest() override {
        SetMessagePump(nullptr);
        ClearStopSignal();
    }

    // A Tables To Tables session dbo.T1..T4 → DB2INST1.T1..T4, Append; a
    // table given as broken has no field map, so its item fails.
    std::string SaveSession(const std::string& broken = {}) { return SaveSessionOf(kTables, "four.ula", broken); }

    // A workspace of four sessions, one table each, in table order.
    std::string SaveWorkspace(const std::string& broken = {}) {
        std::string lines;
        for (const std::string& table : kTables) lines += SaveSessionOf({table}, table + ".ula", broken) + "\r\n";
        const std::string file = sides_.home.File("four.ulw");
        test::WriteAll(file, lines);
        return file;
    }

    // Each source table goes into the table of its name, or the one destOf
    // gives it.
    std::string SaveSessionOf(const std::vector<std::string>& tables, const std::string& name,
                              const std::string& broken, const std::map<std::string, std::string>& destOf = {}) {
        auto session = sides_.NewSession("TableSetToTableSet");
        test::ChooseSourceTables(*session, "dbo", tables);
        test::LoadIntoSchema(*session, "DB2INST1", "Append");
        test::MapEachTable(*session, tables, broken, destOf);
        const std::string file = sides_.home.File(name);
        session->SaveToFile(file);
        test::WriteEmulatorLogonSections(file, sides_.home.File("unused.log"), sides_.home.File("unused.sh"));
        return file;
    }

    // What runs: "session=FILE", or "workspace=FILE" with the session whose
    // logon sections serve it; parallel= when one is given.
    RunOutcome Run(std::vector<std::string> what, const std::string& parallel) {
        for (const std::string& table : kTables) {
            sides_.target.Execute("delete from DB2INST1." + table);
            std::remove(BadFile(table).c_str());
        }
        std::remove(log_.c_str());
        sides_.sourceFactory.GetConnection().Close();
        sides_.destFactory.GetConnection().Close();
        for (std::string argument : {"logfile=" + log_, "report=" + report_}) what.push_back(std::move(argument));
        if (!parallel.empty()) what.push_back("parallel=" + parallel);
        TDBConvertCmdLineProcessor processor(
            std::move(what),
            &sides_.sourceFactory, &sides_.destFactory, &sides_.sessions, console_);
        RunOutcome outcome;
        outcome.status = processor.Execute();
        for (const std::string& table : kTables) {
            outcome.rows[table] = sides_.target.RowCount("DB2INST1", table);
            outcome.badFiles[table] = ReadAll(BadFile(table));
        }
        outcome.log = ReadAll(log_);
        outcome.report = test::ReadJson(ReadAll(report_));
        return outcome;
    }

    std::string BadFile(const std::string& table) const {
        return sides_.home.Documents() + "/Tabvane/" + LowerCase(table) + "_bad.csv";
    }

    // The log's lines of the item of a table: from the first line naming
    // its destination to its count check.
    static std::vector<std::string> Block(const std::string& log, const std::string& table) {
        const std::string name = "\"DB2INST1\".\"" + table + "\"";
        std::vector<std::string> lines;
        std::istringstream in(log);
        bool inside = false;
        for (std::string line; std::getline(in, line);) {
            inside = inside || line.find(name) != std::string::npos;
            if (inside) lines.push_back(line);
            if (inside && line.find("] Verified: " + name) != std::string::npos) break;
        }
        return lines;
    }

    // Every item of the report: committed rows are in the table, rejected
    // ones in the bad file, and read = committed + rejected + lost.
    void ExpectExactCounts(const RunOutcome& run) {
        const auto& items = run.report["items"].items;
        ASSERT_EQ(items.size(), kTables.size());
        for (std::size_t k = 0; k < items.size(); ++k) {
            SCOPED_TRACE(kTables[k]);
            const test::JsonValue& item = items[k];
            EXPECT_EQ(item["rejected"].Integer(), kRows / (static_cast<int>(k) + 7)) << "in item order";
            EXPECT_EQ(item["committed"].Integer(), run.rows.at(kTables[k]));
            EXPECT_EQ(item["rejected"].Integer(),
                      static_cast<std::int64_t>(test::ReadCsv(run.badFiles.at(kTables[k])).size()));
            EXPECT_EQ(item["read"].Integer(),
                      item["committed"].Integer() + item["rejected"].Integer() + item["lost"].Integer());
            EXPECT_EQ(item["lost"].Integer(), 0);
        }
    }

    ScopedClock clock_ = test::FixedClock();
    test::ScopedSetting<std::string> writeMode_{&AppSettings::writeMode, "auto"};
    test::EmulatedSides sides_;
    std::string log_ = sides_.home.File("run.log");
    std::string report_ = sides_.home.File("run.json");
    std::ostringstream consoleText_;
    TConsole console_{consoleText_, false};
};

// Each case runs the four tables as the items of a session and as the
// sessions of a workspace.
class ParallelUnitsTest : public ParallelItemsTest, public testing::WithParamInterface<std::string> {
protected:
    bool Workspace() const { return GetParam() == "workspace"; }
    std::vector<std::string> Saved(const std::string& broken = {}) {
        if (!Workspace()) return {"session=" + SaveSession(broken)};
        return {"workspace=" + SaveWorkspace(broken), "session=" + sides_.home.File(kTables.front() + ".ula")};
    }
};

INSTANTIATE_TEST_SUITE_P(SessionAndWorkspace, ParallelUnitsTest, testing::Values("session", "workspace"));

TEST_P(ParallelUnitsTest, FourAtOnceLeaveWhatOneAtATimeLeaves) {
    const std::vector<std::string> saved = Saved();
    const RunOutcome serial = Run(saved, "1");
    const RunOutcome parallel = Run(saved, "4");
    EXPECT_EQ(serial.status, ExitStatus::Partly) << serial.log;
    EXPECT_EQ(parallel.status, ExitStatus::Partly) << parallel.log;
    EXPECT_EQ(parallel.rows, serial.rows);
    EXPECT_EQ(parallel.badFiles, serial.badFiles);
    for (const std::string& table : kTables) {
        SCOPED_TRACE(table);
        EXPECT_EQ(serial.rows.at(table), kRows - kRows / (static_cast<int>(table.back() - '0') + 6));
        const std::vector<std::string> block = Block(parallel.log, table);
        EXPECT_EQ(block, Block(serial.log, table)) << "the item's lines stay together";
        EXPECT_GE(block.size(), 100u) << "every rejected row's lines, then the counts";
    }
    if (Workspace()) {
        // Each session's lines are one block: its file name, then its item.
        for (const std::string& table : kTables) {
            const std::string named = sides_.home.File(table + ".ula") + "\r\n";
            const std::size_t start = parallel.log.find("]\t" + named);
            ASSERT_NE(start, std::string::npos) << table;
            const std::size_t end = parallel.log.find("] End Convert\r\n", start);
            ASSERT_NE(end, std::string::npos) << table;
            const std::string block = parallel.log.substr(start, end - start);
            EXPECT_THAT(block, HasSubstr("] Verified: \"DB2INST1\".\"" + table + "\"")) << table;
            for (const std::string& other : kTables) {
                if (other != table) {
                    EXPECT_THAT(block, testing::Not(HasSubstr("\"DB2INST1\".\"" + other + "\"")));
                }
            }
        }
    } else {
        for (const std::string line : {"Total 4 tables", "Converted 4 tables", "Succeeded 0 tables",
                                       "Failed (partly) 4 tables"}) {
            EXPECT_THAT(parallel.log, HasSubstr("] " + line + "\r\n"));
        }
    }
    ExpectExactCounts(serial);
    ExpectExactCounts(parallel);
}

// dbo.A and dbo.B go into one table, DB2INST1.AB: the unit writing it
// second starts only when the first has ended, whatever lane takes it, so
// the inserts into AB come from one connection and then, at most, another.
TEST_P(ParallelUnitsTest, UnitsWritingOneTableTakeTurns) {
    constexpr int kEach = 4000;
    test::Fixture source;
    for (const auto& [table, first] : {std::pair{"A", 1}, std::pair{"B", kEach + 1}}) {
        source.AddTable("dbo", table).Columns("ID int not null, Name nvarchar(30)").Rows(kEach, [first](int i) {
            return std::vector<test::FixtureValue>{first + i - 1, "n" + std::to_string(i)};
        });
    }
    sides_.source.Load(source);
    test::Fixture target;
    target.AddTable("DB2INST1", "AB").Columns("ID INTEGER NOT NULL, NAME VARCHAR(8)").PrimaryKey("ID");
    sides_.target.Load(target);
    const std::map<std::string, std::string> intoAB = {{"A", "AB"}, {"B", "AB"}};
    std::vector<std::string> what;
    if (Workspace()) {
        const std::string a = SaveSessionOf({"A"}, "A.ula", {}, intoAB);
        const std::string b = SaveSessionOf({"B"}, "B.ula", {}, intoAB);
        const std::string workspace = sides_.home.File("ab.ulw");
        test::WriteAll(workspace, a + "\r\n" + b + "\r\n");
        what = {"workspace=" + workspace, "session=" + a};
    } else {
        what = {"session=" + SaveSessionOf({"A", "B"}, "ab.ula", {}, intoAB)};
    }
    sides_.target.ClearLog();
    const RunOutcome run = Run(what, "2");
    EXPECT_EQ(run.status, ExitStatus::Success) << run.log;
    EXPECT_EQ(sides_.target.RowCount("DB2INST1", "AB"), 2 * kEach);
    std::vector<int> writers;  // the connections inserting into AB, in turn
    for (const test::LogEntry& entry : sides_.target.Log()) {
        if (entry.statement != test::StatementKind::Insert || entry.text.find("\"AB\"") == std::string::npos) continue;
        if (writers.empty() || writers.back() != entry.session) writers.push_back(entry.session);
    }
    EXPECT_GE(writers.size(), 1u);
    EXPECT_LE(writers.size(), 2u) << "the two units' inserts into AB interleave";
    EXPECT_THAT(run.log, HasSubstr("] Verified: \"DB2INST1\".\"AB\" holds " + std::to_string(2 * kEach) +
                                   " rows, as expected (" + std::to_string(kEach) + " before the load + " +
                                   std::to_string(kEach) + " committed)."));
}

TEST_P(ParallelUnitsTest, OneThatFailsLeavesTheOthersWhole) {
    const RunOutcome run = Run(Saved("T2"), "4");
    EXPECT_EQ(run.status, ExitStatus::Failed);
    EXPECT_EQ(run.rows.at("T2"), 0);
    for (const std::string table : {"T1", "T3", "T4"}) {
        EXPECT_EQ(run.rows.at(table), kRows - kRows / (table[1] - '0' + 6)) << table;
    }
    EXPECT_THAT(run.log, HasSubstr("The session holds no field map for the source table T2"));
    const auto& items = run.report["items"].items;
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[1]["status"].String(), "Failed");
    for (std::size_t k : {0u, 2u, 3u}) EXPECT_EQ(items[k]["status"].String(), "Partly");
}

TEST_P(ParallelUnitsTest, ASignalStopsEveryRunningItemWithExactCounts) {
    const std::vector<std::string> saved = Saved();
    for (const char* mode : {"one_by_one", "auto"}) {
        SCOPED_TRACE(mode);
        const test::ScopedSetting<std::string> writeMode(&AppSettings::writeMode, mode);
        ClearStopSignal();
        std::atomic<int> records = 0;
        SetMessagePump([&records] {
            if (++records == 2000) RequestStop(SIGTERM);
        });
        const RunOutcome run = Run(saved, "4");
        SetMessagePump(nullptr);
        EXPECT_EQ(run.status, ExitStatus::Partly);
        EXPECT_EQ(run.report["stopped_by"].String(), "SIGTERM");
        std::int64_t committed = 0;
        for (const auto& [table, rows] : run.rows) committed += rows;
        EXPECT_LT(committed, 4 * kRows) << "the items stopped";
        EXPECT_THAT(run.log, HasSubstr("] The item stopped after record "));
        const auto& items = run.report["items"].items;
        for (std::size_t k = 0; k < items.size(); ++k) {
            const test::JsonValue& item = items[k];
            const std::string table = kTables.at(k);
            EXPECT_EQ(item["committed"].Integer(), run.rows.at(table)) << table;
            EXPECT_EQ(item["read"].Integer(),
                      item["committed"].Integer() + item["rejected"].Integer() + item["lost"].Integer());
            EXPECT_EQ(item["rejected"].Integer(), static_cast<std::int64_t>(test::ReadCsv(run.badFiles.at(table)).size()));
        }
        // Items a stop kept from starting are not listed.
        EXPECT_LE(items.size(), kTables.size());
    }
}

// parallel= wins over the session's own ParallelItems, which wins over
// config.ini's; a workspace run one session at a time runs each session's
// items as its own count says.
TEST_F(ParallelItemsTest, TheCommandLineOverridesTheSessionsCountWhichOverridesConfigs) {
    struct Case {
        std::optional<int> own;  // the session file's ParallelItems
        int config;
        std::string given;       // parallel=
        bool workspace;
        int atOnce;              // 1: one after another
    };
    const Case cases[] = {
        {std::nullopt, 1, "", false, 1}, {std::nullopt, 4, "", false, 4}, {4, 1, "", false, 4},
        {1, 4, "", false, 1},            {4, 1, "1", false, 1},           {1, 1, "3", false, 3},
        {3, 1, "", true, 3},             {3, 4, "1", true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "own " << c.own.value_or(0) << ", config " << c.config << ", parallel="
                                        << c.given << (c.workspace ? ", workspace" : ""));
        const test::ScopedSetting<int> config(&AppSettings::parallelItems, c.config);
        const std::string session = SaveSession();
        {
            IniDocument file(session);
            if (c.own) file.WriteInteger("Load", "ParallelItems", *c.own);
            file.Save();
        }
        std::vector<std::string> what = {"session=" + session};
        if (c.workspace) {
            const std::string workspace = sides_.home.File("one.ulw");
            test::WriteAll(workspace, session + "\r\n");
            what.insert(what.begin(), "workspace=" + workspace);
        }
        const RunOutcome run = Run(what, c.given);
        EXPECT_EQ(run.status, ExitStatus::Partly) << run.log;
        if (c.atOnce > 1) {
            EXPECT_THAT(run.log, HasSubstr("] " + std::to_string(c.atOnce) + " tables at once\r\n"));
        } else {
            EXPECT_THAT(run.log, testing::Not(HasSubstr(" at once\r\n")));
        }
        ExpectExactCounts(run);
    }
}

// A session the lanes cannot copy (a value read from its file holds a lone
// CR, which no session file line can hold) runs one table after another,
// as it would with parallel=1, and the log says why.
TEST_F(ParallelItemsTest, ASessionTheLanesCannotCopyRunsOneTableAfterAnother) {
    const std::string session = SaveSession();
    std::string text = ReadAll(session);
    const std::string logFile = "LogFile=";
    text.insert(text.find(logFile) + logFile.size(), "odd\rname");
    test::WriteAll(session, text);
    const RunOutcome run = Run({"session=" + session}, "2");
    EXPECT_EQ(run.status, ExitStatus::Partly) << run.log;
    EXPECT_THAT(run.log, HasSubstr("] The items cannot run at once, so they run one after another: "));
    EXPECT_THAT(run.log, testing::Not(HasSubstr(" at once\r\n")));
    ExpectExactCounts(run);
}

TEST_F(ParallelItemsTest, ASessionsCountThatIsNotACountFailsItsRunAndIsNamed) {
    const std::string session = SaveSession();
    {
        IniDocument file(session);
        file.WriteString("Load", "ParallelItems", "four");
        file.Save();
    }
    for (const char* given : {"", "2"}) {
        SCOPED_TRACE(given);
        const RunOutcome run = Run({"session=" + session}, given);
        EXPECT_EQ(run.status, ExitStatus::Failed);
        EXPECT_THAT(run.log, HasSubstr("The session file " + session +
                                       " has [Load] ParallelItems=four: not a whole number from 1 to 16."));
        for (const auto& [table, rows] : run.rows) EXPECT_EQ(rows, 0) << table;
    }
}

TEST_F(ParallelItemsTest, AParallelThatIsNotACountFailsTheRunBeforeItsLogon) {
    const std::string session = SaveSession();
    for (const char* given : {"0", "17", "two", "-1", "4x"}) {
        std::remove(log_.c_str());
        TDBConvertCmdLineProcessor processor({"session=" + session, std::string("parallel=") + given, "logfile=" + log_},
                                             &sides_.sourceFactory, &sides_.destFactory, &sides_.sessions, console_);
        EXPECT_EQ(processor.Execute(), ExitStatus::Failed) << given;
        EXPECT_THAT(ReadAll(log_), HasSubstr("parallel=" + std::string(given) + " is not a whole number from 1 to 16."));
    }
}

}  // namespace
}  // namespace tabvane
