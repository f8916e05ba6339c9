#pragma once

#include "engine/DataReader.h"
#include "engine/RecordBlockQueue.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tabvane {

// Reads an open source on a thread of its own, a few blocks of records
// ahead of the record loop, so that waiting for the source overlaps
// converting and writing. To the loop it is the inner reader: the same
// records, indexes and positions, the same exceptions from the same calls
// (a column that failed to read raises its error when the loop reads it; a
// move past a record that failed raises from Next, with the index the inner
// reader stood at), and the source ends where the inner reader ended.
//
// The inner reader (borrowed) must be open and standing at its first
// record; from Start until Close only the reading thread uses it. Records
// queued but never taken by the loop are never counted anywhere. Not for
// readers whose shown values differ from those written (FiltersValues):
// those write files per record as the loop converts it.
class TReadAheadReader : public TDataReader {
public:
    // Records per block, and how much may wait: at least four blocks and
    // some thousands of records, at most kMostQueuedBytes of texts.
    TReadAheadReader(TDataReader& inner, int recordsPerBlock);
    // Stops the reading thread (the inner reader stays open).
    ~TReadAheadReader() override;
    TReadAheadReader(const TReadAheadReader&) = delete;
    TReadAheadReader& operator=(const TReadAheadReader&) = delete;

    static constexpr std::size_t kMostQueuedBytes = 8u << 20;

    std::string ClassName() const override { return "TReadAheadReader"; }
    TDataReader& Inner() const { return inner_; }

    // Starts reading ahead.
    void Start();

    std::string PositionText() const override;
    bool HasHeaderRow() const override { return hasHeaderRow_; }
    std::string GetDescription() const override { return description_; }

    // The inner reader was opened and positioned before: opening or moving
    // this one is an error.
    void Open() override;
    void GotoIndex(int index) override;
    // Stops the reading thread (a wait for the source is cancelled), then
    // closes the inner reader.
    void Close() override;
    bool HasNext() override;
    void Next() override;

    std::string FieldName(int column) const override;
    std::string Value(int column) override;
    std::string FilteredValue(int column) override { return Value(column); }
    void ReadFilteredValue(int column, std::string& into) override;
    bool IsNull(int column) override;
    int TotalRows() const override { return totalRows_; }
    int ColumnCount() const override { return static_cast<int>(fieldNames_.size()); }
    bool TotalUnknown() const override { return totalUnknown_; }
    std::string SourceDescription() const override { return sourceDescription_; }
    std::string BadFileName() const override { return badFileName_; }

private:
    // The reading thread.
    void ReadAll();
    void ReadRecords(std::unique_ptr<RecordBlock>& block);
    void ReadCurrentInto(RecordBlock& block);
    // Queues the last block; what ended the source is set on it.
    void PushLast(std::unique_ptr<RecordBlock> block);
    void StopReading();

    // The loop's side: the record it stands at; null past the end.
    const RecordReadAhead* Current();
    // Takes the next block until one holds a record or the source ended.
    void TakeBlocksUntilARecord();
    const ColumnReadFailure* FailureOf(const RecordReadAhead& record, int column) const;
    // The current record's text of the column, or the error its reading met.
    const std::string& TextOf(int column);

    TDataReader& inner_;
    const std::size_t recordsPerBlock_;
    const std::size_t bytesPerBlock_;
    RecordBlockQueue queue_;

    // Copied from the inner reader before reading starts.
    std::vector<std::string> fieldNames_;
    int totalRows_ = 0;
    bool totalUnknown_ = false;
    bool hasHeaderRow_ = false;
    std::string description_;
    std::string sourceDescription_;
    std::string badFileName_;

    // The loop's side.
    std::unique_ptr<RecordBlock> block_;
    std::size_t position_ = 0;
    int indexAfterEnd_ = 0;
    bool ended_ = false;

    // Between the threads.
    std::thread thread_;
    bool started_ = false;
    std::atomic<bool> stopping_ = false;
    std::atomic<bool> inNext_ = false;  // the reading thread waits in the inner Next
    std::mutex doneMutex_;
    std::condition_variable doneChanged_;
    bool done_ = false;
};

}  // namespace tabvane
