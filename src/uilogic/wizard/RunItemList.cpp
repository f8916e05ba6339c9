/*
 * Keeps the run page's table list: a grid row for each table started or reported, ordered by item,
 * plus a label line above it. A lane is an item running at once with others; each lane's LaneRow
 * holds its item, grid row and converting and reported flags, and SetLaneCount gives each lane a
 * TRunItemListLane view. Calls without a lane go to lane 0. A row comes from ItemStartedOn, or
 * from SetItemSourceOn when the loop never started; later calls fill it in, and SetTotalRecords or
 * RunStopped write the closing line. TPostedItemLoopListener forwards loop calls to its target
 * through a poster.
 */
#include "uilogic/wizard/RunItemList.h"

#include "engine/Outputer.h"
#include "uilogic/wizard/BatchOutputers.h"

#include <algorithm>

namespace tabvane {

std::string RunEndLine(int ran, int itemCount, int failed, int partly, int total) {
    // For example, ran 3 and failed 3 of 5 items gives "Every table failed (3 of 5)…". A ran of 0
    // never takes this branch.
    if (ran > 0 && failed == ran) {
        return "Every table failed (" + std::to_string(failed) + " of " + std::to_string(itemCount) +
               "): nothing was converted; see each table's message below and the output.";
    }
    // Succeeded is what remains. For example, ran 5, failed 1 and partly 2 gives "2 succeeded".
    return "Done: " + std::to_string(ran) + " of " + std::to_string(itemCount) + " tables, " +
           std::to_string(ran - failed - partly) + " succeeded, " + std::to_string(partly) + " partly, " +
           std::to_string(failed) + " failed; " + std::to_string(total) + " records converted.";
}

std::string RunStoppedLine(int ran, int itemCount, int converted, int committed) {
    return "Stopped after " + std::to_string(ran) + " of " + std::to_string(itemCount) +
           " tables: " + std::to_string(converted) + " records converted, " + std::to_string(committed) + " committed.";
}

// There is a lane from the start, so lane 0, which the calls without a lane use, always exists.
TRunItemList::TRunItemList() { SetLaneCount(1); }

TRunItemList::~TRunItemList() = default;

void TRunItemList::Bind(TItemGridControl& grid, TLabelControl& line) {
    grid_ = &grid;
    line_ = &line;
}

void TRunItemList::SetLaneCount(int count) {
    // Counts below 1 become 1. Every lane's row state is reset, and the views are rebuilt so view
    // i serves lane i.
    lanes_.assign(static_cast<std::size_t>(std::max(count, 1)), LaneRow{});
    views_.clear();
    for (int lane = 0; lane < static_cast<int>(lanes_.size()); ++lane) {
        views_.push_back(std::make_unique<TRunItemListLane>(*this, lane));
    }
}

// at() throws for a lane outside the count.
TRunItemListLane& TRunItemList::Lane(int lane) { return *views_.at(static_cast<std::size_t>(lane)); }

void TRunItemList::SetLine(const std::string& text) {
    if (line_) line_->SetText(text);
}

bool TRunItemList::HasRow(int lane) const {
    const int row = Row(lane);
    // A lane's row counts only while a grid is bound and the row lies inside it.
    return grid_ && row >= 0 && row < grid_->RowCount();
}

void TRunItemList::AddRow(int lane, const std::string& name) {
    if (!grid_) return;
    LaneRow& current = lanes_[static_cast<std::size_t>(lane)];
    // The row is inserted, not appended, so rows stay ordered by item even when lanes start out of
    // order.
    current.row = InsertRow(current.item);
    grid_->SetCell(current.row, kTable, name);
    grid_->SelectRow(current.row);
    // A fresh row is not reported yet, so progress and results may still be written to it.
    current.reported = false;
}

int TRunItemList::InsertRow(int item) {
    const int count = grid_->RowCount();
    // rowItems_ is padded with -1 up to the grid's row count, covering rows this list did not
    // record.
    rowItems_.resize(static_cast<std::size_t>(count), -1);
    int row = count;
    while (item >= 0 && row > 0 && rowItems_[static_cast<std::size_t>(row - 1)] > item) --row;
    grid_->SetRowCount(count + 1);
    // Rows below the insertion point shift down one, from the bottom up, and each moved status
    // cell is recoloured from its text.
    for (int to = count; to > row; --to) {
        for (int column = 0; column < kColumnCount; ++column) grid_->SetCell(to, column, grid_->Cell(to - 1, column));
        grid_->SetCellColour(to, kStatus, StatusColour(grid_->Cell(to, kStatus)));
    }
    if (row < count) {
        // The freed row is emptied only when it lies inside the old rows.
        for (int column = 0; column < kColumnCount; ++column) grid_->SetCell(row, column, "");
    }
    rowItems_.insert(rowItems_.begin() + row, item);
    // Lanes whose rows were at or below the insertion point move down with their rows.
    for (LaneRow& lane : lanes_) {
        if (lane.row >= row) ++lane.row;
    }
    return row;
}

std::string TRunItemList::ConvertingLine() const {
    std::vector<int> rows;
    for (const LaneRow& lane : lanes_) {
        // Names come from converting lanes only, in row order. For example, lanes on rows 2 and 0
        // holding B and A, with 3 rows and 7 items, give "Converting A, B: 3 of 7 tables started".
        if (lane.converting && lane.row >= 0 && lane.row < grid_->RowCount()) rows.push_back(lane.row);
    }
    std::sort(rows.begin(), rows.end());
    std::string names;
    for (int row : rows) names += (names.empty() ? "" : ", ") + grid_->Cell(row, kTable);
    return "Converting " + names + ": " + std::to_string(grid_->RowCount()) + " of " + std::to_string(itemCount_) +
           " tables started";
}

void TRunItemList::ItemStarted(const std::string& name, int total) {
    (void)total;
    ItemStartedOn(0, name);
}

void TRunItemList::ItemStartedOn(int lane, const std::string& name) {
    AddRow(lane, name);
    // Without a bound grid, nothing more is shown.
    if (!HasRow(lane)) return;
    const int row = Row(lane);
    lanes_[static_cast<std::size_t>(lane)].converting = true;
    grid_->SetCell(row, kStatus, "Converting");
    grid_->SetCellColour(row, kStatus, StatusColour("Converting"));
    // With several lanes, one line names every running table. With one lane, the line gives the
    // row's position: for example, row index 2 of 7 reads "table 3 of 7".
    if (lanes_.size() > 1) {
        SetLine(ConvertingLine());
    } else {
        SetLine("Converting " + name + ": table " + std::to_string(row + 1) + " of " + std::to_string(itemCount_));
    }
}

void TRunItemList::ItemProgress(int converted, std::int64_t elapsedMs) { ItemProgressOn(0, converted, elapsedMs); }

void TRunItemList::ItemProgressOn(int lane, int converted, std::int64_t elapsedMs) {
    // Once a result is reported, late progress no longer overwrites the row.
    if (!HasRow(lane) || lanes_[static_cast<std::size_t>(lane)].reported) return;
    grid_->SetCell(Row(lane), kRows, std::to_string(converted));
    grid_->SetCell(Row(lane), kTime, FormatDuration(elapsedMs));
}

// InsertRow uses this item to place the lane's next row.
void TRunItemList::ItemTakenOn(int lane, int item) { lanes_[static_cast<std::size_t>(lane)].item = item; }

void TRunItemList::ItemConverted(int converted, int rejected, std::int64_t elapsedMs, const std::string& badFile) {
    ItemConvertedOn(0, converted, rejected, elapsedMs, badFile);
}

void TRunItemList::ItemConvertedOn(int lane, int converted, int rejected, std::int64_t elapsedMs,
                                   const std::string& badFile) {
    if (!HasRow(lane) || lanes_[static_cast<std::size_t>(lane)].reported) return;
    const int row = Row(lane);
    grid_->SetCell(row, kRows, std::to_string(converted));
    grid_->SetCell(row, kRejected, std::to_string(rejected));
    grid_->SetCell(row, kTime, FormatDuration(elapsedMs));
    // The bad file is named only when rows were rejected and a file exists.
    if (rejected > 0 && !badFile.empty()) grid_->SetCell(row, kMessage, "Rejected rows are in " + badFile);
}

void TRunItemList::SetItemSource(const std::string& name) { SetItemSourceOn(0, name); }

void TRunItemList::SetItemSourceOn(int lane, const std::string& name) {
    // A table whose loop never started gets its row from its result.
    LaneRow& current = lanes_[static_cast<std::size_t>(lane)];
    // A lane whose row already holds a reported result, or that has no row, gets a new row for
    // this result. Marking it reported then makes later loop events for the row be ignored.
    if (current.reported || !HasRow(lane)) AddRow(lane, name);
    current.reported = true;
}

void TRunItemList::SetItemStatus(const std::string& status) { SetItemStatusOn(0, status); }

void TRunItemList::SetItemStatusOn(int lane, const std::string& status) {
    // The tallies count even when no grid is bound, because the end line needs them.
    if (status == "Failed") ++failed_;
    if (status == "Partly") ++partly_;
    LaneRow& current = lanes_[static_cast<std::size_t>(lane)];
    const bool wasConverting = current.converting;
    current.converting = false;
    if (!HasRow(lane)) return;
    grid_->SetCell(current.row, kStatus, status);
    grid_->SetCellColour(current.row, kStatus, StatusColour(status));
    const bool othersConverting =
        std::any_of(lanes_.begin(), lanes_.end(), [](const LaneRow& other) { return other.converting; });
    // The line is redrawn only while other lanes still convert; after the last one ends, it stays
    // until the end line replaces it.
    if (lanes_.size() > 1 && wasConverting && othersConverting) SetLine(ConvertingLine());
}

void TRunItemList::SetItemRecords(int count) { SetItemRecordsOn(0, count); }

void TRunItemList::SetItemRecordsOn(int lane, int count) {
    if (HasRow(lane)) grid_->SetCell(Row(lane), kRows, std::to_string(count));
}

void TRunItemList::SetItemDest(const std::string& name) { SetItemDestOn(0, name); }

void TRunItemList::SetItemDestOn(int lane, const std::string& name) {
    if (HasRow(lane)) grid_->SetCell(Row(lane), kDest, name);
}

void TRunItemList::ShowMessage(const std::string& text) { ShowMessageOn(0, text); }

void TRunItemList::ShowMessageOn(int lane, const std::string& text) {
    if (HasRow(lane)) grid_->SetCell(Row(lane), kMessage, text);
}

void TRunItemList::Reset() {
    // Empties the grid and the lane state, but keeps the lane count and itemCount_.
    if (grid_) grid_->SetRowCount(0);
    rowItems_.clear();
    for (LaneRow& lane : lanes_) lane = LaneRow{};
    failed_ = 0;
    partly_ = 0;
    SetLine("");
}

void TRunItemList::SetTotalRecords(int total) {
    // ran is the grid's row count, which includes rows of tables whose loops never started.
    const int ran = grid_ ? grid_->RowCount() : 0;
    SetLine(RunEndLine(ran, itemCount_, failed_, partly_, total));
}

void TRunItemList::RunStopped(int converted, int committed) {
    const int ran = grid_ ? grid_->RowCount() : 0;
    SetLine(RunStoppedLine(ran, itemCount_, converted, committed));
}

// ---- TPostedItemLoopListener

void TPostedItemLoopListener::ItemStarted(const std::string& name, int total) {
    // Each argument is captured by value; target_ is called wherever the poster runs the call.
    poster_.Post([this, name, total] { target_.ItemStarted(name, total); });
}

void TPostedItemLoopListener::ItemProgress(int converted, std::int64_t elapsedMs) {
    poster_.Post([this, converted, elapsedMs] { target_.ItemProgress(converted, elapsedMs); });
}

void TPostedItemLoopListener::ItemTaken(int item) {
    poster_.Post([this, item] { target_.ItemTaken(item); });
}

void TPostedItemLoopListener::ItemConverted(int converted, int rejected, std::int64_t elapsedMs,
                                            const std::string& badFile) {
    poster_.Post([this, converted, rejected, elapsedMs, badFile] {
        target_.ItemConverted(converted, rejected, elapsedMs, badFile);
    });
}

}  // namespace tabvane
