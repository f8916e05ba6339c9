/*
 * Reports a batch wizard's progress item by item: one outputer writes status, record count and
 * destination into the current item's grid row, another drives a progress monitor, a fan repeats
 * each call to its targets in list order, and a posted outputer hands each call to a poster to run
 * on its target later. Calls for an item begin with SetItemSource; the grid and progress outputers
 * remember that item between calls, so the later status, records and destination calls apply to
 * it.
 */
#include "uilogic/wizard/BatchOutputers.h"

#include "platform/Clock.h"
#include "platform/Text.h"

namespace tabvane {

// Any status other than the three known ones shows olive.
TColour StatusColour(const std::string& status) {
    if (status == "Failed") return kColourRed;
    if (status == "Partly") return kColourPurple;
    if (status == "Success") return kColourGreen;
    return kColourOlive;
}

// ---- TGridBatchOutputer

void TGridBatchOutputer::Bind(TItemGridControl& grid, int sourceColumn, int statusColumn, int recordsColumn,
                              int destColumn) {
    grid_ = &grid;
    sourceColumn_ = sourceColumn;
    statusColumn_ = statusColumn;
    recordsColumn_ = recordsColumn;
    // A negative destColumn means there is no destination column, and SetItemDest then does
    // nothing.
    destColumn_ = destColumn;
}

// Guards every write: no grid bound, no row found yet, or a row beyond the grid's current rows all
// mean no row.
bool TGridBatchOutputer::HasRow() const { return grid_ && row_ >= 0 && row_ < grid_->RowCount(); }

void TGridBatchOutputer::SetItemSource(const std::string& name) {
    // The name is kept even when no grid is bound.
    currentName_ = name;
    if (!grid_) return;
    const int rows = grid_->RowCount();
    // An exact match is searched for first, so of two rows differing only in letter case the one
    // spelled exactly wins; the case-insensitive pass comes second.
    for (int row = 0; row < rows; ++row) {
        if (grid_->Cell(row, sourceColumn_) == name) {
            row_ = row;
            return;
        }
    }
    for (int row = 0; row < rows; ++row) {
        if (SameText(grid_->Cell(row, sourceColumn_), name)) {
            row_ = row;
            return;
        }
    }
}

void TGridBatchOutputer::SetItemStatus(const std::string& status) {
    if (!HasRow()) return;
    grid_->SetCell(row_, statusColumn_, status);
    grid_->SetCellColour(row_, statusColumn_, StatusColour(status));
}

void TGridBatchOutputer::SetItemRecords(int count) {
    if (HasRow()) grid_->SetCell(row_, recordsColumn_, std::to_string(count));
}

void TGridBatchOutputer::SetItemDest(const std::string& name) {
    if (destColumn_ < 0 || !HasRow()) return;
    // A list column must offer the name among its items, so a name not yet there (PositionOf below
    // 0) is appended before the cell is set.
    if (grid_->IsListColumn(destColumn_)) {
        std::vector<std::string> items = grid_->ListItems(destColumn_);
        if (PositionOf(items, name) < 0) {
            items.push_back(name);
            grid_->SetListItems(destColumn_, items);
        }
    }
    grid_->SetCell(row_, destColumn_, name);
}

void TGridBatchOutputer::Reset() {
    if (!grid_) return;
    // Only status and records are emptied; the source and destination cells stay.
    for (int row = 0; row < grid_->RowCount(); ++row) {
        grid_->SetCell(row, statusColumn_, "");
        grid_->SetCell(row, recordsColumn_, "");
    }
}

// ---- TProgressBatchOutputer

void TProgressBatchOutputer::Bind(TProgressBarControl& bar, TLabelControl& status, const std::string& unitWord,
                                  TLabelControl& percent, TLabelControl& message) {
    monitor_.Bind(bar, status, percent, message);
    monitor_.UnitWord = unitWord;
    // A step of 1 matches Progress being given a count of items done.
    monitor_.SetStep(1);
}

void TProgressBatchOutputer::SetItemSource(const std::string& name) {
    itemSource_ = name;
    itemDest_.clear();
}

void TProgressBatchOutputer::SetItemStatus(const std::string& status) {
    // Any status but "Failed" counts the item at once; a failed item is counted only when counting
    // ended items, and otherwise just refreshes the bar.
    if (status != "Failed") {
        ++doneCount_;
    } else if (counts_ == Counts::EndedItems) {
        // A failed item names no destination: it moves the bar now.
        monitor_.Progress(++doneCount_);
        return;
    }
    Update();
}

void TProgressBatchOutputer::SetItemRecords(int) { Update(); }

void TProgressBatchOutputer::SetItemDest(const std::string& name) {
    itemDest_ = name;
    Update();
}

void TProgressBatchOutputer::Update() {
    // The bar moves only once the item has both a source and a destination; SetItemSource clears
    // the destination. Example: source "A", status "Success" (count 1, no move), then destination
    // "B" calls Progress(1).
    if (!itemSource_.empty() && !itemDest_.empty()) monitor_.Progress(doneCount_);
}

void TProgressBatchOutputer::Reset() {
    monitor_.Clear();
    // The tick restarts and the count returns to 0, so Reset belongs before a run's first item.
    monitor_.StartTick = SteadyMilliseconds();
    itemSource_.clear();
    itemDest_.clear();
    doneCount_ = 0;
}

void TProgressBatchOutputer::SetItemCount(int count) { monitor_.SetTotal(count); }

void TProgressBatchOutputer::SetTotalRecords(int total) {
    // The total is appended to the status label, not written over it.
    monitor_.AppendStatus("Total Records: " + std::to_string(total));
}

void TProgressBatchOutputer::ShowMessage(const std::string& text) { monitor_.SetMessage(text); }

// ---- TBatchOutputerFan

void TBatchOutputerFan::SetItemSource(const std::string& name) {
    // The targets are held as raw pointers and not owned; they must outlive the fan.
    for (TBatchOutputer* target : targets_) target->SetItemSource(name);
}

void TBatchOutputerFan::SetItemStatus(const std::string& status) {
    for (TBatchOutputer* target : targets_) target->SetItemStatus(status);
}

void TBatchOutputerFan::SetItemRecords(int count) {
    for (TBatchOutputer* target : targets_) target->SetItemRecords(count);
}

void TBatchOutputerFan::SetItemDest(const std::string& name) {
    for (TBatchOutputer* target : targets_) target->SetItemDest(name);
}

void TBatchOutputerFan::Reset() {
    for (TBatchOutputer* target : targets_) target->Reset();
}

void TBatchOutputerFan::SetItemCount(int count) {
    for (TBatchOutputer* target : targets_) target->SetItemCount(count);
}

void TBatchOutputerFan::SetTotalRecords(int total) {
    for (TBatchOutputer* target : targets_) target->SetTotalRecords(total);
}

void TBatchOutputerFan::ShowMessage(const std::string& text) {
    for (TBatchOutputer* target : targets_) target->ShowMessage(text);
}

// ---- TPostedBatchOutputer

void TPostedBatchOutputer::SetItemSource(const std::string& name) {
    // The lambda copies the name and captures this, so the caller's text may change after return,
    // but this outputer and its target must outlive every posted call.
    poster_.Post([this, name] { target_.SetItemSource(name); });
}

void TPostedBatchOutputer::SetItemStatus(const std::string& status) {
    poster_.Post([this, status] { target_.SetItemStatus(status); });
}

void TPostedBatchOutputer::SetItemRecords(int count) {
    poster_.Post([this, count] { target_.SetItemRecords(count); });
}

void TPostedBatchOutputer::SetItemDest(const std::string& name) {
    poster_.Post([this, name] { target_.SetItemDest(name); });
}

void TPostedBatchOutputer::Reset() {
    poster_.Post([this] { target_.Reset(); });
}

void TPostedBatchOutputer::SetItemCount(int count) {
    poster_.Post([this, count] { target_.SetItemCount(count); });
}

void TPostedBatchOutputer::SetTotalRecords(int total) {
    poster_.Post([this, total] { target_.SetTotalRecords(total); });
}

void TPostedBatchOutputer::ShowMessage(const std::string& text) {
    poster_.Post([this, text] { target_.ShowMessage(text); });
}

}  // namespace tabvane
