#pragma once

#include "access/Values.h"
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
    int HeldCount() const override { return heldCount_; }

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
    // UndoBatch.
    virtual void WriteBatch(std::span<const ParamValue> values, int rows) = 0;
    // Undoes what a refused batch left (nothing when the batch statement is
    // all or nothing); raises when it cannot.
    virtual void UndoBatch() {}
    int ColumnCount() const { return static_cast<int>(FieldNames().size()); }

private:
    struct HeldRecord {
        SourceRecord record;
        std::string dateLog;  // the one-row executor's date log for it
    };

    // Records the batch taking shape may hold before it must be written.
    int Room() const;
    ParamValue& Cell(int column);
    void WriteHeld();
    // Writes `count` held records from `first` as one statement of the mode
    // (of `rows` held); false when the database refused them (what it kept
    // is undone). A lost unit of work raises, counting the records from
    // `first` on as lost.
    bool WriteRange(int first, int count, int rows);
    // Writes again `count` held records from `first` of a refused statement,
    // halving; false when the rejected-records receiver stopped the loop.
    bool WriteAgain(int first, int count, int rows);
    // Writes one held record through the one-row statement; false when it
    // was refused and the receiver stopped the loop.
    bool WriteAlone(int index, int rows);

    int rowsPerBatch_ = 1;
    std::vector<ParamValue> values_;  // rowsPerBatch_ × columns, record after record
    std::vector<HeldRecord> held_;
    int heldCount_ = 0;
};

}  // namespace tabvane
