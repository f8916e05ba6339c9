// What a result grid's "Copy" puts on the clipboard for each selection,
// and the width of its record-number column.
#include "uilogic/DBGridSelectOptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tabvane {
namespace {

// An in-memory GridRows over fixed labels and records; at() throws std::out_of_range, so a row or
// column index that ClipboardText gets wrong fails the test instead of reading past the vectors.
class TableRows : public GridRows {
public:
    TableRows(std::vector<std::string> labels, std::vector<std::vector<std::string>> rows)
        : labels_(std::move(labels)), rows_(std::move(rows)) {}
    int ColumnCount() const override { return static_cast<int>(labels_.size()); }
    std::string Label(int column) const override { return labels_.at(static_cast<std::size_t>(column)); }
    std::int64_t RowCount() const override { return static_cast<std::int64_t>(rows_.size()); }
    std::string Value(std::int64_t row, int column) const override {
        return rows_.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(column));
    }

private:
    // The column labels; their count is the grid's column count.
    std::vector<std::string> labels_;
    // One inner vector per record, with its cells indexed by column in the same order as labels_.
    std::vector<std::vector<std::string>> rows_;
};

// One selection to apply, the row the grid's cursor stands on, and the expected clipboard text;
// std::nullopt means nothing is copied.
struct CopyCase {
    const char* name;
    std::function<void(TDBGridSelectOptions&)> select;
    std::int64_t currentRow;
    std::optional<std::string> text;
};

TEST(GridCopy, EachSelectionHasItsClipboardText) {
    const TableRows rows({"ID", "NAME"}, {{"1", "Alice"}, {"2", ""}, {"3", "Carol"}});
    // The expectations show the format: a column copy is its label and then each record's value,
    // each ending in "\r\n", so record 2's empty NAME gives an empty line. A row or cell copy has
    // no header and no line end. "all" is the header line and every record, with tabs between
    // cells and "\r\n" after every line, including the last.
    const std::vector<CopyCase> cases = {
        {"column", [](TDBGridSelectOptions& s) { s.SelectColumn(1); }, 0, "NAME\r\nAlice\r\n\r\nCarol\r\n"},
        {"row", [](TDBGridSelectOptions& s) { s.SelectRow(3); }, 2, "3\tCarol"},
        {"cell", [](TDBGridSelectOptions& s) { s.SelectCell(1, 0); }, 0, "Alice"},
        {"all", [](TDBGridSelectOptions& s) { s.SelectAll(); }, 1, "ID\tNAME\r\n1\tAlice\r\n2\t\r\n3\tCarol\r\n"},
        {"nothing", [](TDBGridSelectOptions&) {}, 0, std::nullopt},
        {"cleared", [](TDBGridSelectOptions& s) { s.SelectAll(); s.Clear(); }, 0, std::nullopt},
    };
    for (const CopyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh options object for each case, so no selection carries over from the previous
        // case.
        TDBGridSelectOptions options;
        c.select(options);
        EXPECT_EQ(options.ClipboardText(rows, c.currentRow), c.text);
    }
}

TEST(GridCopy, NothingIsCopiedFromAGridWithoutRecords) {
    const TableRows empty({"ID"}, {});
    TDBGridSelectOptions options;
    // SelectAll still reports a change with no records; only ClipboardText, with current row -1,
    // yields nothing.
    EXPECT_TRUE(options.SelectAll());
    EXPECT_EQ(options.ClipboardText(empty, -1), std::nullopt);
}

TEST(GridCopy, SelectionsKeepWhatTheySelected) {
    TDBGridSelectOptions options;
    // Each Select call replaces the previous kind. After SelectRow the column reads -1, and only
    // the column selection needs every row loaded.
    EXPECT_EQ(options.SelectKind(), GridSelectKind::None);
    options.SelectColumn(2);
    EXPECT_EQ(options.SelectedColumn(), 2);
    EXPECT_EQ(options.SelectedRow(), -1);
    EXPECT_TRUE(options.NeedsAllRows());
    options.SelectRow(7);
    EXPECT_EQ(options.SelectKind(), GridSelectKind::Row);
    EXPECT_EQ(options.SelectedColumn(), -1);
    EXPECT_EQ(options.SelectedRow(), 7);
    EXPECT_FALSE(options.NeedsAllRows());
    EXPECT_TRUE(options.SelectAll());
    EXPECT_FALSE(options.SelectAll()) << "everything was selected already";
    EXPECT_EQ(options.SelectedColumn(), -1);
}

TEST(GridCopy, RecordNumbersWidenTheirColumn) {
    // Every expected width equals the record count's digit count times the second argument plus
    // 11; for example, the 6 digits of 123456 at 10 give 60 + 11 = 71.
    EXPECT_EQ(IndicatorWidthFor(1000, 10), 51);  // 4 digits at 10 points
    EXPECT_EQ(IndicatorWidthFor(9, 10), 21);
    EXPECT_EQ(IndicatorWidthFor(2500, 9), 47);
    EXPECT_EQ(IndicatorWidthFor(123456, 10), 71);
}

}  // namespace
}  // namespace tabvane
