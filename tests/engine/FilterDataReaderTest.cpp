/*
 * Tests two wrappers over an in-memory reader. TPartColumnDataReader shows a list of inner column
 * indexes, where -1 is an empty gap, and forwards names, values, NULLs, an unknown total and its
 * description. TPartRowDataReader shows a window of at most maxCount rows from a start row, with
 * indexes relative to the window. The adapter keeps the wrapper it made last.
 */
#include "engine/FilterDataReader.h"
#include "engine/MemoryItem.h"

#include <gtest/gtest.h>

namespace tabvane {
namespace {

using test::MemoryReader;
using test::NumberedRows;

TEST(PartColumnDataReader, MapsVisibleColumnsToInnerOnesWithEmptyGaps) {
    MemoryReader inner({"A", "B", "C"}, {{"a1", "b1", "c1"}});
    // Visible column 0 is inner C, column 1 is a gap, column 2 is inner A.
    TPartColumnDataReader reader(inner, {2, -1, 0});
    reader.Open();
    EXPECT_EQ(reader.ColumnCount(), 3);
    EXPECT_EQ(reader.FieldName(0), "C");
    EXPECT_EQ(reader.FieldName(1), "");
    EXPECT_EQ(reader.Value(0), "c1");
    EXPECT_EQ(reader.Value(1), "");
    EXPECT_EQ(reader.FilteredValue(2), "a1");
    // Read into a text kept from the record before: the same texts.
    std::string kept = "a longer text left by the record before";
    // The kept text is overwritten whole, also when the new text is shorter or the column is a
    // gap.
    reader.ReadFilteredValue(2, kept);
    EXPECT_EQ(kept, "a1");
    reader.ReadFilteredValue(1, kept);
    EXPECT_EQ(kept, "");
    EXPECT_EQ(reader.GetDescription(),
              "FilterDataReader class TPartColumnDataReader\r\n DataReader class MemoryReader\r\n Desc: From Memory");
}

TEST(PartColumnDataReader, ForwardsTheInnerColumnsNulls) {
    MemoryReader inner({"A", "B"}, {{"", ""}});
    inner.isNull = [](int, int column) { return column == 1; };
    // Visible column 0 is inner B, which isNull marks as NULL.
    TPartColumnDataReader reader(inner, {1, 0, -1});
    reader.Open();
    EXPECT_TRUE(reader.IsNull(0));
    EXPECT_FALSE(reader.IsNull(1)) << "an empty text is no NULL";
    EXPECT_FALSE(reader.IsNull(2)) << "a gap is an empty column";
}

TEST(PartColumnDataReader, ForwardsAnUnknownTotal) {
    MemoryReader inner({"A"}, NumberedRows(3));
    inner.unknownTotal = true;
    EXPECT_TRUE(TPartColumnDataReader(inner, {0}).TotalUnknown());
}

// Rows count from 1 here: 7 rows from row 6 leave rows 6 and 7, so 2; 20 rows are cut to maxCount
// 3; 4 rows leave none. An inner total that is unknown gives maxCount, and the window's own total
// is never unknown.
TEST(PartRowDataReader, WindowTotals) {
    struct Case {
        int rows;
        bool unknown;
        int start;
        int maxCount;
        int total;
    };
    const Case cases[] = {
        {7, false, 6, 3, 2}, {20, false, 6, 3, 3}, {4, false, 6, 3, 0}, {4, true, 6, 3, 3},
    };
    for (const Case& c : cases) {
        MemoryReader inner({"ID"}, NumberedRows(c.rows));
        inner.unknownTotal = c.unknown;
        TPartRowDataReader window(inner, c.maxCount, c.start);
        EXPECT_EQ(window.TotalRows(), c.total) << c.rows << " rows from " << c.start;
        EXPECT_FALSE(window.TotalUnknown());
    }
}

TEST(PartRowDataReader, IndexesAreRelativeToTheWindow) {
    MemoryReader inner({"ID"}, NumberedRows(20));
    TPartRowDataReader window(inner, 3, 6);
    window.Open();
    // Window index 1 is the window's first row, inner row 6.
    window.GotoIndex(1);
    EXPECT_EQ(inner.RecordIndex(), 6);
    EXPECT_EQ(window.RecordIndex(), 1);
    EXPECT_EQ(window.Value(0), "6");
    window.GotoIndex(1);  // never backwards
    EXPECT_EQ(inner.RecordIndex(), 6);
}

// The second Wrap returns the new wrapper, and Reader points at it, not the first.
TEST(PartColumnDataReaderAdapter, KeepsOnlyTheLatestWrapper) {
    MemoryReader inner({"A", "B"}, {{"1", "2"}});
    TPartColumnDataReaderAdapter adapter;
    adapter.Wrap(inner, {0});
    TPartColumnDataReader& second = adapter.Wrap(inner, {1, 0});
    EXPECT_EQ(adapter.Reader(), &second);
    EXPECT_EQ(second.ColumnCount(), 2);
}

}  // namespace
}  // namespace tabvane
