/*
 * Helpers for the toolkit-free controls: finding an entry's position, fitting a grid column to a
 * text, and filling a data cell that may hold NULL.
 */
#include "uilogic/wizard/Controls.h"

#include "platform/Text.h"

#include <algorithm>

namespace tabvane {
namespace {
constexpr int kWidestFittedColumn = 200;
}  // namespace

int PositionOf(const std::vector<std::string>& items, const std::string& text) {
    const auto found = std::find(items.begin(), items.end(), text);
    return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

void FitColumnToText(TGridControl& grid, int column, const std::string& text) {
    const int width = grid.ColumnWidth(column);
    // A column already wider than the cap is narrowed to it and not fitted further; for example,
    // width 250 becomes 200.
    if (width > kWidestFittedColumn) {
        grid.SetColumnWidth(column, kWidestFittedColumn);
        return;
    }
    // With font size 9 and a 12-character text, wanted is 108: a column of 80 widens to 108, and
    // one of 150 stays.
    const int wanted = grid.FontSize() * static_cast<int>(Utf8Length(text));
    if (wanted > width) grid.SetColumnWidth(column, wanted);
}

void SetValueCell(TGridControl& grid, int row, int column, const std::string& text, bool null) {
    // SetCell resets the look to Text, so the Null look must be set after it.
    grid.SetCell(row, column, null ? "NULL" : text);
    if (null) grid.SetCellLook(row, column, TCellLook::Null);
}

}  // namespace tabvane
