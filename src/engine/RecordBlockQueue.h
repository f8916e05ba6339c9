#pragma once

#include "engine/SourceRecord.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <vector>

namespace tabvane {

// A column of a record read ahead whose reading raised: the loop meets
// the same exception from the same call when it reads the column.
struct ColumnReadFailure {
    int column = 0;
    bool fromIsNull = false;  // IsNull raised (else the value's text did)
    std::exception_ptr error;
};

// A record of the source as it was read, ahead of the loop.
struct RecordReadAhead {
    SourceRecord record;
    std::vector<ColumnReadFailure> failures;  // usually none
};

// Records read ahead in source order, and whether the source ends after
// them. Blocks are recycled: their records keep the storage of their
// texts, so reading allocates nothing per record once running.
struct RecordBlock {
    std::vector<RecordReadAhead> records;  // the first `count` are this block's
    std::size_t count = 0;
    std::size_t bytes = 0;  // of the texts of those records
    bool last = false;      // the source has no records after these
    // Why it has none: moving past the last record raised this, or asking
    // whether there is one did (failedAsking); null: the source ended.
    std::exception_ptr failure;
    bool failedAsking = false;
    // The reader's record index after its last move (past the end, or the
    // move that failed).
    int indexAfter = 0;

    void Clear() {
        count = 0;
        bytes = 0;
        last = false;
        failure = nullptr;
        failedAsking = false;
        indexAfter = 0;
    }
};

// Hands blocks of records from one reading thread to the record loop's
// thread: at most mostBlocks blocks and mostBytes bytes of texts wait at
// once (a single block always fits, so one huge record still moves).
// Cancel wakes both sides and makes every later wait return at once.
class RecordBlockQueue {
public:
    RecordBlockQueue(std::size_t mostBlocks, std::size_t mostBytes) : mostBlocks_(mostBlocks), mostBytes_(mostBytes) {}

    // Reading side: an empty block to fill, reused when one was returned.
    std::unique_ptr<RecordBlock> EmptyBlock() {
        std::lock_guard lock(mutex_);
        if (spare_.empty()) return std::make_unique<RecordBlock>();
        std::unique_ptr<RecordBlock> block = std::move(spare_.back());
        spare_.pop_back();
        block->Clear();
        return block;
    }

    // Reading side: waits for room, then queues the block. False when
    // cancelled (the block is dropped).
    bool Push(std::unique_ptr<RecordBlock> block) {
        std::unique_lock lock(mutex_);
        roomFreed_.wait(lock, [&] { return cancelled_ || HasRoomFor(*block); });
        if (cancelled_) return false;
        queuedBytes_ += block->bytes;
        queued_.push_back(std::move(block));
        blockQueued_.notify_one();
        return true;
    }

    // Loop side: waits for the next block; null when cancelled.
    std::unique_ptr<RecordBlock> Pop() {
        std::unique_lock lock(mutex_);
        blockQueued_.wait(lock, [&] { return cancelled_ || !queued_.empty(); });
        if (cancelled_) return nullptr;
        std::unique_ptr<RecordBlock> block = std::move(queued_.front());
        queued_.pop_front();
        queuedBytes_ -= block->bytes;
        roomFreed_.notify_one();
        return block;
    }

    // Loop side: a block whose records were taken, for reuse.
    void Return(std::unique_ptr<RecordBlock> block) {
        std::lock_guard lock(mutex_);
        if (spare_.size() < mostBlocks_) spare_.push_back(std::move(block));
    }

    void Cancel() {
        {
            std::lock_guard lock(mutex_);
            cancelled_ = true;
        }
        roomFreed_.notify_all();
        blockQueued_.notify_all();
    }

    bool Cancelled() const {
        std::lock_guard lock(mutex_);
        return cancelled_;
    }

private:
    bool HasRoomFor(const RecordBlock& block) const {
        if (queued_.empty()) return true;
        return queued_.size() < mostBlocks_ && queuedBytes_ + block.bytes <= mostBytes_;
    }

    const std::size_t mostBlocks_;
    const std::size_t mostBytes_;
    mutable std::mutex mutex_;
    std::condition_variable roomFreed_;
    std::condition_variable blockQueued_;
    std::deque<std::unique_ptr<RecordBlock>> queued_;
    std::vector<std::unique_ptr<RecordBlock>> spare_;
    std::size_t queuedBytes_ = 0;
    bool cancelled_ = false;
};

}  // namespace tabvane
