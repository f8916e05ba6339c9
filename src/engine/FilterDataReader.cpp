/*
 * Implements the reader wrappers: a description nesting the inner reader's, a column wrapper
 * mapping visible columns to inner ones, and a row window shifting record indexes by its start.
 * Every column call goes through InnerColumn, which raises on an index outside the map; a mapped
 * -1 reads as empty and not null.
 */
#include "engine/FilterDataReader.h"

#include "platform/Error.h"

#include <algorithm>

namespace tabvane {

std::string TFilterDataReader::GetDescription() const {
    return "FilterDataReader class " + ClassName() + "\r\n" + " " + inner_.GetDescription();
}

TPartColumnDataReader::TPartColumnDataReader(TDataReader& inner, std::vector<int> columnIndexes)
    : TFilterDataReader(inner), columnIndexes_(std::move(columnIndexes)) {}

int TPartColumnDataReader::InnerColumn(int column) const {
    if (column < 0 || static_cast<std::size_t>(column) >= columnIndexes_.size()) {
        throw Error("Column index " + std::to_string(column) + " out of range.");
    }
    return columnIndexes_[static_cast<std::size_t>(column)];
}

std::string TPartColumnDataReader::FieldName(int column) const {
    const int inner = InnerColumn(column);
    return inner < 0 ? std::string() : Inner().FieldName(inner);
}

std::string TPartColumnDataReader::Value(int column) {
    const int inner = InnerColumn(column);
    return inner < 0 ? std::string() : Inner().Value(inner);
}

std::string TPartColumnDataReader::FilteredValue(int column) {
    const int inner = InnerColumn(column);
    return inner < 0 ? std::string() : Inner().FilteredValue(inner);
}

void TPartColumnDataReader::ReadFilteredValue(int column, std::string& into) {
    const int inner = InnerColumn(column);
    if (inner < 0) {
        into.clear();
    } else {
        Inner().ReadFilteredValue(inner, into);
    }
}

bool TPartColumnDataReader::IsNull(int column) {
    const int inner = InnerColumn(column);
    // A -1 column is never null, so it yields an empty text rather than SQL NULL.
    return inner >= 0 && Inner().IsNull(inner);
}

TPartRowDataReader::TPartRowDataReader(TDataReader& inner, int maxCount, int startIndex)
    : TFilterDataReader(inner), maxCount_(maxCount), startIndex_(startIndex) {}

// With StartIndex 11, inner record 11 is window record 1, and GotoIndex(1) moves the inner reader
// to 11.
int TPartRowDataReader::RecordIndex() const { return Inner().RecordIndex() - startIndex_ + 1; }

void TPartRowDataReader::GotoIndex(int index) { Inner().GotoIndex(index + startIndex_ - 1); }

int TPartRowDataReader::TotalRows() const {
    // An inner reader that cannot tell its total ends the window after
    // MaxCount rows; the loop then stops at MaxCount or at the source's end.
    if (Inner().TotalUnknown() || Inner().TotalRows() < 0) return maxCount_;
    // Rows from the start onward, capped at MaxCount and never below 0: 100 inner rows, start 91,
    // max 20 gives min(10, 20) = 10; start 150 gives 0.
    return std::max(0, std::min(Inner().TotalRows() - startIndex_ + 1, maxCount_));
}

TPartColumnDataReader& TPartColumnDataReaderAdapter::Wrap(TDataReader& inner, std::vector<int> columnIndexes) {
    // The old wrapper is freed before the new one is made, so references from an earlier Wrap are
    // invalid after this call.
    reader_.reset();
    reader_ = std::make_unique<TPartColumnDataReader>(inner, std::move(columnIndexes));
    return *reader_;
}

}  // namespace tabvane
