// The outputers that follow the items of a several-item run: the item
// grid (the row of an item, its status colour, its count and destination,
// Reset), the items progress bar (failed items are not counted) and the
// hand-over of a run's calls to the window thread in order.
#include "ui/support/Widgets.h"
#include "ui/wizard/QtControls.h"
#include "ui/wizard/QtItemGrid.h"
#include "uilogic/wizard/BatchOutputers.h"

#include <QLabel>
#include <QProgressBar>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <functional>
#include <thread>

namespace tabvane {
namespace {

using Strings = std::vector<std::string>;

// These are the grid columns the outputer is bound to: source names in 1, destination in 2, status
// in 4 and record count in 5. Columns 0 and 3 are left alone.
constexpr int kSource = 1;
constexpr int kDest = 2;
constexpr int kStatus = 4;
constexpr int kRecords = 5;

class BatchOutputerGrid : public testing::Test {
protected:
    // The three rows are named Orders, orders and Customers, and the destination column is a
    // drop-down with two entries. Bind tells the outputer which column plays which role.
    BatchOutputerGrid() : table(3, 6), grid(table) {
        QtItemGrid::MakeListColumn(table, kDest);
        grid.SetListItems(kDest, {"ORDERS", "To Be Created"});
        // Rows 0 and 1 differ only in letter case, which the row lookup test needs.
        for (int row = 0; row < 3; ++row) grid.SetCell(row, kSource, Strings{"Orders", "orders", "Customers"}[row]);
        outputer.Bind(grid, kSource, kStatus, kRecords, kDest);
    }
    std::string Cell(int row, int column) const { return grid.Cell(row, column); }

    QTableWidget table;
    QtItemGrid grid;
    TGridBatchOutputer outputer;
};

// The lookup tries an exact match first, then a match ignoring letter case. "orders" finds row 1
// exactly and "CUSTOMERS" finds row 2 by case. "ORDERS" has no exact match and finds row 0 first,
// and "Missing" ends on row 0.
TEST_F(BatchOutputerGrid, FindsTheRowExactlyThenWithoutLetterCase) {
    struct Case {
        std::string name;
        int row;
    };
    const Case cases[] = {{"orders", 1}, {"Orders", 0}, {"CUSTOMERS", 2}, {"ORDERS", 0}, {"Missing", 0}};
    for (const Case& c : cases) {
        outputer.SetItemSource(c.name);
        EXPECT_EQ(outputer.CurrentName(), c.name);
        EXPECT_EQ(outputer.Row(), c.row) << c.name;
    }
}

TEST_F(BatchOutputerGrid, ShowsStatusInItsColourCountAndDestination) {
    struct Case {
        std::string status;
        TColour colour;
    };
    const Case cases[] = {
        {"Failed", kColourRed}, {"Partly", kColourPurple}, {"Success", kColourGreen}, {"Running", kColourOlive}};
    for (const Case& c : cases) {
        outputer.SetItemSource("Customers");
        outputer.SetItemStatus(c.status);
        EXPECT_EQ(Cell(2, kStatus), c.status);
        // Each status is drawn in its own colour in the status cell of the current row.
        EXPECT_EQ(table.item(2, kStatus)->foreground().color(), QColor::fromRgb(c.colour)) << c.status;
    }
    outputer.SetItemRecords(42);
    outputer.SetItemDest("CUSTOMERS");
    EXPECT_EQ(Cell(2, kRecords), "42");
    EXPECT_EQ(Cell(2, kDest), "CUSTOMERS");
    // A destination not yet on the list is added after the two existing entries.
    EXPECT_EQ(grid.ListItems(kDest), (Strings{"ORDERS", "To Be Created", "CUSTOMERS"}));
    outputer.SetItemSource("Orders");
    outputer.SetItemDest("ORDERS");
    // ORDERS is already on the list, so the list stays at three entries.
    EXPECT_EQ(grid.ListItems(kDest).size(), 3u) << "a name on the list is not added twice";
}

// Reset clears the status and count of every row but keeps the source names.
TEST_F(BatchOutputerGrid, ResetEmptiesStatusAndCountOfEveryRow) {
    for (const std::string name : {"Orders", "orders", "Customers"}) {
        outputer.SetItemSource(name);
        outputer.SetItemStatus("Success");
        outputer.SetItemRecords(3);
    }
    outputer.Reset();
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(Cell(row, kStatus), "");
        EXPECT_EQ(Cell(row, kRecords), "");
        EXPECT_NE(Cell(row, kSource), "");
    }
}

class BatchOutputerProgress : public testing::Test {
protected:
    BatchOutputerProgress() : bar(barWidget), status(statusLabel), percent(percentLabel), message(messageLabel) {
        outputer.Bind(bar, status, "tables", percent, message);
    }
    // Plays one item of a run. A failed item gets no record count, as in a real run.
    void Item(const std::string& name, const std::string& result, int records) {
        outputer.SetItemSource(name);
        outputer.SetItemStatus(result);
        if (result != "Failed") outputer.SetItemRecords(records);
        outputer.SetItemDest(name);
    }

    QProgressBar barWidget;
    QLabel statusLabel, percentLabel, messageLabel;
    QtProgressBar bar;
    QtLabel status, percent, message;
    TProgressBatchOutputer outputer;
};

// By default only items that did not fail move the bar. Orders moves it to 1, failed Customers
// leaves it at 1, and Partly Regions moves it to 2. That gives 2 of 3, shown as 67 %.
TEST_F(BatchOutputerProgress, CountsTheItemsDoneAndSkipsFailedOnes) {
    outputer.Reset();
    outputer.SetItemCount(3);
    EXPECT_EQ(barWidget.maximum(), 3);
    struct Step {
        std::string name;
        std::string result;
        int position;
    };
    const Step steps[] = {{"Orders", "Success", 1}, {"Customers", "Failed", 1}, {"Regions", "Partly", 2}};
    for (const Step& step : steps) {
        Item(step.name, step.result, 5);
        EXPECT_EQ(barWidget.value(), step.position) << step.name;
    }
    EXPECT_EQ(statusLabel.text().toStdString().rfind("2 tables / 3 tables    Elapsed: ", 0), 0u)
        << statusLabel.text().toStdString();
    EXPECT_EQ(percentLabel.text(), "67 %");
    outputer.SetTotalRecords(10);
    // The total record count is appended to the status line after the elapsed time.
    EXPECT_TRUE(statusLabel.text().endsWith("    Total Records: 10")) << statusLabel.text().toStdString();
    outputer.ShowMessage("Error, please see log.");
    EXPECT_EQ(messageLabel.text(), "Error, please see log.");

    // Reset brings the bar, the status line and the done count back to zero.
    outputer.Reset();
    EXPECT_EQ(barWidget.value(), 0);
    EXPECT_EQ(statusLabel.text(), "");
    EXPECT_EQ(outputer.DoneCount(), 0);
}

// The bar that is a parallel run's only one counts every table that ended,
// so that it stands at its end when the run does.
TEST_F(BatchOutputerProgress, CountingEndedItemsTheBarReachesItsEndWhenAnItemFailed) {
    // In EndedItems mode every ended item counts, failed ones included, so the bar goes 1, 2, 3
    // and ends at 100 %.
    TProgressBatchOutputer ended(TProgressBatchOutputer::Counts::EndedItems);
    ended.Bind(bar, status, "tables", percent, message);
    ended.Reset();
    ended.SetItemCount(3);
    struct Step {
        std::string name;
        std::string result;
        int position;
    };
    const Step steps[] = {{"Orders", "Success", 1}, {"Customers", "Failed", 2}, {"Regions", "Partly", 3}};
    for (const Step& step : steps) {
        ended.SetItemSource(step.name);
        ended.SetItemStatus(step.result);
        // The failed item gets neither a count nor a destination here, and the bar still moves for
        // it.
        if (step.result != "Failed") {
            ended.SetItemRecords(5);
            ended.SetItemDest(step.name);
        }
        EXPECT_EQ(barWidget.value(), step.position) << step.name;
    }
    EXPECT_EQ(statusLabel.text().toStdString().rfind("3 tables / 3 tables    Elapsed: ", 0), 0u)
        << statusLabel.text().toStdString();
    EXPECT_EQ(percentLabel.text(), "100 %");
}

// The posted outputer does not touch the target itself. It hands each call to the given function,
// and only running those calls later updates the grid.
TEST(BatchOutputerPosted, CallsOfTheRunThreadReachTheWindowThreadInOrder) {
    QTableWidget table(2, 6);
    QtItemGrid grid(table);
    grid.SetCell(0, kSource, "Orders");
    grid.SetCell(1, kSource, "Customers");
    TGridBatchOutputer target;
    target.Bind(grid, kSource, kStatus, kRecords, -1);
    std::vector<std::function<void()>> posted;
    // The poster only stores each call, standing in for the hand-over to the window thread.
    TPostedBatchOutputer outputer(target, [&posted](std::function<void()> call) { posted.push_back(std::move(call)); });
    std::thread run([&outputer] {
        outputer.Reset();
        outputer.SetItemCount(2);
        for (const std::string name : {"Orders", "Customers"}) {
            outputer.SetItemSource(name);
            outputer.SetItemStatus(name == "Orders" ? "Success" : "Failed");
            outputer.SetItemRecords(7);
            outputer.SetItemDest(name);
        }
        outputer.SetTotalRecords(7);
    });
    // Joining before the checks means the thread has finished filling posted before it is read.
    run.join();
    EXPECT_EQ(grid.Cell(0, kStatus), "") << "nothing touches the grid before the window thread runs the calls";
    // Reset, SetItemCount, four calls for each of the two items, and SetTotalRecords make 1 + 1 +
    // 8 + 1 = 11 calls.
    ASSERT_EQ(posted.size(), 11u);
    for (const std::function<void()>& call : posted) call();
    EXPECT_EQ(grid.Cell(0, kStatus), "Success");
    EXPECT_EQ(grid.Cell(1, kStatus), "Failed");
    EXPECT_EQ(grid.Cell(1, kRecords), "7");
}

}  // namespace
}  // namespace tabvane
