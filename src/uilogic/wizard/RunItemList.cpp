#include "uilogic/wizard/RunItemList.h"

#include "engine/Outputer.h"
#include "uilogic/wizard/BatchOutputers.h"

namespace tabvane {

std::string RunEndLine(int ran, int itemCount, int failed, int partly, int total) {
    if (ran > 0 && failed == ran) {
        return "Every table failed (" + std::to_string(failed) + " of " + std::to_string(itemCount) +
               "): nothing was converted; see each table's message below and the output.";
    }
    return "Done: " + std::to_string(ran) + " of " + std::to_string(itemCount) + " tables, " +
           std::to_string(ran - failed - partly) + " succeeded, " + std::to_string(partly) + " partly, " +
           std::to_string(failed) + " failed; " + std::to_string(total) + " records converted.";
}

std::string RunStoppedLine(int ran, int itemCount, int converted, int committed) {
    return "Stopped after " + std::to_string(ran) + " of " + std::to_string(itemCount) +
           " tables: " + std::to_string(converted) + " records converted, " + std::to_string(committed) + " committed.";
}

void TRunItemList::Bind(TItemGridControl& grid, TLabelControl& line) {
    grid_ = &grid;
    line_ = &line;
}

void TRunItemList::SetLine(const std::string& text) {
    if (line_) line_->SetText(text);
}

void TRunItemList::AddRow(const std::string& name) {
    if (!grid_) return;
    row_ = grid_->RowCount();
    grid_->SetRowCount(row_ + 1);
    grid_->SetCell(row_, kTable, name);
    grid_->SelectRow(row_);
    reported_ = false;
}

void TRunItemList::ItemStarted(const std::string& name, int total) {
    (void)total;
    AddRow(name);
    if (!HasRow()) return;
    grid_->SetCell(row_, kStatus, "Converting");
    grid_->SetCellColour(row_, kStatus, StatusColour("Converting"));
    SetLine("Converting " + name + ": table " + std::to_string(row_ + 1) + " of " + std::to_string(itemCount_));
}

void TRunItemList::ItemProgress(int converted, std::int64_t elapsedMs) {
    if (!HasRow() || reported_) return;
    grid_->SetCell(row_, kRows, std::to_string(converted));
    grid_->SetCell(row_, kTime, FormatDuration(elapsedMs));
}

void TRunItemList::ItemConverted(int converted, int rejected, std::int64_t elapsedMs, const std::string& badFile) {
    if (!HasRow() || reported_) return;
    grid_->SetCell(row_, kRows, std::to_string(converted));
    grid_->SetCell(row_, kRejected, std::to_string(rejected));
    grid_->SetCell(row_, kTime, FormatDuration(elapsedMs));
    if (rejected > 0 && !badFile.empty()) grid_->SetCell(row_, kMessage, "Rejected rows are in " + badFile);
}

void TRunItemList::SetItemSource(const std::string& name) {
    // A table whose loop never started gets its row from its result.
    if (reported_ || !HasRow()) AddRow(name);
    reported_ = true;
}

void TRunItemList::SetItemStatus(const std::string& status) {
    if (status == "Failed") ++failed_;
    if (status == "Partly") ++partly_;
    if (!HasRow()) return;
    grid_->SetCell(row_, kStatus, status);
    grid_->SetCellColour(row_, kStatus, StatusColour(status));
}

void TRunItemList::SetItemRecords(int count) {
    if (HasRow()) grid_->SetCell(row_, kRows, std::to_string(count));
}

void TRunItemList::SetItemDest(const std::string& name) {
    if (HasRow()) grid_->SetCell(row_, kDest, name);
}

void TRunItemList::ShowMessage(const std::string& text) {
    if (HasRow()) grid_->SetCell(row_, kMessage, text);
}

void TRunItemList::Reset() {
    if (grid_) grid_->SetRowCount(0);
    row_ = -1;
    reported_ = true;
    failed_ = 0;
    partly_ = 0;
    SetLine("");
}

void TRunItemList::SetTotalRecords(int total) {
    const int ran = grid_ ? grid_->RowCount() : 0;
    SetLine(RunEndLine(ran, itemCount_, failed_, partly_, total));
}

void TRunItemList::RunStopped(int converted, int committed) {
    const int ran = grid_ ? grid_->RowCount() : 0;
    SetLine(RunStoppedLine(ran, itemCount_, converted, committed));
}

}  // namespace tabvane
