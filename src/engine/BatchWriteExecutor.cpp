#include "engine/BatchWriteExecutor.h"

#include "engine/DataWriter.h"
#include "platform/Error.h"

#include <algorithm>

namespace tabvane {

TBatchWriteExecutor::TBatchWriteExecutor() = default;

TBatchWriteExecutor::~TBatchWriteExecutor() = default;

void TBatchWriteExecutor::BeginWork() {
    TOneByOneExecutor::BeginWork();
    if (!UsesTransactions()) {
        throw Error("Writing several records at once needs a database with transactions: a refused batch could not be "
                    "written again record by record.");
    }
    rowsPerBatch_ = std::max(BatchRowsFor(ColumnCount()), 1);
    heldCount_ = 0;
    values_.assign(static_cast<std::size_t>(rowsPerBatch_) * static_cast<std::size_t>(ColumnCount()), ParamValue{});
    held_.resize(static_cast<std::size_t>(rowsPerBatch_));
    PrepareBatches();
}

void TBatchWriteExecutor::EndWork() {
    Flush();
    TOneByOneExecutor::EndWork();
}

ParamValue& TBatchWriteExecutor::Cell(int column) {
    if (column < 0 || column >= ColumnCount()) {
        throw Error("TOneByOneExecutor.SetValue: column " + std::to_string(column) + " is not among the " +
                    std::to_string(ColumnCount()) + " columns of the statement.");
    }
    return values_[static_cast<std::size_t>(heldCount_ * ColumnCount() + column)];
}

void TBatchWriteExecutor::SetValue(int column, const std::string& text) { Convert(column, text, Cell(column)); }

void TBatchWriteExecutor::SetNull(int column) { ConvertNull(column, Cell(column)); }

int TBatchWriteExecutor::Room() const {
    // Commits fall where the one-row executor makes them.
    const int room = CommitCount > 0 ? std::min(rowsPerBatch_, CommitCount - sinceCommit_) : rowsPerBatch_;
    return std::max(room, 1);
}

void TBatchWriteExecutor::Write(const SourceRecord& record) {
    HeldRecord& held = held_[static_cast<std::size_t>(heldCount_)];
    held.record = record;
    held.dateLog.assign(DateLogText());
    DateLogText().clear();  // as after a write of the one-row executor
    ++heldCount_;
    if (heldCount_ >= Room()) WriteHeld();
}

void TBatchWriteExecutor::Flush() {
    if (heldCount_ > 0) WriteHeld();
}

void TBatchWriteExecutor::WriteHeld() {
    const int rows = heldCount_;
    if (WriteRange(0, rows, rows)) {
        heldCount_ = 0;
        sinceCommit_ += rows;
        if (CommitCount > 0 && sinceCommit_ >= CommitCount) Commit();
        return;
    }
    heldCount_ = 0;
    WriteAgain(0, rows, rows);
}

bool TBatchWriteExecutor::WriteRange(int first, int count, int rows) {
    const auto columns = static_cast<std::size_t>(ColumnCount());
    try {
        WriteBatch(std::span<const ParamValue>(values_.data() + static_cast<std::size_t>(first) * columns,
                                               static_cast<std::size_t>(count) * columns),
                   count);
    } catch (const std::exception& error) {
        // Lost with the unit of work: these records and those after them.
        if (const auto how = HowTheWorkWasLost(error)) {
            heldCount_ = 0;
            RaiseWorkLost(error.what(), *how, rows - first);
        }
        try {
            UndoBatch();
        } catch (const std::exception& undoError) {
            heldCount_ = 0;
            RaiseWorkLost(undoError.what(), "What a refused batch had written could not be undone", rows - first);
        }
        return false;
    }
    return true;
}

bool TBatchWriteExecutor::WriteAgain(int first, int count, int rows) {
    if (count == 1) return WriteAlone(first, rows);
    // Halves in record order, each again as one statement: a half the
    // database takes holds no record it would refuse alone, so only the
    // records it refuses alone are ever rejected, in the order they came.
    const int left = count / 2;
    for (const auto& [start, size] : {std::pair{first, left}, std::pair{first + left, count - left}}) {
        if (size > 1 && WriteRange(start, size, rows)) {
            sinceCommit_ += size;
            if (CommitCount > 0 && sinceCommit_ >= CommitCount) Commit();
            continue;
        }
        if (!WriteAgain(start, size, rows)) return false;
    }
    return true;
}

bool TBatchWriteExecutor::WriteAlone(int index, int rows) {
    const int columns = ColumnCount();
    // The dates of a record whose values are being set stay its own (the
    // one-row executor keeps them until its next write).
    struct DateLogKeeper {
        std::string& log;
        std::string kept;
        ~DateLogKeeper() { log = std::move(kept); }
    } keeper{DateLogText(), std::move(DateLogText())};
    for (int c = 0; c < columns; ++c) SetParam(c, values_[static_cast<std::size_t>(index * columns + c)]);
    HeldRecord& held = held_[static_cast<std::size_t>(index)];
    DateLogText() = held.dateLog;
    try {
        // Lost with the unit of work here: this record and those after it.
        WriteRow(rows - index - 1);
    } catch (const TransactionLostError&) {
        throw;
    } catch (const std::exception& error) {
        IRejectedRecords* receiver = RejectedRecords();
        if (!receiver) throw;
        return receiver->RecordRejected(held.record, error.what());
    }
    return true;
}

}  // namespace tabvane
