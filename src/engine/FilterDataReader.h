#pragma once

#include "engine/DataReader.h"

#include <memory>
#include <string>
#include <vector>

namespace tabvane {

// Forwards every operation to an inner reader (borrowed, never owned),
// the unknown total included: a wrapper must not hide that the source
// cannot count its rows, or the loop would stop before the first record.
class TFilterDataReader : public TDataReader {
public:
    explicit TFilterDataReader(TDataReader& inner) : inner_(inner) {}

    std::string ClassName() const override { return "TFilterDataReader"; }
    TDataReader& Inner() const { return inner_; }

    int RecordIndex() const override { return inner_.RecordIndex(); }
    std::string PositionText() const override { return inner_.PositionText(); }
    bool HasHeaderRow() const override { return inner_.HasHeaderRow(); }
    // "FilterDataReader class " + class name + "\r\n" + " " + the inner
    // reader's description.
    std::string GetDescription() const override;
    void Open() override { inner_.Open(); }
    void Close() override { inner_.Close(); }
    void GotoIndex(int index) override { inner_.GotoIndex(index); }
    bool HasNext() override { return inner_.HasNext(); }
    void Next() override { inner_.Next(); }
    void CancelRead() override { inner_.CancelRead(); }
    std::string FieldName(int column) const override { return inner_.FieldName(column); }
    std::string Value(int column) override { return inner_.Value(column); }
    std::string FilteredValue(int column) override { return inner_.FilteredValue(column); }
    void ReadFilteredValue(int column, std::string& into) override { inner_.ReadFilteredValue(column, into); }
    bool FiltersValues() const override { return inner_.FiltersValues(); }
    bool IsNull(int column) override { return inner_.IsNull(column); }
    int TotalRows() const override { return inner_.TotalRows(); }
    int ColumnCount() const override { return inner_.ColumnCount(); }
    bool TotalUnknown() const override { return inner_.TotalUnknown(); }
    std::string SourceDescription() const override { return inner_.SourceDescription(); }
    std::string BadFileName() const override { return inner_.BadFileName(); }

private:
    TDataReader& inner_;
};

// Shows a chosen subset and order of the inner reader's columns: visible
// column i is inner column ColumnIndexes[i]; -1 is an always-empty column.
class TPartColumnDataReader : public TFilterDataReader {
public:
    TPartColumnDataReader(TDataReader& inner, std::vector<int> columnIndexes);

    std::string ClassName() const override { return "TPartColumnDataReader"; }
    const std::vector<int>& ColumnIndexes() const { return columnIndexes_; }

    std::string FieldName(int column) const override;
    std::string Value(int column) override;
    std::string FilteredValue(int column) override;
    void ReadFilteredValue(int column, std::string& into) override;
    bool IsNull(int column) override;
    int ColumnCount() const override { return static_cast<int>(columnIndexes_.size()); }

private:
    int InnerColumn(int column) const;

    std::vector<int> columnIndexes_;
};

// Shows a window of the inner reader's rows: from inner record StartIndex
// (1-based), at most MaxCount rows. Rows before the window are skipped by
// reading them. When the inner reader cannot tell its total, the window
// ends after MaxCount rows.
class TPartRowDataReader : public TFilterDataReader {
public:
    TPartRowDataReader(TDataReader& inner, int maxCount, int startIndex);

    std::string ClassName() const override { return "TPartRowDataReader"; }
    int MaxCount() const { return maxCount_; }
    int StartIndex() const { return startIndex_; }

    int RecordIndex() const override;
    void GotoIndex(int index) override;
    int TotalRows() const override;
    bool TotalUnknown() const override { return false; }

private:
    int maxCount_;
    int startIndex_;
};

// Owns the column-selecting wrapper a source made last.
class TPartColumnDataReaderAdapter {
public:
    // Frees the wrapper made before and returns a new one over the arguments.
    TPartColumnDataReader& Wrap(TDataReader& inner, std::vector<int> columnIndexes);
    TPartColumnDataReader* Reader() const { return reader_.get(); }

private:
    std::unique_ptr<TPartColumnDataReader> reader_;
};

}  // namespace tabvane
