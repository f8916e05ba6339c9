/*
 * TFieldMapView wraps a grid, its Select All and Select None buttons and an optional map-columns
 * box, none of which it owns. The constructor wires the buttons and the box and narrows the grid
 * when NULLIF is unsupported, the accessors forward to the grid, and Validate checks the ticked
 * rows. TTableFieldMapView keeps a row's destination field as an index into the grid's field list
 * and converts names to and from that index.
 */
#include "uilogic/wizard/FieldMapView.h"

#include "log/StringHelpers.h"
#include "uilogic/UIServices.h"

namespace tabvane {

TFieldMapView::TFieldMapView(TFieldMapGrid& grid, TButtonControl& selectAll, TButtonControl& selectNone,
                             TCheckControl* mapColumns, bool supportsNullIf, UIServices& services)
    : grid_(grid), selectAll_(selectAll), selectNone_(selectNone), mapColumns_(mapColumns), services_(services) {
    selectAll_.OnClick([this] {
        SelectAll();
        // The change notice follows the ticking, so listeners see the new state.
        Changed(this);
    });
    selectNone_.OnClick([this] {
        SelectNone();
        Changed(this);
    });
    if (mapColumns_) {
        mapColumns_->OnClick([this] { ShowMappingControls(); });
        // The box's current state is applied at once, not only on a click.
        ShowMappingControls();
    }
    if (!supportsNullIf) {
        // Example with the format column visible: source and destination columns of 100 and a
        // NULLIF column of 60 become 130 each, then 125, and the format column grows by 8.
        GiveHalfWidthAway(TFieldMapGrid::kNullIf);
        if (grid_.ColumnVisible(TFieldMapGrid::kFormat)) {
            for (int column : {TFieldMapGrid::kSourceColumn, TFieldMapGrid::kDestField}) {
                grid_.SetColumnWidth(column, grid_.ColumnWidth(column) - 5);
            }
            grid_.SetColumnWidth(TFieldMapGrid::kFormat, grid_.ColumnWidth(TFieldMapGrid::kFormat) + 8);
        }
    }
}

void TFieldMapView::GiveHalfWidthAway(int column) {
    // Integer halving drops the remainder: a width of 61 gives 30 to each receiver.
    const int half = grid_.ColumnWidth(column) / 2;
    grid_.SetColumnVisible(column, false);
    for (int receiver : {TFieldMapGrid::kSourceColumn, TFieldMapGrid::kDestField}) {
        grid_.SetColumnWidth(receiver, grid_.ColumnWidth(receiver) + half);
    }
}

void TFieldMapView::ShowMappingControls() {
    const bool shown = mapColumns_->Checked();
    grid_.SetVisible(shown);
    selectAll_.SetVisible(shown);
    selectNone_.SetVisible(shown);
}

bool TFieldMapView::MapColumns() const { return !mapColumns_ || mapColumns_->Checked(); }

void TFieldMapView::SetMapColumns(bool mapColumns) {
    if (!mapColumns_) return;
    mapColumns_->SetChecked(mapColumns);
    ShowMappingControls();
}

void TFieldMapView::SetFormatList(const std::vector<std::string>& formats) {
    if (formats.empty()) {
        // Checked first, so a second empty list does not give the width away twice.
        if (grid_.ColumnVisible(TFieldMapGrid::kFormat)) GiveHalfWidthAway(TFieldMapGrid::kFormat);
        return;
    }
    grid_.SetFormatList(formats);
    FormatListChanged();
}

void TFieldMapView::SelectAll() {
    for (int row = 0; row < RowCount(); ++row) SetInclude(row, true);
}

void TFieldMapView::SelectNone() {
    for (int row = 0; row < RowCount(); ++row) SetInclude(row, false);
}

bool TFieldMapView::Refuse(const std::string& message, int row) {
    services_.ShowMessage(message);
    grid_.Focus();
    // A row of -1 selects nothing; the grid still takes the focus.
    if (row >= 0) grid_.SelectRow(row);
    return false;
}

bool TFieldMapView::Validate() {
    std::vector<int> included;
    for (int row = 0; row < RowCount(); ++row) {
        if (Include(row)) included.push_back(row);
    }
    if (included.empty()) return Refuse("please select table fields.", -1);
    // Rows are checked in grid order, so the first ticked row without a field is the one reported.
    for (int row : included) {
        if (GetDestField(row).empty()) return Refuse("please config field #" + std::to_string(row + 1), row);
    }
    for (std::size_t a = 0; a < included.size(); ++a) {
        for (std::size_t b = a + 1; b < included.size(); ++b) {
            // The pairs are scanned in order, so the smallest a with a later duplicate is
            // reported; names are compared exactly.
            if (GetDestField(included[a]) != GetDestField(included[b])) continue;
            return Refuse("field #" + std::to_string(included[b] + 1) + " should not same as field #" +
                              std::to_string(included[a] + 1) + " please change it.",
                          included[b]);
        }
    }
    return true;
}

std::string TTableFieldMapView::GetDestField(int row) const {
    const int index = Grid().DestIndex(row);
    const std::vector<std::string> fields = Grid().DestList();
    // An index of -1 or one outside the list gives "".
    return index >= 0 && index < static_cast<int>(fields.size()) ? fields[static_cast<std::size_t>(index)]
                                                                 : std::string();
}

void TTableFieldMapView::SetDestField(int row, const std::string& name) {
    Grid().SetDestIndex(row, name.empty() ? -1 : IndexOfName(Grid().DestList(), name));
}

void TTableFieldMapView::OnDestFieldChosen(std::function<void(int row, const std::string& field)> handler) {
    // The field name is read when the user makes the choice, not when the handler is registered.
    Grid().OnDestChosen([this, handler](int row) { handler(row, GetDestField(row)); });
}

}  // namespace tabvane
