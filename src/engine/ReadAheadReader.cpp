#include "engine/ReadAheadReader.h"

#include "platform/Error.h"
#include "platform/StopSignals.h"

#include <algorithm>
#include <chrono>
#include <exception>

namespace tabvane {
namespace {

// Records that may wait at least, whatever the block size: a multi-row
// statement's worth and more, so that a fetch of the source runs while the
// loop writes.
constexpr std::size_t kLeastRecordsAhead = 4000;
constexpr std::size_t kLeastBlocks = 4;
// A text's bookkeeping besides its characters, for the byte bound.
constexpr std::size_t kBytesPerValue = sizeof(std::string) + 1;
// How often Close repeats its cancel while the reading thread still waits
// for the source (a cancel that came just before the wait began is lost).
constexpr auto kCancelAgainAfter = std::chrono::milliseconds(100);

// Runs a call of the source and returns its failure, if any. The failure
// is handed to the loop's thread only once its handler has ended here: the
// handler's end drops this thread's hold on the error, and dropping it
// after the loop's thread took the error would race with that thread's
// last use of it.
template <typename Call>
std::exception_ptr FailureOfCall(Call&& call) {
    try {
        call();
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

std::size_t BlocksFor(std::size_t recordsPerBlock) {
    return std::max(kLeastBlocks, (kLeastRecordsAhead + recordsPerBlock - 1) / recordsPerBlock);
}

}  // namespace

TReadAheadReader::TReadAheadReader(TDataReader& inner, int recordsPerBlock)
    : inner_(inner),
      recordsPerBlock_(static_cast<std::size_t>(std::max(recordsPerBlock, 1))),
      bytesPerBlock_(kMostQueuedBytes / BlocksFor(recordsPerBlock_)),
      queue_(BlocksFor(recordsPerBlock_), kMostQueuedBytes),
      totalRows_(inner.TotalRows()),
      totalUnknown_(inner.TotalUnknown()),
      hasHeaderRow_(inner.HasHeaderRow()),
      description_(inner.GetDescription()),
      sourceDescription_(inner.SourceDescription()),
      badFileName_(inner.BadFileName()) {
    if (inner.FiltersValues()) throw Error("A reader that saves values to files cannot read ahead.");
    for (int i = 0; i < inner.ColumnCount(); ++i) fieldNames_.push_back(inner.FieldName(i));
    SetRecordIndex(inner.RecordIndex());
}

TReadAheadReader::~TReadAheadReader() { StopReading(); }

void TReadAheadReader::Start() {
    if (started_) return;
    started_ = true;
    thread_ = std::thread([this] { ReadAll(); });
}

void TReadAheadReader::ReadAll() {
    BlockStopSignalsOnThisThread();
    std::unique_ptr<RecordBlock> block = queue_.EmptyBlock();
    std::exception_ptr failure = FailureOfCall([&] { ReadRecords(block); });
    // Not the source's own failure (memory): the source ends here for the
    // loop, with this error.
    if (failure && block && !stopping_) {
        block->failure = std::move(failure);
        block->failedAsking = true;
        PushLast(std::move(block));
    }
    {
        std::lock_guard lock(doneMutex_);
        done_ = true;
    }
    doneChanged_.notify_all();
}

void TReadAheadReader::ReadRecords(std::unique_ptr<RecordBlock>& block) {
    while (!stopping_) {
        bool more = false;
        if (std::exception_ptr failure = FailureOfCall([&] { more = inner_.HasNext(); })) {
            block->failure = std::move(failure);
            block->failedAsking = true;
            PushLast(std::move(block));
            return;
        }
        if (!more) {
            PushLast(std::move(block));
            return;
        }
        ReadCurrentInto(*block);
        if (block->count >= recordsPerBlock_ || block->bytes >= bytesPerBlock_) {
            if (!queue_.Push(std::move(block))) return;
            block = queue_.EmptyBlock();
        }
        inNext_ = true;
        if (stopping_) return;
        std::exception_ptr failure = FailureOfCall([&] { inner_.Next(); });
        inNext_ = false;
        if (failure) {
            if (stopping_) return;  // the cancel of Close, or a failure nobody will read
            block->failure = std::move(failure);
            PushLast(std::move(block));
            return;
        }
    }
}

void TReadAheadReader::ReadCurrentInto(RecordBlock& block) {
    if (block.records.size() <= block.count) block.records.emplace_back();
    RecordReadAhead& ahead = block.records[block.count++];
    SourceRecord& record = ahead.record;
    const auto columns = fieldNames_.size();
    record.index = inner_.RecordIndex();
    record.position = inner_.PositionText();
    record.values.resize(columns);
    record.nulls.assign(columns, 0);
    ahead.failures.clear();
    std::size_t bytes = record.position.size();
    for (std::size_t i = 0; i < columns; ++i) {
        const int column = static_cast<int>(i);
        std::string& value = record.values[i];
        try {
            if (inner_.IsNull(column)) {
                record.nulls[i] = 1;
                value.clear();
                continue;
            }
        } catch (...) {
            ahead.failures.push_back({column, true, std::current_exception()});
            value.clear();
            continue;
        }
        try {
            inner_.ReadFilteredValue(column, value);
        } catch (...) {
            ahead.failures.push_back({column, false, std::current_exception()});
            value.clear();
        }
        bytes += value.size() + kBytesPerValue;
    }
    block.bytes += bytes;
}

void TReadAheadReader::PushLast(std::unique_ptr<RecordBlock> block) {
    block->last = true;
    block->indexAfter = inner_.RecordIndex();
    queue_.Push(std::move(block));
}

void TReadAheadReader::StopReading() {
    if (!thread_.joinable()) return;
    stopping_ = true;
    queue_.Cancel();
    // A thread that only waits for room ends at once; one that waits for
    // the source is cancelled once it waited a while (a cancel is sent to
    // the server, which must not meet the next statement there instead).
    std::unique_lock lock(doneMutex_);
    while (!doneChanged_.wait_for(lock, kCancelAgainAfter, [&] { return done_; })) {
        if (inNext_) inner_.CancelRead();
    }
    lock.unlock();
    thread_.join();
}

void TReadAheadReader::Open() { throw Error("A reader that reads ahead reads an open source: it cannot open it."); }

void TReadAheadReader::GotoIndex(int index) {
    if (index != RecordIndex()) throw Error("A reader that reads ahead cannot move to a record: it reads on.");
}

void TReadAheadReader::Close() {
    StopReading();
    block_.reset();
    inner_.Close();
}

void TReadAheadReader::TakeBlocksUntilARecord() {
    while (!block_ || (position_ >= block_->count && !block_->last)) {
        if (block_) queue_.Return(std::move(block_));
        position_ = 0;
        block_ = queue_.Pop();
        if (!block_) throw Error("The source was closed while it was read.");
    }
    if (position_ < block_->count) {
        SetRecordIndex(block_->records[position_].record.index);
    } else {
        SetRecordIndex(block_->indexAfter);
    }
}

const RecordReadAhead* TReadAheadReader::Current() {
    TakeBlocksUntilARecord();
    return position_ < block_->count ? &block_->records[position_] : nullptr;
}

std::string TReadAheadReader::PositionText() const {
    if (block_ && position_ < block_->count) return block_->records[position_].record.position;
    return TDataReader::PositionText();
}

bool TReadAheadReader::HasNext() {
    if (Current()) return true;
    if (block_->failure && block_->failedAsking) std::rethrow_exception(block_->failure);
    return false;
}

void TReadAheadReader::Next() {
    if (!Current()) return;
    ++position_;
    TakeBlocksUntilARecord();
    if (position_ < block_->count || !block_->failure || block_->failedAsking) return;
    // Moving past the last record failed: once, as the inner reader's move did.
    const std::exception_ptr failure = block_->failure;
    block_->failure = nullptr;
    std::rethrow_exception(failure);
}

const ColumnReadFailure* TReadAheadReader::FailureOf(const RecordReadAhead& record, int column) const {
    for (const ColumnReadFailure& failure : record.failures) {
        if (failure.column == column) return &failure;
    }
    return nullptr;
}

std::string TReadAheadReader::FieldName(int column) const {
    if (column < 0 || static_cast<std::size_t>(column) >= fieldNames_.size()) {
        throw Error("Field index " + std::to_string(column) + " out of range.");
    }
    return fieldNames_[static_cast<std::size_t>(column)];
}

bool TReadAheadReader::IsNull(int column) {
    const RecordReadAhead* current = Current();
    if (!current) throw Error("There is no record to read: the source has ended.");
    if (const ColumnReadFailure* failure = FailureOf(*current, column); failure && failure->fromIsNull) {
        std::rethrow_exception(failure->error);
    }
    return current->record.nulls.at(static_cast<std::size_t>(column)) != 0;
}

const std::string& TReadAheadReader::TextOf(int column) {
    const RecordReadAhead* current = Current();
    if (!current) throw Error("There is no record to read: the source has ended.");
    if (const ColumnReadFailure* failure = FailureOf(*current, column)) std::rethrow_exception(failure->error);
    return current->record.values.at(static_cast<std::size_t>(column));
}

std::string TReadAheadReader::Value(int column) { return TextOf(column); }

void TReadAheadReader::ReadFilteredValue(int column, std::string& into) { into.assign(TextOf(column)); }

}  // namespace tabvane
