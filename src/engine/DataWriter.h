#pragma once

#include "engine/SourceRecord.h"
#include "factory/TypeRegistry.h"
#include "platform/Error.h"
#include "schema/SampleRows.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tabvane {

class TTableStruct;

// A count of a destination table after a work ended, against what the work
// leads to expect: the rows before it (none in a table it emptied) and the
// records it committed.
struct DestinationCount {
    std::string table;  // as statements name it
    std::int64_t before = 0;
    std::int64_t committed = 0;
    std::int64_t found = 0;
    std::string problem;  // why the table could not be counted; empty when it was

    std::int64_t Expected() const { return before + committed; }
    bool Matches() const { return problem.empty() && found == Expected(); }
};

// "Verified: <table> holds 2500 rows, as expected (0 before the load + 2500
// committed)." or the line of a mismatch or of a count that failed.
std::string DestinationCountText(const DestinationCount& count);

// Raised by a writer when the database rolled back its whole unit of work
// (SQLSTATE class 40: a deadlock or lock timeout), the connection broke, a
// statement ran out of time, or a commit failed: the records written since
// the last commit are gone, so the item cannot go on. The record loop lets
// it end the item instead of counting one failed record.
class TransactionLostError : public Error {
public:
    using Error::Error;

    // The last record the lost unit of work held, when the writer learned of
    // the loss after the loop had converted records past it (a batch written
    // behind the loop); 0 otherwise. Those later records were never written
    // and count as not read.
    int LastRecordHeld() const { return lastRecordHeld_; }
    void SetLastRecordHeld(int index) { lastRecordHeld_ = index; }

private:
    int lastRecordHeld_ = 0;
};

// A writer receives the records of one conversion item, one column value
// at a time: BeforeWork once, then per record BeginRecord, SetValue or
// SetNull for every column and Write with the record as read, and
// AfterWork once at the end. Errors are raised as Error; a failing
// SetValue or Write costs only that record.
//
// A writer may hold records back and write several at once (the fast
// write modes of database writers): Write then takes the record, and a
// record the database refuses later goes to the rejected-records receiver
// instead of failing a Write. Flush writes what it holds; the record loop
// flushes before it reports a failure of its own, so that failures come
// in the order of the records, and when its records end.
class TDataWriter : public TObject {
public:
    static constexpr const char* kClassName = "TDataWriter";

    // The class name used in descriptions ("TDB2Writer").
    virtual std::string ClassName() const = 0;

    // The destination columns in write order.
    virtual std::vector<std::string> FieldNames() const = 0;
    virtual void BeforeWork() {}
    virtual void AfterWork() {}
    // Ends a work that cannot be finished: what was written since the last
    // commit is rolled back and nothing stays open. Nothing here.
    virtual void AbortWork() {}
    virtual void BeginRecord() {}
    virtual void SetValue(int column, const std::string& text) {
        (void)column;
        (void)text;
    }
    // The column of the record has no value (SQL NULL), which every writer
    // keeps apart from an empty text.
    virtual void SetNull(int column) = 0;
    // Writes the record whose values were set; `record` is the record as
    // read, which a writer that writes later keeps.
    virtual void Write(const SourceRecord& record) { (void)record; }
    // Writes every record held back now; refusals go to the receiver.
    // Nothing here.
    virtual void Flush() {}
    // A writer that sends a full batch on a thread of its own while the loop
    // converts the next records (WriteBehind) waits for that batch and
    // reports what became of it, as Write would have when the batch filled:
    // refusals go to the receiver, a lost unit of work raises. The records
    // taken since stay held, unless the receiver stopped the loop: then they
    // are dropped unwritten. Nothing here.
    virtual void FinishWriteBehind() {}
    // Where records refused after Write took them go (borrowed, may be
    // none). Without a receiver the first refused record raises its error
    // from Flush or AfterWork, and the records after it are not written.
    virtual void SetRejectedRecords(IRejectedRecords* receiver) { (void)receiver; }
    virtual std::string DestDescription() const { return {}; }
    // Records of this writer's works that stay in the destination: those
    // committed, and those of a work still open that it will commit when
    // it ends. A file keeps every record written. Nothing here.
    virtual int RecordsKept() const { return 0; }
    // Records of this writer's last work that Write took and the
    // destination neither kept nor refused: those that went with a lost
    // unit of work, and those AbortWork rolled back. Nothing here.
    virtual int RecordsLost() const { return 0; }
    // The count of the destination after the last work ended, when the
    // writer knows what to expect and counting is on; none here.
    virtual std::optional<DestinationCount> CountAfterWork() const { return std::nullopt; }
    // The write mode the last work ran in ("values_array"); empty for a
    // writer without modes.
    virtual std::string WriteModeName() const { return {}; }
    virtual bool NeedInitBySourceTableStruct() const { return true; }
    virtual void InitBySourceTableStruct(const TTableStruct& source) { (void)source; }
    virtual bool NeedReadSourceSample() const { return false; }
    virtual void ReadSourceSample(const SampleRows& samples) { (void)samples; }

    // "DataWriter class " + class name + "\r\n" + " Desc: " + DestDescription.
    std::string GetDescription() const;
    int ColumnCount() const { return static_cast<int>(FieldNames().size()); }
};

}  // namespace tabvane
