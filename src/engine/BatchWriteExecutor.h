#pragma once

#include "access/Values.h"
#include "engine/WriteBehindThread.h"
#include "engine/WriteExecutor.h"

#include <span>
#include <string>
#include <vector>

namespace tabvane {

// The frame of the fast write modes: records are converted as they come
// (SetValue raises exactly what the one-row executor raises, at the same
// record) and held back, then written several at a time by the mode's
// batch statement. A batch never spans a commit: it ends where the
// one-row executor would commit (every CommitInterval records written),
// so commits fall after the same records in every mode.
//
// A batch the database refuses for any reason other than a lost unit of
// work is written again in halves, each half again as one statement of the
// mode and a refused half halved again, down to single records, which go
// through the one-row statement with the values, date log and error texts
// of the one-row executor: a record that fails alone goes to the
// rejected-records receiver with its own values, and when the receiver
// answers that the loop stops there, the records after it are never
// written. Halves go in record order, so records are accepted and refused
// exactly as one at a time (one bad record among 1000 costs some twenty
// statements instead of 1000). Written counts only records the database
// accepted.
//
// A lost unit of work ends the item as in the one-row executor
// (TransactionLostError); the records it names as lost include every held
// record that Write had taken, the one being written among them.
//
// Writing behind (SetWriteBehind): a full batch goes to the database on a
// thread of its own (with the commit that follows it) while the loop
// converts the next records into a second batch; at most one batch is on
// its way. Its outcome is taken in on the loop's thread before anything
// that follows it in record order: when the next batch is full, at Flush
// (the loop flushes before it reports a failure of its own, and at its
// end) and at FinishWriteBehind. Counts, refusals (the halving replay runs
// on the loop's thread, with the rejected-records receiver), commits and
// lost units of work then come out exactly as when the batch was written
// when it filled: the records converted since stay held, a receiver that
// stops the loop drops them, and a lost unit of work drops them and names
// the last record it held (TransactionLostError::LastRecordHeld). The
// connection is used by one thread at a time: the loop's conversions do not
// use it, and everything else waits for the batch on its way.
//
// The modes need explicit transactions (DB2 has them); they are not used
// for tables with large-object columns (values of those stream).
class TBatchWriteExecutor : public TOneByOneExecutor {
public:
    TBatchWriteExecutor();
    ~TBatchWriteExecutor() override;

    // The one-row statement (the path for refused batches), then the mode's
    // batch statements.
    void BeginWork() override;
    // Flush, then the last commit.
    void EndWork() override;
    void SetValue(int column, const std::string& text) override;
    void SetNull(int column) override;
    // Takes the record; writes the batch when it is full.
    void Write(const SourceRecord& record) override;
    void Flush() override;
    void FinishWriteBehind() override;
    // Records taken by Write and not yet known to be written: those held for
    // the next batch and those of a batch on its way.
    int HeldCount() const override;

    // Records per batch, known once the work began.
    int RowsPerBatch() const { return rowsPerBatch_; }

protected:
    // Records per batch for the work's columns.
    virtual int BatchRowsFor(int columns) const = 0;
    // Readies the mode's statements once the one-row statement is prepared
    // on the writer's query.
    virtual void PrepareBatches() = 0;
    // Writes `rows` held records (their values one record after the other,
    // one value per column) in one go; raises when the database refuses
    // them. What the database kept of a refused batch must be undone by
    // UndoBatch. A batch of RowsPerBatch() records may be written on the
    // thread that writes behind: it must then use only the connection and
    // what PrepareBatches readied.
    virtual void WriteBatch(std::span<const ParamValue> values, int rows) = 0;
    // Undoes what a refused batch left (nothing when the batch statement is
    // all or nothing); raises when it cannot.
    virtual void UndoBatch() {}
    int ColumnCount() const { return static_cast<int>(FieldNames().size()); }
    // Waits for a batch still on its way and forgets its outcome: for the
    // destructors of the modes, before the statements it uses go.
    void AbandonWriteBehind() noexcept;

private:
    struct HeldRecord {
        SourceRecord record;
        std::string dateLog;  // the one-row executor's date log for it
    };
    struct Batch {
        std::vector<ParamValue> values;  // rowsPerBatch_ × columns, record after record
        std::vector<HeldRecord> held;
        int count = 0;  // records held
    };

    Batch& Filling() { return batches_[filling_]; }
    const Batch& Filling() const { return batches_[filling_]; }
    Batch& Sent() { return batches_[1 - filling_]; }
    const Batch& Sent() const { return batches_[1 - filling_]; }
    // Records the batch taking shape may hold before it must be written
    // (a batch on its way counted as written).
    int Room() const;
    ParamValue& Cell(int column);
    // Writes the first `count` records of the batch taking shape now and
    // moves the rest to its start; false when the rejected-records receiver
    // stopped the loop (the rest is then dropped).
    bool WriteHeld(int count);
    // Sends the full batch taking shape to the thread that writes behind;
    // the other batch takes shape from then on.
    void SendFilling();
    // Takes in the outcome of the batch on its way, when one is.
    void TakeInSent();
    // Writes `count` records of the batch from `first` as one statement of
    // the mode (of `rows` in the batch); false when the database refused
    // them (what it kept is undone). A lost unit of work raises, counting
    // the records from `first` on as lost.
    bool WriteRange(Batch& batch, int first, int count, int rows);
    // After a write of the records from `first` (of `rows`) was refused:
    // raises for a lost unit of work, else undoes what it left.
    void Refused(const std::exception& error, int first, int rows);
    // Writes again `count` records of a refused statement from `first`,
    // halving; false when the rejected-records receiver stopped the loop.
    bool WriteAgain(Batch& batch, int first, int count, int rows);
    // Writes one held record through the one-row statement; false when it
    // was refused and the receiver stopped the loop.
    bool WriteAlone(Batch& batch, int index, int rows);
    // Records the database accepted since the last commit; commits when the
    // interval is full.
    void Accepted(int records);
    bool CommitDueAfter(int records) const;

    int rowsPerBatch_ = 1;
    Batch batches_[2];
    int filling_ = 0;           // the batch taking shape; the other is the one on its way
    // How far the batch on its way got (set by the thread that writes it).
    enum class SentStage { Sending, Written, Committed };
    SentStage sentStage_ = SentStage::Sending;
    bool sentCommits_ = false;  // a commit follows the batch on its way
    TWriteBehindThread writeBehind_;  // last: it ends before the batches it writes go
};

}  // namespace tabvane
