/*
 * Fills the summary page's preview grid from the source and destination options. The package binds
 * the page's grid control, and the controller borrows it at CreateView. ModelToView then writes
 * the headers, rebuilds the sample rows and hides the columns the selection leaves out. Grid
 * column 0 holds row numbers and grid row 0 holds headers, so source column p lives in grid column
 * p + 1 and sample n lives in grid row n. RefreshHeaders and RefreshRows do nothing until the grid
 * is borrowed.
 */
#include "uilogic/wizard/PreviewController.h"

#include "platform/Error.h"
#include "session/DestOptions.h"
#include "session/SourceOptions.h"
#include "uilogic/wizard/ControlForm.h"
#include "uilogic/wizard/SummaryNames.h"

#include <algorithm>

namespace tabvane {
namespace {

// Cap on the sample rows shown, however many the source holds.
constexpr int kMostPreviewRows = 10;
constexpr int kFirstColumnWidth = 64;
constexpr int kNumberColumnWidth = 20;

}  // namespace

// ---- TGridPreviewUIPackage

TGridPreviewUIPackage::TGridPreviewUIPackage() = default;
TGridPreviewUIPackage::~TGridPreviewUIPackage() = default;

void TGridPreviewUIPackage::BindControls(TControlForm& form) {
    grid_ = form.Grid(summary_names::kGrdPreview);
}

TGridControl& TGridPreviewUIPackage::Grid() const {
    // Grid() before BindControls throws rather than hand out a null control.
    if (!grid_) throw Error(std::string(kClassName) + " is not bound to a page.");
    return *grid_;
}

// ---- TGridPreviewController

void TGridPreviewController::CreateView() { grid_ = &BoundPackage<TGridPreviewUIPackage>().Grid(); }

void TGridPreviewController::ModelToView() {
    RefreshHeaders();
    RefreshRows();
    HideUnmappedColumns();
}

std::vector<std::string> TGridPreviewController::HeaderTexts() const {
    const TSourceOptions* source = SourceOptions();
    const TDestOptions* dest = DestOptions();
    std::vector<std::string> texts(source ? source->OriginColumns.size() : 0);
    // With no destination fields or no origin columns, every caption stays "", one for each origin
    // column; with no source there are none.
    if (!source || !dest || texts.empty() || dest->FieldCount() == 0) return texts;
    // When the destination has as many fields as the source has columns, no column is skipped for
    // being unselected; its position still comes from the selection.
    const bool allMapped = dest->FieldCount() == source->OriginColumnCount();
    for (int p = 0; p < static_cast<int>(texts.size()); ++p) {
        if (!allMapped && !source->IsColumnSelected(p)) continue;
        // A position the selection lacks (-1) names no field.
        const int k = source->SelectedPosition(p);
        // A position past the last field leaves the caption empty.
        if (k >= 0 && k < dest->FieldCount()) texts[static_cast<std::size_t>(p)] = dest->FieldName(k);
    }
    return texts;
}

void TGridPreviewController::ShowHeaders() {
    const std::vector<std::string> texts = HeaderTexts();
    // Column 0 holds the numbers, so at most ColumnCount - 1 captions fit. For example, 5 grid
    // columns show texts 0 to 3 in columns 1 to 4.
    const int shown = std::min(static_cast<int>(texts.size()), grid_->ColumnCount() - 1);
    for (int p = 0; p < shown; ++p) {
        const std::string& text = texts[static_cast<std::size_t>(p)];
        grid_->SetCell(0, p + 1, text);
        // An empty caption does not widen its column.
        if (!text.empty()) FitColumnToText(*grid_, p + 1, text);
    }
}

void TGridPreviewController::HideUnmappedColumns() {
    const TSourceOptions* source = SourceOptions();
    // No chosen columns means every column is converted.
    if (!source || source->SelectedColumnCount() == 0) return;
    // Width 0 hides a column without removing it, so grid column p + 1 still matches source column
    // p. The loop ends with whichever of the source's or the grid's columns runs out first.
    for (int p = 0; p < source->OriginColumnCount() && p + 1 < grid_->ColumnCount(); ++p) {
        if (!source->IsColumnSelected(p)) grid_->SetColumnWidth(p + 1, 0);
    }
}

void TGridPreviewController::RefreshHeaders() {
    if (!grid_) return;
    ShowHeaders();
    HideUnmappedColumns();
}

void TGridPreviewController::RefreshRows() {
    if (!grid_) return;
    // The grid is reset to one header row and one data column before it is refilled, so a source
    // with no columns leaves an empty grid instead of old rows.
    grid_->SetColumnCount(2);
    grid_->SetRowCount(2);
    grid_->SetColumnWidth(1, kFirstColumnWidth);
    const TSourceOptions* source = SourceOptions();
    if (!source || source->OriginColumns.empty()) return;
    // One column per origin column, plus the number column.
    grid_->SetColumnCount(source->OriginColumnCount() + 1);
    ShowHeaders();
    // Row 1 is emptied in case no sample rows follow.
    for (int c = 0; c < grid_->ColumnCount(); ++c) grid_->SetCell(1, c, "");
    const int rows = std::min(static_cast<int>(source->SampleRowList.size()), kMostPreviewRows);
    for (int n = 1; n <= rows; ++n) {
        // Rows grow one at a time as each sample is written. For example, 25 samples stop at n =
        // 10, leaving 11 rows.
        grid_->SetRowCount(n + 1);
        grid_->SetColumnWidth(0, kNumberColumnWidth);
        grid_->SetCell(n, 0, std::to_string(n));
        const std::vector<std::string>& values = source->SampleRowList[static_cast<std::size_t>(n - 1)];
        // Values beyond the grid's columns are dropped.
        for (int c = 0; c < static_cast<int>(values.size()) && c + 1 < grid_->ColumnCount(); ++c) {
            SetValueCell(*grid_, n, c + 1, values[static_cast<std::size_t>(c)],
                         source->SampleIsNull(static_cast<std::size_t>(n - 1), static_cast<std::size_t>(c)));
            FitColumnToText(*grid_, c + 1, values[static_cast<std::size_t>(c)]);
        }
    }
}

}  // namespace tabvane
