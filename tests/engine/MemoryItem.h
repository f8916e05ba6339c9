#pragma once

#include "engine/BadFileCreator.h"
#include "engine/ConvertItemView.h"
#include "engine/DataReader.h"
#include "engine/DataWriter.h"
#include "platform/Error.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tabvane::test {

// A reader over rows held in memory. It can claim another total than it
// has rows, claim an unknown total, and fail reading a cell.
class MemoryReader : public TDataReader {
public:
    MemoryReader(std::vector<std::string> names, std::vector<std::vector<std::string>> rows)
        : names_(std::move(names)), rows_(std::move(rows)) {}

    std::optional<int> claimedTotal;  // TotalRows reports this instead of the row count
    bool unknownTotal = false;
    std::function<bool(int record, int column)> failRead;
    std::function<bool(int record, int column)> isNull;  // a NULL cell reads as ""
    std::string badFileName;
    int opens = 0, closes = 0;

    std::string ClassName() const override { return "MemoryReader"; }
    void Open() override {
        ++opens;
        SetRecordIndex(1);
    }
    void Close() override { ++closes; }
    void GotoIndex(int index) override {
        while (RecordIndex() < index) Next();
    }
    bool HasNext() override { return RecordIndex() >= 1 && RecordIndex() <= static_cast<int>(rows_.size()); }
    void Next() override { SetRecordIndex(RecordIndex() + 1); }
    std::string FieldName(int column) const override { return names_.at(static_cast<std::size_t>(column)); }
    std::string Value(int column) override {
        if (failRead && failRead(RecordIndex(), column)) throw Error("cannot read the value");
        if (IsNull(column)) return {};
        return rows_.at(static_cast<std::size_t>(RecordIndex() - 1)).at(static_cast<std::size_t>(column));
    }
    bool IsNull(int column) override { return isNull && isNull(RecordIndex(), column); }
    int TotalRows() const override {
        if (unknownTotal) return -1;
        return claimedTotal ? *claimedTotal : static_cast<int>(rows_.size());
    }
    int ColumnCount() const override { return static_cast<int>(names_.size()); }
    bool TotalUnknown() const override { return unknownTotal; }
    std::string SourceDescription() const override { return "From Memory"; }
    std::string BadFileName() const override { return badFileName; }

private:
    std::vector<std::string> names_;
    std::vector<std::vector<std::string>> rows_;
};

// A writer that keeps the records it received (a NULL as "<null>"); a
// predicate makes a value or a record fail.
class MemoryWriter : public TDataWriter {
public:
    explicit MemoryWriter(std::vector<std::string> names) : names_(std::move(names)) {}

    std::function<bool(const std::vector<std::string>& record)> failWrite;
    std::function<bool(int column, const std::string& value)> failSetValue;
    std::function<void()> onAfterWork;
    std::vector<std::vector<std::string>> written;
    int beforeWork = 0, afterWork = 0;

    std::string ClassName() const override { return "MemoryWriter"; }
    std::vector<std::string> FieldNames() const override { return names_; }
    void BeforeWork() override { ++beforeWork; }
    void AfterWork() override {
        ++afterWork;
        if (onAfterWork) onAfterWork();
    }
    void BeginRecord() override { record_.assign(names_.size(), ""); }
    void SetValue(int column, const std::string& text) override {
        if (failSetValue && failSetValue(column, text)) throw Error("value does not fit");
        record_.at(static_cast<std::size_t>(column)) = text;
    }
    void SetNull(int column) override { record_.at(static_cast<std::size_t>(column)) = kNullValueText; }
    void Write(const SourceRecord&) override {
        if (failWrite && failWrite(record_)) throw Error("duplicate key");
        written.push_back(record_);
    }
    std::string DestDescription() const override { return "To Memory"; }
    int RecordsKept() const override { return static_cast<int>(written.size()); }

private:
    std::vector<std::string> names_;
    std::vector<std::string> record_;
};

// A conversion item over a reader (a memory reader, or one made for a
// test) and a writer (a memory writer or a real one).
class MemoryItem : public IConvertItem {
public:
    MemoryItem(TDataReader& reader, TDataWriter& writer) : reader_(reader), writer_(writer) {}

    int errorsToAllow = 0;
    bool beginsWriterWork = true;
    bool endsWriterWork = true;

    void Prepare() override {}
    TDataReader& DataReader() override { return reader_; }
    TDataWriter& DataWriter() override { return writer_; }
    TBadFileCreator& BadFileCreator() override { return badFile_; }
    void DoAfterDataReaderOpen() override { badFile_.Prepare(reader_); }
    int ErrorsToAllow() const override { return errorsToAllow; }
    bool BeginsWriterWork() const override { return beginsWriterWork; }
    bool EndsWriterWork() const override { return endsWriterWork; }

private:
    TDataReader& reader_;
    TDataWriter& writer_;
    TBadFileCreator badFile_;
};

// The reader's current record as the record loop reads it.
inline SourceRecord CurrentRecord(TDataReader& reader) {
    SourceRecord record;
    record.index = reader.RecordIndex();
    record.position = reader.PositionText();
    for (int i = 0; i < reader.ColumnCount(); ++i) {
        const bool isNull = reader.IsNull(i);
        record.nulls.push_back(isNull ? 1 : 0);
        record.values.push_back(isNull ? std::string() : reader.FilteredValue(i));
    }
    return record;
}

// Rows "1".."n" of one column "ID".
inline std::vector<std::vector<std::string>> NumberedRows(int count) {
    std::vector<std::vector<std::string>> rows;
    for (int i = 1; i <= count; ++i) rows.push_back({std::to_string(i)});
    return rows;
}

}  // namespace tabvane::test
