#pragma once

#include "factory/TypeRegistry.h"

#include <string>

namespace tabvane {

// How messages show a NULL value, apart from any text.
inline constexpr const char* kNullValueText = "<null>";

// A reader delivers the rows of one conversion source as text, one record
// at a time, with a running 1-based record index, a total row count and
// the column names.
//
// Calling order: Open (or OpenFirst for sample rows), GotoIndex(1), then
// per record HasNext, IsNull and Value/FilteredValue for each column,
// Next; Close.
// TotalRows and ColumnCount are valid after an open (a sample open of a
// database reader does not count: its total is -1). Errors of the source
// are raised as Error with the source's message.
class TDataReader : public TObject {
public:
    static constexpr const char* kClassName = "TDataReader";

    // The class name used in descriptions ("TUniDBReader").
    virtual std::string ClassName() const = 0;

    virtual int RecordIndex() const { return recordIndex_; }
    // " Row " + RecordIndex (with the leading blank).
    virtual std::string PositionText() const;
    virtual bool HasHeaderRow() const { return hasHeaderRow_; }
    // "DataReader class " + class name + "\r\n" + " Desc: " + SourceDescription.
    virtual std::string GetDescription() const;

    virtual void Open() = 0;
    virtual void Close() = 0;
    virtual void OpenAll() { Open(); }
    virtual void OpenFirst(int count) {
        (void)count;
        Open();
    }
    // Moves forward to the record of index; never backwards.
    virtual void GotoIndex(int index) = 0;
    virtual bool HasNext() = 0;
    virtual void Next() = 0;
    // Asks a Next running in another thread (waiting for the source) to
    // end soon, with an error; nothing for a reader that never waits. The
    // only call that may come from another thread.
    virtual void CancelRead() {}

    // Columns are 0-based.
    virtual std::string FieldName(int column) const = 0;
    // The text of a column in the current record: the text for samples, the
    // bad file and error details.
    virtual std::string Value(int column) = 0;
    // The text handed to the writer (differs from Value only for large
    // binary values saved to separate files).
    virtual std::string FilteredValue(int column) { return Value(column); }
    // FilteredValue into a text the caller keeps from record to record, so
    // that a reader holding the text already copies it into storage that is
    // there from the record before instead of handing out a new string.
    virtual void ReadFilteredValue(int column, std::string& into) { into = FilteredValue(column); }
    // True when FilteredValue may differ from Value.
    virtual bool FiltersValues() const { return false; }
    // True when the column of the current record holds no value (SQL
    // NULL); Value and FilteredValue then give "". A NULL travels as NULL
    // to every writer, apart from an empty text.
    virtual bool IsNull(int column) {
        (void)column;
        return false;
    }

    // Why the last sample open (OpenFirst) gave no rows: the source's
    // error, for a reader that opens a failed sample closed; empty when the
    // sample opened.
    virtual std::string SampleError() const { return {}; }

    virtual int TotalRows() const = 0;
    virtual int ColumnCount() const = 0;
    // True when the source cannot tell its row count: the loop then reads
    // to the end.
    virtual bool TotalUnknown() const { return false; }
    virtual std::string SourceDescription() const = 0;
    virtual std::string BadFileName() const = 0;

protected:
    void SetRecordIndex(int index) { recordIndex_ = index; }
    void SetHasHeaderRow(bool value) { hasHeaderRow_ = value; }

private:
    bool hasHeaderRow_ = false;
    int recordIndex_ = 0;
};

}  // namespace tabvane
