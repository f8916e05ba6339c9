// The list of a set run's tables on its run page, fed as the run's lanes
// feed it: whatever order the tables start and end in, each started table
// has one row, in the session's order of the tables, and every later call
// of a lane reaches its own table's row, also after rows moved down to
// make room for a table before it. No widget is made.
#include "ui/support/FakeControls.h"
#include "ui/support/FakeGrids.h"
#include "uilogic/wizard/BatchOutputers.h"
#include "uilogic/wizard/RunItemList.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace tabvane {
namespace {

using Strings = std::vector<std::string>;

// Plays the calls a run makes for its tables (item k is table "Tk" into
// "Dk"), each step one of:
//   "<lane> take <item>"  the lane takes the item (when tables run at once)
//   "<lane> start"        the lane's record loop starts
//   "<lane> rows <n>"     its progress
//   "<lane> <status>"     its result: Success or Partly after its loop
//                         ended, Failed with a message
// Without "take" (one table after another) items count up as they come.
class RunListPlayer {
public:
    explicit RunListPlayer(int lanes) {
        list.Bind(grid, line);
        list.SetLaneCount(lanes);
        list.Reset();
        list.SetItemCount(4);
    }

    void Play(const Strings& steps) {
        for (const std::string& step : steps) {
            std::istringstream in(step);
            int lane = 0;
            std::string what;
            in >> lane >> what;
            TRunItemListLane& to = list.Lane(lane);
            if (what == "take") {
                in >> items_[lane];
                to.ItemTaken(items_[lane]);
                continue;
            }
            if (!items_.count(lane)) items_[lane] = next_++;
            const std::string table = "T" + std::to_string(items_[lane]);
            if (what == "start") {
                to.ItemStarted(table, 100);
                started_[lane] = true;
            } else if (what == "rows") {
                int rows = 0;
                in >> rows;
                to.ItemProgress(rows, 1000);
            } else {
                if (started_[lane] && what != "Failed") to.ItemConverted(100, what == "Partly" ? 1 : 0, 2000, "");
                to.SetItemSource(table);
                to.SetItemStatus(what);
                if (what == "Failed") {
                    to.ShowMessage(table + " could not be made");
                } else {
                    to.SetItemRecords(what == "Partly" ? 99 : 100);
                    to.SetItemDest("D" + table.substr(1));
                }
                started_[lane] = false;
                items_.erase(lane);
            }
        }
    }

    // Each row as "table|dest|status|rows|rejected|message"; its status
    // colour is checked against its status.
    Strings Rows() const {
        Strings rows;
        for (int row = 0; row < grid.RowCount(); ++row) {
            std::string text;
            for (int column : {TRunItemList::kTable, TRunItemList::kDest, TRunItemList::kStatus, TRunItemList::kRows,
                               TRunItemList::kRejected, TRunItemList::kMessage}) {
                text += (column == TRunItemList::kTable ? "" : "|") + grid.Cell(row, column);
            }
            const std::string status = grid.Cell(row, TRunItemList::kStatus);
            if (!status.empty()) {
                EXPECT_EQ(grid.CellColour(row, TRunItemList::kStatus), StatusColour(status)) << text;
            }
            rows.push_back(text);
        }
        return rows;
    }

    TRunItemList list;
    test::FakeItemGrid grid;
    test::FakeLabel line;

private:
    int next_ = 0;
    std::map<int, int> items_;
    std::map<int, bool> started_;
};

const std::string kT0 = "T0|D0|Success|100|0|";
const std::string kT1 = "T1|D1|Success|100|0|";
const std::string kT2 = "T2|D2|Success|100|0|";
const std::string kT3 = "T3|D3|Success|100|0|";

TEST(RunItemList, RowsStandInTheSessionsOrderWhateverOrderTheTablesStartAndEndIn) {
    struct Case {
        const char* name;
        int lanes;
        Strings steps;
        Strings rows;
    };
    const std::vector<Case> cases = {
        {"one table after another: rows as they start",
         1,
         {"0 start", "0 Success", "0 Failed", "0 start", "0 Success"},
         {kT0, "T1||Failed|||T1 could not be made", kT2}},
        {"four at once, started and ended in reverse",
         4,
         {"0 take 0", "1 take 1", "2 take 2", "3 take 3", "3 start", "2 start", "1 start", "0 start", "3 Success",
          "2 Success", "1 Success", "0 Success"},
         {kT0, kT1, kT2, kT3}},
        {"a table failing before its loop gets its row among the others",
         3,
         {"0 take 0", "1 take 1", "2 take 2", "2 start", "0 start", "2 Success", "1 Failed", "0 Success"},
         {kT0, "T1||Failed|||T1 could not be made", kT2}},
        {"a lane's next table after a later one's row",
         2,
         {"1 take 1", "1 start", "1 Success", "1 take 2", "1 start", "0 take 0", "0 start", "1 Success", "0 Success",
          "0 take 3", "0 start", "0 Success"},
         {kT0, kT1, kT2, kT3}},
        {"an earlier table that waited for its destination starts last",
         2,
         {"0 take 0", "0 start", "1 take 2", "1 start", "1 Success", "0 Success", "0 take 1", "0 start",
          "0 Success"},
         {kT0, kT1, kT2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunListPlayer player(c.lanes);
        player.Play(c.steps);
        EXPECT_EQ(player.Rows(), c.rows);
    }
}

TEST(RunItemList, ALanesProgressAndResultReachItsOwnRowAfterItMovedDown) {
    RunListPlayer player(3);
    player.Play({"2 take 2", "2 start", "2 rows 40", "1 take 1", "1 start", "1 rows 10"});
    EXPECT_EQ(player.Rows(), (Strings{"T1||Converting|10||", "T2||Converting|40||"}));
    EXPECT_EQ(player.line.Text(), "Converting T1, T2: 2 of 4 tables started");
    // T0 comes in above both while they run.
    player.Play({"0 take 0", "0 start", "2 rows 70", "1 rows 20"});
    EXPECT_EQ(player.Rows(), (Strings{"T0||Converting|||", "T1||Converting|20||", "T2||Converting|70||"}));
    EXPECT_EQ(player.line.Text(), "Converting T0, T1, T2: 3 of 4 tables started");
    EXPECT_EQ(player.grid.selectedRow, 0) << "the table that started last is shown";
    player.Play({"2 Partly", "0 rows 5"});
    EXPECT_EQ(player.line.Text(), "Converting T0, T1: 3 of 4 tables started");
    player.Play({"1 Success", "0 Failed"});
    EXPECT_EQ(player.Rows(), (Strings{"T0||Failed|5||T0 could not be made", kT1, "T2|D2|Partly|99|1|"}));
    player.list.SetTotalRecords(199);
    EXPECT_EQ(player.line.Text(), "Done: 3 of 4 tables, 1 succeeded, 1 partly, 1 failed; 199 records converted.");
}

}  // namespace
}  // namespace tabvane
