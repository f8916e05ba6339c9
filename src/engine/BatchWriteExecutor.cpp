#include "engine/BatchWriteExecutor.h"

#include "access/Connection.h"
#include "access/Query.h"
#include "engine/DataWriter.h"
#include "platform/Error.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace tabvane {

TBatchWriteExecutor::TBatchWriteExecutor() = default;

TBatchWriteExecutor::~TBatchWriteExecutor() = default;

void TBatchWriteExecutor::AbandonWriteBehind() noexcept {
    try {
        writeBehind_.Wait();
    } catch (...) {
        // The work is being thrown away; what the batch met does not matter.
    }
}

void TBatchWriteExecutor::BeginWork() {
    TOneByOneExecutor::BeginWork();
    if (!UsesTransactions()) {
        throw Error("Writing several records at once needs a database with transactions: a refused batch could not be "
                    "written again record by record.");
    }
    rowsPerBatch_ = std::max(BatchRowsFor(ColumnCount()), 1);
    const auto cells = static_cast<std::size_t>(rowsPerBatch_) * static_cast<std::size_t>(ColumnCount());
    filling_ = 0;
    // The second batch takes shape while the first is on its way.
    for (Batch& batch : std::span<Batch>(batches_, WritesBehind() ? 2 : 1)) {
        batch.count = 0;
        batch.values.assign(cells, ParamValue{});
        batch.held.resize(static_cast<std::size_t>(rowsPerBatch_));
    }
    PrepareBatches();
}

void TBatchWriteExecutor::EndWork() {
    Flush();
    TOneByOneExecutor::EndWork();
}

int TBatchWriteExecutor::HeldCount() const {
    return Filling().count + (writeBehind_.Running() ? Sent().count : 0);
}

ParamValue& TBatchWriteExecutor::Cell(int column) {
    if (column < 0 || column >= ColumnCount()) {
        throw Error("TOneByOneExecutor.SetValue: column " + std::to_string(column) + " is not among the " +
                    std::to_string(ColumnCount()) + " columns of the statement.");
    }
    return Filling().values[static_cast<std::size_t>(Filling().count * ColumnCount() + column)];
}

void TBatchWriteExecutor::SetValue(int column, const std::string& text) { Convert(column, text, Cell(column)); }

void TBatchWriteExecutor::SetNull(int column) { ConvertNull(column, Cell(column)); }

bool TBatchWriteExecutor::CommitDueAfter(int records) const { return CommitCount > 0 && records >= CommitCount; }

int TBatchWriteExecutor::Room() const {
    // Commits fall where the one-row executor makes them.
    int since = sinceCommit_;
    if (writeBehind_.Running()) since = sentCommits_ ? 0 : since + Sent().count;
    const int room = CommitCount > 0 ? std::min(rowsPerBatch_, CommitCount - since) : rowsPerBatch_;
    return std::max(room, 1);
}

void TBatchWriteExecutor::Write(const SourceRecord& record) {
    Batch& batch = Filling();
    HeldRecord& held = batch.held[static_cast<std::size_t>(batch.count)];
    held.record = record;
    held.dateLog.assign(DateLogText());
    DateLogText().clear();  // as after a write of the one-row executor
    ++batch.count;
    if (batch.count < Room()) return;
    if (!WritesBehind()) {
        WriteHeld(batch.count);
        return;
    }
    TakeInSent();
    // After a refused batch the next commit may fall inside what is held.
    while (Filling().count > 0 && Filling().count >= Room()) {
        if (Filling().count == rowsPerBatch_ && Room() == rowsPerBatch_) {
            SendFilling();
            return;
        }
        if (!WriteHeld(Room())) return;
    }
}

void TBatchWriteExecutor::Flush() {
    TakeInSent();
    while (Filling().count > 0) {
        if (!WriteHeld(std::min(Filling().count, Room()))) return;
    }
}

void TBatchWriteExecutor::FinishWriteBehind() { TakeInSent(); }

void TBatchWriteExecutor::SendFilling() {
    Batch& batch = Filling();
    const int rows = batch.count;
    sentCommits_ = CommitDueAfter(sinceCommit_ + rows);
    sentStage_ = SentStage::Sending;
    const auto cells = static_cast<std::size_t>(rows) * static_cast<std::size_t>(ColumnCount());
    const auto values = std::span<const ParamValue>(batch.values.data(), cells);
    Connection* connection = GetQuery().GetConnection();
    if (!connection) throw Error("The writer's query has no connection.");
    try {
        writeBehind_.Start([this, values, rows, connection, commits = sentCommits_] {
            WriteBatch(values, rows);
            sentStage_ = SentStage::Written;
            if (!commits) return;
            connection->Commit();
            sentStage_ = SentStage::Committed;
            connection->StartTransaction();
        });
    } catch (const std::system_error&) {
        // No thread to be had: the batch is written now, as in turn.
        WriteHeld(rows);
        return;
    }
    filling_ = 1 - filling_;
    Filling().count = 0;
}

void TBatchWriteExecutor::TakeInSent() {
    if (!writeBehind_.Running()) return;
    Batch& sent = Sent();
    const int rows = std::exchange(sent.count, 0);
    const int last = sent.held[static_cast<std::size_t>(rows - 1)].record.index;
    std::exception_ptr failure;
    try {
        writeBehind_.Wait();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) {
        sinceCommit_ += rows;
        if (sentCommits_) {
            committed_ += sinceCommit_;
            sinceCommit_ = 0;
        }
        return;
    }
    try {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& error) {
            switch (sentStage_) {
                case SentStage::Sending:
                    // Refused: written again in halves here, as when it filled.
                    Refused(error, 0, rows);
                    if (!WriteAgain(sent, 0, rows, rows)) Filling().count = 0;
                    return;
                case SentStage::Written: sinceCommit_ += rows; break;
                case SentStage::Committed:
                    committed_ += sinceCommit_ + rows;
                    sinceCommit_ = 0;
                    break;
            }
            RaiseWorkLost(error.what(), HowTheWorkWasLost(error).value_or("The commit failed"), 0);
        }
    } catch (TransactionLostError& lost) {
        // The records converted since were never written.
        Filling().count = 0;
        lost.SetLastRecordHeld(last);
        throw;
    }
}

bool TBatchWriteExecutor::WriteHeld(int count) {
    Batch& batch = Filling();
    const int rest = batch.count - count;
    const int last = batch.held[static_cast<std::size_t>(count - 1)].record.index;
    // Out of the held count while written: a lost unit of work counts them.
    batch.count = 0;
    bool goesOn = true;
    try {
        if (WriteRange(batch, 0, count, count)) {
            Accepted(count);
        } else {
            goesOn = WriteAgain(batch, 0, count, count);
        }
    } catch (TransactionLostError& lost) {
        // Records held after these were never written.
        if (rest > 0) lost.SetLastRecordHeld(last);
        throw;
    }
    if (!goesOn || rest == 0) return goesOn;
    const auto columns = static_cast<std::size_t>(ColumnCount());
    const auto from = static_cast<std::size_t>(count);
    std::move(batch.held.begin() + static_cast<std::ptrdiff_t>(from),
              batch.held.begin() + static_cast<std::ptrdiff_t>(from) + rest, batch.held.begin());
    std::move(batch.values.begin() + static_cast<std::ptrdiff_t>(from * columns),
              batch.values.begin() + static_cast<std::ptrdiff_t>((from + static_cast<std::size_t>(rest)) * columns),
              batch.values.begin());
    batch.count = rest;
    return true;
}

void TBatchWriteExecutor::Accepted(int records) {
    sinceCommit_ += records;
    if (CommitDueAfter(sinceCommit_)) Commit();
}

bool TBatchWriteExecutor::WriteRange(Batch& batch, int first, int count, int rows) {
    const auto columns = static_cast<std::size_t>(ColumnCount());
    try {
        WriteBatch(std::span<const ParamValue>(batch.values.data() + static_cast<std::size_t>(first) * columns,
                                               static_cast<std::size_t>(count) * columns),
                   count);
    } catch (const std::exception& error) {
        Refused(error, first, rows);
        return false;
    }
    return true;
}

void TBatchWriteExecutor::Refused(const std::exception& error, int first, int rows) {
    // Lost with the unit of work: these records and those after them.
    if (const auto how = HowTheWorkWasLost(error)) RaiseWorkLost(error.what(), *how, rows - first);
    try {
        UndoBatch();
    } catch (const std::exception& undoError) {
        RaiseWorkLost(undoError.what(), "What a refused batch had written could not be undone", rows - first);
    }
}

bool TBatchWriteExecutor::WriteAgain(Batch& batch, int first, int count, int rows) {
    if (count == 1) return WriteAlone(batch, first, rows);
    // Halves in record order, each again as one statement: a half the
    // database takes holds no record it would refuse alone, so only the
    // records it refuses alone are ever rejected, in the order they came.
    const int left = count / 2;
    for (const auto& [start, size] : {std::pair{first, left}, std::pair{first + left, count - left}}) {
        if (size > 1 && WriteRange(batch, start, size, rows)) {
            Accepted(size);
            continue;
        }
        if (!WriteAgain(batch, start, size, rows)) return false;
    }
    return true;
}

bool TBatchWriteExecutor::WriteAlone(Batch& batch, int index, int rows) {
    const int columns = ColumnCount();
    // The dates of a record whose values are being set stay its own (the
    // one-row executor keeps them until its next write).
    struct DateLogKeeper {
        std::string& log;
        std::string kept;
        ~DateLogKeeper() { log = std::move(kept); }
    } keeper{DateLogText(), std::move(DateLogText())};
    for (int c = 0; c < columns; ++c) SetParam(c, batch.values[static_cast<std::size_t>(index * columns + c)]);
    HeldRecord& held = batch.held[static_cast<std::size_t>(index)];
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
