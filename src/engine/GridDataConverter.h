#pragma once

#include "engine/IterativeConverter.h"
#include "engine/SourceRecord.h"

#include <memory>

namespace tabvane {

class IConvertItem;
class TDataReader;
class TDataWriter;
class TBadFileCreator;
class TReadAheadReader;
class TransactionLostError;

// The record loop over one conversion item: pulls every record of the
// item's reader through its writer column by column, counts and reports
// failed records and copies them to the item's bad file. One converter
// runs the items of a session one after another; the item is borrowed.
//
// Each record is read once into a SourceRecord, which the writer takes
// with Write. A writer that writes several records at once reports a
// record it could not store later (IRejectedRecords); such a record fails
// exactly as a record whose Write failed, with its own values and
// position. The loop keeps the order of one record at a time: before it
// reports a failure of its own (a read or set-value error) the writer
// writes what it holds, and when its records end it writes the rest; the
// error limit then ends the loop after the record that exceeded it, the
// records read after that one are not converted, and Succeeded counts
// only the records the destination took.
//
// A writer that writes a full batch behind the loop (WriteBehind) hands
// over its outcome before anything the loop does after it in record order:
// the loop flushes before reporting a failure of its own and at its end,
// and a failing read first takes in the batch on its way (a refusal there
// may end the loop by the error limit before the read, a lost unit of work
// ends the item with the lost records). When a unit of work is lost that
// way, the loop stands where it stood when that batch filled: the records
// converted after it count as not read.
//
// A window's run, which pumps messages after every record, takes in each
// batch before pumping, so a Stop clicked there comes after the batch's
// results: such a run gains nothing from writing behind.
//
// A database source is read ahead on a thread of its own (TReadAheadReader,
// [DBRead] ReadAhead) once the item's first record is reached; the loop
// reads it as it would read the source, and closing the reader at the
// item's end stops that thread.
class TGridDataConverter : public TIterativeConverter, private IRejectedRecords {
public:
    TGridDataConverter();
    ~TGridDataConverter() override;

    void SetConvertItem(IConvertItem* item) { item_ = item; }
    IConvertItem* ConvertItem() const { return item_; }

    // True while a writer's work was begun (BeforeWork) and not yet ended:
    // between the items of several sources sharing one writer, or after an
    // item ended in an error.
    bool WriterWorkOpen() const { return openWriter_ != nullptr; }
    // Ends the open work with AfterWork (its records are committed).
    void EndOpenWriterWork();
    // Ends the open work with AbortWork (uncommitted records are rolled back).
    void AbortOpenWriterWork();
    // Records of the item that stay in the destination (those committed, or
    // still to be committed by an open shared work); for the line that says
    // what a failed item left behind.
    int ItemRecordsKept() const;
    // What became of the item's records, once its loop ended (and, for an
    // item that failed, once its writer's work was aborted).
    RecordCounts ItemCounts() const;
    // The writer of the last item; none before one was prepared.
    const TDataWriter* Writer() const { return writer_; }
    // The bad file the last item wrote; empty when it wrote none.
    std::string BadFileWritten() const;

protected:
    void Init() override;
    void StartConvert() override;
    void EndConvert() override;
    void Finalize() override;
    bool HasNext() override;
    void Next() override;
    void ConvertOneRecord() override;
    void ConvertRecord();
    bool TotalUnknown() const override;
    void CalcTotalRows() override;
    int CurrentIndex() const override;
    // A batch written behind the loop is taken in before a window's messages
    // are pumped: a Stop clicked then comes after its results, as when it
    // is written when it fills (so a run that pumps writes in turn).
    void BeforePumpingMessages() override;

private:
    // From here on the loop reads the source through a reader that reads
    // ahead, when that pays: a database source whose values are written as
    // read.
    void ReadAheadFromHere();
    // Reads a column of the current record into record_.
    void ReadColumn(int column);
    // The writer writes the records it holds, which came before the
    // current one. False when one of them exceeded the error limit: the
    // loop then stands after that record, and the current one is not
    // converted.
    bool HeldRecordsWritten();
    // The records the writer still holds when the loop ends are written,
    // and the counts and the error limit come out as if each had been
    // written when it was read.
    void WriteHeldRecordsAtEnd();
    bool RecordRejected(const SourceRecord& record, const std::string& message) override;
    // Takes in a batch the writer writes behind the loop (before a window's
    // messages, or before a failing read ends the item); true when a refusal
    // in it exceeded the error limit. A lost unit of work raises.
    bool WriteBehindReachedTheLimit();
    // The loop ends by the limit before a read it would not have made: it
    // stands as after the move past the record that exceeded it.
    void StandAfterLimitRecord();
    // A unit of work lost in a batch written behind: the loop stands again
    // where it stood when the batch's last record was written (0: the loss
    // came with the record being written).
    void StandAtLostBatch(const TransactionLostError& lost);
    // A record whose writing failed.
    void WriteFailed(const SourceRecord& record, const std::string& message);
    // A record error: counted, reported with text, and (except for read
    // errors) the record copied to the bad file first; unreadable says why
    // the record could not be read whole for it.
    void RecordFailed(const SourceRecord& record, const std::string& text, const std::string& message, bool toBadFile,
                      const std::string& unreadable = {});
    // Copies the failed record to the bad file; a record that cannot be
    // saved counts as lost (the first is reported at error level).
    void SaveToBadFile(const SourceRecord& record, const std::string& unreadable);
    std::string WriteErrorText(const SourceRecord& record) const;
    // Records the loop converted, as one record at a time converts them.
    int RecordsRead() const;

    IConvertItem* item_ = nullptr;
    int columnCount_ = 0;
    SourceRecord record_;
    bool keepShown_ = false;  // the reader's shown values differ from those written
    int firstRecord_ = 0;     // index of the first record the loop converted
    int lastRecord_ = 0;      // index of the last record the loop converted
    int limitAt_ = 0;         // a held record that exceeded the error limit
    int standsAt_ = 0;        // where the loop stands after limitAt_ (records read after it are not converted)
    int rejectedAt_ = 0;      // a held record being reported as rejected
    TDataReader* reader_ = nullptr;
    std::unique_ptr<TReadAheadReader> readAhead_;  // over the item's reader, once reading ahead
    TDataWriter* writer_ = nullptr;
    TBadFileCreator* badFile_ = nullptr;
    TDataWriter* openWriter_ = nullptr;
    int keptBeforeItem_ = 0;  // the writer's kept records when the item began
    int lostBeforeItem_ = 0;  // the writer's lost records when the item began
};

}  // namespace tabvane
