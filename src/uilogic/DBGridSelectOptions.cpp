/*
 * Stores a grid's selection as a kind plus a column and a row, with -1 meaning unset, and turns it
 * into clipboard text read through GridRows. Each Select method and Clear sets all three fields,
 * so no value left from an earlier kind survives. ClipboardText takes the current record from its
 * argument, not from the stored row. IndicatorWidthFor does not depend on the selection.
 */
#include "uilogic/DBGridSelectOptions.h"

namespace tabvane {
namespace {

const char kLineEnd[] = "\r\n";

// Joins the record's values with TAB and adds no line end. Values "a", "" and "c" give "a\t\tc".
std::string RecordLine(const GridRows& rows, std::int64_t row) {
    std::string line;
    for (int column = 0; column < rows.ColumnCount(); ++column) {
        if (column > 0) line += '\t';
        line += rows.Value(row, column);
    }
    return line;
}

}  // namespace

void TDBGridSelectOptions::SelectColumn(int column) {
    kind_ = GridSelectKind::Column;
    selectedColumn_ = column;
    selectedRow_ = -1;
}

void TDBGridSelectOptions::SelectRow(std::int64_t recordNumber) {
    kind_ = GridSelectKind::Row;
    selectedColumn_ = -1;
    selectedRow_ = recordNumber;
}

void TDBGridSelectOptions::SelectCell(int column, std::int64_t row) {
    kind_ = GridSelectKind::Cell;
    selectedColumn_ = column;
    selectedRow_ = row;
}

// The false result on a repeat tells the caller that nothing changed.
bool TDBGridSelectOptions::SelectAll() {
    if (kind_ == GridSelectKind::All) return false;
    kind_ = GridSelectKind::All;
    selectedColumn_ = -1;
    selectedRow_ = -1;
    return true;
}

void TDBGridSelectOptions::Clear() {
    kind_ = GridSelectKind::None;
    selectedColumn_ = -1;
    selectedRow_ = -1;
}

std::optional<std::string> TDBGridSelectOptions::ClipboardText(const GridRows& rows, std::int64_t currentRow) const {
    // An empty result gives no text before any index is checked.
    if (kind_ == GridSelectKind::None || rows.RowCount() == 0) return std::nullopt;
    // A current row or stored column out of range yields nullopt for the kinds that need it,
    // rather than asking GridRows for a missing value.
    const bool current = currentRow >= 0 && currentRow < rows.RowCount();
    const bool column = selectedColumn_ >= 0 && selectedColumn_ < rows.ColumnCount();
    std::string text;
    switch (kind_) {
        case GridSelectKind::Column:
            if (!column) return std::nullopt;
            // The label line and every value line each end in CR LF, the last one included.
            text = rows.Label(selectedColumn_) + kLineEnd;
            for (std::int64_t row = 0; row < rows.RowCount(); ++row) text += rows.Value(row, selectedColumn_) + kLineEnd;
            return text;
        case GridSelectKind::Row:
            if (!current) return std::nullopt;
            // Uses the current record passed in, not selectedRow_, which SelectRow stores 1-based.
            return RecordLine(rows, currentRow);
        case GridSelectKind::Cell:
            if (!current || !column) return std::nullopt;
            return rows.Value(currentRow, selectedColumn_);
        case GridSelectKind::All:
            for (int c = 0; c < rows.ColumnCount(); ++c) {
                if (c > 0) text += '\t';
                text += rows.Label(c);
            }
            text += kLineEnd;
            for (std::int64_t row = 0; row < rows.RowCount(); ++row) text += RecordLine(rows, row) + kLineEnd;
            return text;
        case GridSelectKind::None:
            break;
    }
    return std::nullopt;
}

int IndicatorWidthFor(std::int64_t recordNumber, int pointSize) {
    int digits = 1;
    // Counts decimal digits by repeated division by 10. A negative number counts as its absolute
    // value, and 0 counts as one digit. Example: 99 at 8 points gives 2 × 8 + 11 = 27.
    for (std::int64_t rest = recordNumber < 0 ? -recordNumber : recordNumber; rest >= 10; rest /= 10) ++digits;
    return digits * pointSize + 11;
}

}  // namespace tabvane
