#pragma once

#include <cstdint>
#include <optional>
#include <string>

// No Qt here: what a result grid has selected, and the text its "Copy"
// puts on the clipboard.
namespace tabvane {

// The records a grid copies from, every value as its text.
class GridRows {
public:
    virtual ~GridRows() = default;
    virtual int ColumnCount() const = 0;
    // The column's display label.
    virtual std::string Label(int column) const = 0;
    // Every record of the result (a grid that fetches in blocks fetches the
    // rest first).
    virtual std::int64_t RowCount() const = 0;
    // The text of a value of a record (0-based); "" for NULL.
    virtual std::string Value(std::int64_t row, int column) const = 0;
};

enum class GridSelectKind { None, Column, Row, Cell, All };

// The selection of a result grid: a column (by a click on its title), a
// record (by a click on its number), a cell, or everything (the corner).
class TDBGridSelectOptions {
public:
    GridSelectKind SelectKind() const { return kind_; }
    int SelectedColumn() const { return selectedColumn_; }
    std::int64_t SelectedRow() const { return selectedRow_; }

    void SelectColumn(int column);
    // recordNumber: 1-based, as the grid numbers its records.
    void SelectRow(std::int64_t recordNumber);
    // row: 0-based.
    void SelectCell(int column, std::int64_t row);
    // False when everything was selected already (nothing changes).
    bool SelectAll();
    // Nothing selected (new rows in the grid).
    void Clear();

    // Needs every record: a column or everything.
    bool NeedsAllRows() const { return kind_ == GridSelectKind::Column || kind_ == GridSelectKind::All; }
    // What "Copy" puts on the clipboard, values in the grid's column order,
    // lines ending in CR LF:
    //   column  its label, then its value in every record, one a line;
    //   row     the values of the current record separated by TAB, no line end;
    //   cell    the selected column's value in the current record;
    //   all     the labels separated by TAB, then every record the same way.
    // None when nothing is selected or there are no records. currentRow is
    // the 0-based current record.
    std::optional<std::string> ClipboardText(const GridRows& rows, std::int64_t currentRow) const;

private:
    GridSelectKind kind_ = GridSelectKind::None;
    int selectedColumn_ = -1;
    std::int64_t selectedRow_ = -1;
};

// The width the record numbers' column needs for a record number: its
// decimal digits × the font's size in points + 11 (4 digits at 10 points:
// 51 pixels).
int IndicatorWidthFor(std::int64_t recordNumber, int pointSize);

}  // namespace tabvane
