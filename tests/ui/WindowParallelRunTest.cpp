// Tables To Tables in the window with "Tables at once": four tables run at
// once leave what one at a time leaves (the rows, each table's results in
// the item grid and the list of the run's tables, in the session's order,
// the bad files, each table's lines together in the output and the log
// file), the page's widgets change on the window thread only, and Stop
// ends every running table with exact counts.
#include "engine/DataWriter.h"
#include "engine/ExitStatus.h"
#include "engine/MessagePump.h"
#include "engine/ItemResult.h"
#include "factory/AppSettings.h"
#include "log/StringHelpers.h"
#include "platform/Text.h"
#include "session/ConvertSession.h"
#include "session/ConvertSessionExecutor.h"
#include "support/CsvReader.h"
#include "support/ScopedSetting.h"
#include "support/TestHelpers.h"
#include "support/emulator/Fixture.h"
#include "ui/support/Widgets.h"
#include "ui/support/WizardSupport.h"
#include "uilogic/wizard/ConvertExecuteController.h"
#include "uilogic/wizard/ConvertSessionViewConfiguration.h"
#include "uilogic/wizard/DestSetNames.h"
#include "uilogic/wizard/ItemMapNames.h"
#include "uilogic/wizard/RunNames.h"
#include "uilogic/wizard/SummaryNames.h"
#include "uilogic/wizard/WizardNames.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>

namespace tabvane {
namespace {

using test::Child;
using test::Click;
using test::Fixture;
using test::FixtureValue;
using test::PageButton;
using test::WaitUntil;
using testing::HasSubstr;
using Strings = std::vector<std::string>;

const Strings kTables = {"T1", "T2", "T3", "T4"};

// dbo.T1..T4 of rows rows each; in table k every (k + 6)th name is too long
// for the destination, so each table rejects rows of its own.
Fixture Source(int rows) {
    Fixture fixture;
    for (std::size_t k = 0; k < kTables.size(); ++k) {
        const int every = static_cast<int>(k) + 7;
        fixture.AddTable("dbo", kTables[k]).Columns("ID int not null, Name nvarchar(30)").Rows(rows, [&](int i) {
            return std::vector<FixtureValue>{i, i % every == 0 ? "much too long " + std::to_string(i)
                                                               : kTables[k] + "-" + std::to_string(i)};
        });
    }
    return fixture;
}

Fixture Target() {
    Fixture fixture;
    for (const std::string& table : kTables) {
        fixture.AddTable("DB2INST1", table).Columns("ID INTEGER NOT NULL, NAME VARCHAR(8)").PrimaryKey("ID");
    }
    return fixture;
}

// A text's lines without their time stamps and with every elapsed time
// read as none: what two runs of the same tables must have alike.
Strings Comparable(const Strings& lines) {
    constexpr std::size_t kStamp = 26;  // "[yyyy-mm-dd hh:mm:ss:zzz] "
    const std::string elapsed = "Elapsed: ";
    Strings comparable;
    for (std::string line : lines) {
        if (line.size() >= kStamp && line[0] == '[' && line.compare(kStamp - 2, 2, "] ") == 0) line.erase(0, kStamp);
        for (std::size_t at = line.find(elapsed); at != std::string::npos; at = line.find(elapsed, at + 1)) {
            line.replace(at + elapsed.size(), 8, "-");
        }
        comparable.push_back(line);
    }
    return comparable;
}

// The lines of the item of a table: from the first naming its destination
// to its count check.
Strings Block(const Strings& lines, const std::string& table) {
    const std::string name = "\"DB2INST1\".\"" + table + "\"";
    Strings block;
    bool inside = false;
    for (const std::string& line : lines) {
        inside = inside || line.find(name) != std::string::npos;
        if (inside) block.push_back(line);
        if (inside && line.rfind("Verified: " + name, 0) == 0) break;
    }
    return block;
}

// What one run in the window left.
struct WindowRun {
    ExitStatus outcome = ExitStatus::Failed;
    std::map<std::string, std::int64_t> rows;
    std::map<std::string, std::string> badFiles;
    Strings listRows;  // "table|dest|status|rows|rejected|message", as listed
    std::string listLine;
    Strings gridRows;  // the item grid's "source|dest|status|records", in item order
    Strings memo;      // comparable
    Strings logFile;   // comparable
    std::vector<ItemResult> results;
};

class WindowParallelRun : public testing::Test {
protected:
    explicit WindowParallelRun(int rows = 300) {
        bed.source.Load(Source(rows));
        bed.target.Load(Target());
        wizard = test::NewWizard(bed, "TableSetToTableSet");
        wizard->Host().show();
        auto& list = Child<QTableWidget>(wizard->FirstPage(), wizard_names::kGrdTableList);
        for (int row = 0; row < list.rowCount(); ++row) {
            const std::string name = list.item(row, 1)->text().toStdString();
            const bool chosen = std::find(kTables.begin(), kTables.end(), name) != kTables.end();
            list.item(row, 0)->setCheckState(chosen ? Qt::Checked : Qt::Unchecked);
        }
        Click(PageButton(wizard->FirstPage(), wizard_names::kBtnNext));
        Click(Child<QRadioButton>(wizard->DestinationPage(), dest_set_names::kRbAppend));
        Click(PageButton(wizard->DestinationPage(), wizard_names::kBtnNext));
        Click(PageButton(MapPage(), wizard_names::kBtnNext));
        EXPECT_EQ(wizard->Host().CurrentPage(), static_cast<QWidget*>(&wizard->SummaryPage()));
        test::WatchTheRunPageThread(wizard->ConvertPage(), offThread);
    }

    TWizardPage& MapPage() const { return *wizard->Pages()[2]; }
    TConvertSessionExecuteController& Execute() const { return wizard->Configuration().Execute(); }
    bool RunEnded() const { return !Execute().Running() && !wizard->ConvertPage().Running(); }
    QSpinBox& TablesAtOnce() const { return Child<QSpinBox>(wizard->SummaryPage(), summary_names::kEdtParallelItems); }
    const QTableWidget& RunList() const { return Child<QTableWidget>(wizard->ConvertPage(), run_names::kGrdRunItems); }
    std::string Label(const char* name) const {
        return Child<QLabel>(wizard->ConvertPage(), name).text().toStdString();
    }

    std::string BadFile(const std::string& table) const {
        return bed.home.Documents() + "/Tabvane/" + LowerCase(table) + "_bad.csv";
    }

    // An empty target, no bad files and no log file; the count set on the
    // summary page; the run started.
    void StartRun(int atOnce) {
        for (const std::string& table : kTables) {
            bed.target.Execute("delete from DB2INST1." + table);
            std::remove(BadFile(table).c_str());
        }
        TablesAtOnce().setValue(atOnce);
        std::remove(wizard->Session().Misc().LogFile.c_str());
        Click(PageButton(wizard->SummaryPage(), wizard_names::kBtnNext));
    }

    // The run ended; what it left, then Back to the summary page.
    WindowRun Collect() {
        WindowRun run;
        EXPECT_TRUE(WaitUntil([&] { return RunEnded(); }));
        test::ProcessEvents();
        run.outcome = Execute().Executor().Outcome();
        run.results = Execute().Executor().Results();
        for (const std::string& table : kTables) {
            run.rows[table] = bed.target.RowCount("DB2INST1", table);
            run.badFiles[table] = test::ReadAll(BadFile(table));
        }
        const QTableWidget& list = RunList();
        for (int r = 0; r < list.rowCount(); ++r) {
            std::string row;
            for (int c : {0, 1, 2, 3, 4, 6}) {
                const QTableWidgetItem* item = list.item(r, c);
                row += (c ? "|" : "") + (item ? item->text().toStdString() : std::string());
            }
            run.listRows.push_back(row);
        }
        run.listLine = Label(run_names::kLblRunItem);
        const auto& grid = Child<QTableWidget>(MapPage(), item_map_names::kGrdTables);
        for (int r = 0; r < grid.rowCount(); ++r) {
            std::string row;
            for (int c : {1, 2, 4, 5}) {
                const QTableWidgetItem* item = grid.item(r, c);
                row += (c > 1 ? "|" : "") + (item ? item->text().toStdString() : std::string());
            }
            run.gridRows.push_back(row);
        }
        run.memo = Comparable(test::OutputLines(wizard->ConvertPage()));
        run.logFile = Comparable(SplitText(test::ReadAll(wizard->Session().Misc().LogFile), "\r\n"));
        Click(PageButton(wizard->ConvertPage(), wizard_names::kBtnBack));
        EXPECT_EQ(wizard->Host().CurrentPage(), static_cast<QWidget*>(&wizard->SummaryPage()));
        return run;
    }

    test::WindowTestBed bed;
    std::unique_ptr<TConvertWizard> wizard;
    std::atomic<bool> offThread = false;
};

TEST_F(WindowParallelRun, FourTablesAtOnceLeaveWhatOneAtATimeLeaves) {
    StartRun(1);
    const WindowRun serial = Collect();
    StartRun(4);
    const WindowRun parallel = Collect();

    EXPECT_EQ(serial.outcome, ExitStatus::Partly);
    EXPECT_EQ(parallel.outcome, ExitStatus::Partly);
    EXPECT_EQ(parallel.rows, serial.rows);
    EXPECT_EQ(parallel.badFiles, serial.badFiles);
    EXPECT_EQ(parallel.listRows, serial.listRows) << "the tables in the session's order, as one at a time";
    ASSERT_EQ(parallel.listRows.size(), kTables.size());
    for (std::size_t k = 0; k < kTables.size(); ++k) EXPECT_EQ(parallel.listRows[k].rfind(kTables[k] + "|", 0), 0u);
    EXPECT_EQ(parallel.listLine, serial.listLine);
    EXPECT_EQ(parallel.gridRows, serial.gridRows);
    ASSERT_EQ(parallel.results.size(), kTables.size());
    ASSERT_EQ(serial.results.size(), kTables.size());
    for (std::size_t k = 0; k < kTables.size(); ++k) {
        const std::string& table = kTables[k];
        SCOPED_TRACE(table);
        EXPECT_EQ(serial.rows.at(table), 300 - 300 / static_cast<int>(k + 7));
        const ItemResult& one = serial.results[k];
        const ItemResult& four = parallel.results[k];
        EXPECT_EQ(four.status, one.status) << "results in item order";
        EXPECT_EQ(four.counts.read, one.counts.read);
        EXPECT_EQ(four.counts.committed, serial.rows.at(table));
        EXPECT_EQ(four.counts.rejected, one.counts.rejected);
        EXPECT_EQ(four.counts.read, four.counts.committed + four.counts.rejected + four.counts.lost);
        EXPECT_EQ(four.badFile, one.badFile);
        // Every line of a table's item, together, as one at a time.
        const Strings memoBlock = Block(parallel.memo, table);
        EXPECT_GE(memoBlock.size(), 10u);
        EXPECT_EQ(memoBlock, Block(serial.memo, table));
        EXPECT_EQ(Block(parallel.logFile, table), memoBlock) << "the log file holds the output's lines";
    }
    EXPECT_THAT(parallel.memo, testing::Contains("4 tables at once"));
    EXPECT_THAT(serial.memo, testing::Not(testing::Contains("4 tables at once")));
    EXPECT_EQ(parallel.listLine, "Done: 4 of 4 tables, 0 succeeded, 4 partly, 0 failed; " +
                                     std::to_string(test::ReportedTotal(test::OutputLines(wizard->ConvertPage()))) +
                                     " records converted.");
    // The page's bar counted the tables of the parallel run.
    const std::string notify = Label(run_names::kLblNotify);
    EXPECT_EQ(notify.rfind("4 tables / 4 tables    Elapsed: ", 0), 0u) << notify;
    EXPECT_THAT(notify, HasSubstr("    Total Records: "));
    EXPECT_FALSE(offThread) << "a widget was changed from a run's thread";
    EXPECT_TRUE(bed.services.errors.empty()) << bed.services.errors.front();
}

class WindowParallelStop : public WindowParallelRun {
protected:
    WindowParallelStop() : WindowParallelRun(kRows) {}
    ~WindowParallelStop() override { SetMessagePump(nullptr); }
    static constexpr int kRows = 3000;
    // One record per statement: the tables take long enough to be stopped
    // mid-way.
    test::ScopedSetting<std::string> writeMode_{&AppSettings::writeMode, "one_by_one"};
};

TEST_F(WindowParallelStop, StopEndsEveryRunningTableWithExactCounts) {
    // Stop is clicked once two tables have records converted, while the
    // record loop that saw it waits for the click.
    std::mutex lock;
    std::map<std::thread::id, int> records;  // per lane
    std::atomic<bool> stopWanted = false;
    std::atomic<bool> stopClicked = false;
    SetMessagePump([&] {
        {
            const std::lock_guard<std::mutex> guard(lock);
            ++records[std::this_thread::get_id()];
            const auto busy = std::count_if(records.begin(), records.end(), [](const auto& lane) {
                return lane.second >= 20;
            });
            if (busy < 2 || stopWanted) return;
            stopWanted = true;
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!stopClicked && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    StartRun(4);
    ASSERT_TRUE(WaitUntil([&] { return stopWanted.load(); }));
    Click(PageButton(wizard->ConvertPage(), run_names::kBtnStop));
    stopClicked = true;
    const WindowRun run = Collect();

    EXPECT_EQ(run.outcome, ExitStatus::Partly);
    ASSERT_GE(run.results.size(), 1u);
    ASSERT_EQ(run.results.size(), run.listRows.size()) << "a row per table that ran";
    std::int64_t converted = 0;
    std::int64_t committed = 0;
    for (const ItemResult& result : run.results) {
        // The table each item wrote, as its count check names it.
        ASSERT_TRUE(result.countCheck);
        EXPECT_TRUE(result.countCheck->Matches()) << result.countCheck->problem;
        const std::string& named = result.countCheck->table;
        SCOPED_TRACE(named);
        const std::size_t quote = named.rfind('"', named.size() - 2);
        const std::string table = named.substr(quote + 1, named.size() - quote - 2);
        ASSERT_EQ(run.rows.count(table), 1u);
        EXPECT_EQ(result.status, "Partly");
        EXPECT_EQ(result.counts.committed, run.rows.at(table)) << "what was committed stays";
        EXPECT_EQ(result.counts.read, result.counts.committed + result.counts.rejected + result.counts.lost);
        EXPECT_EQ(result.counts.lost, 0);
        EXPECT_EQ(result.counts.rejected, static_cast<std::int64_t>(test::ReadCsv(run.badFiles.at(table)).size()));
        converted += result.counts.committed;
        committed += run.rows.at(table);
    }
    std::int64_t inTheTables = 0;
    for (const auto& [table, rows] : run.rows) inTheTables += rows;
    EXPECT_EQ(committed, inTheTables) << "tables that did not run got no rows";
    EXPECT_LT(inTheTables, 4 * kRows) << "the tables stopped";
    EXPECT_EQ(run.listLine, "Stopped after " + std::to_string(run.results.size()) + " of 4 tables: " +
                                std::to_string(converted) + " records converted, " + std::to_string(committed) +
                                " committed.");
    // Every table either had read all its rows when Stop came or says where
    // it stopped (some lanes may still be waiting for their first record:
    // the emulated server lets one unit of work write at a time).
    int stoppedMidWay = 0;
    for (const std::string& table : kTables) {
        const Strings block = Block(run.memo, table);
        if (block.empty()) continue;  // it did not start
        const bool stopped = std::any_of(block.begin(), block.end(), [](const std::string& line) {
            return line.rfind("The item stopped ", 0) == 0;
        });
        const bool whole = std::find(block.begin(), block.end(), "Records: " + std::to_string(kRows) + " read, " +
                                                                    std::to_string(run.rows.at(table)) +
                                                                    " committed, " +
                                                                    std::to_string(kRows - run.rows.at(table)) +
                                                                    " rejected, 0 lost.") != block.end();
        EXPECT_TRUE(stopped || whole) << table << ":\n" << testing::PrintToString(block);
        stoppedMidWay += std::count_if(block.begin(), block.end(), [](const std::string& line) {
            return line.rfind("The item stopped after record ", 0) == 0;
        });
    }
    EXPECT_GE(stoppedMidWay, 1) << "the table whose record loop saw Stop come stopped mid-way";
    EXPECT_FALSE(offThread);
    EXPECT_TRUE(bed.services.errors.empty()) << bed.services.errors.front();
}

}  // namespace
}  // namespace tabvane
