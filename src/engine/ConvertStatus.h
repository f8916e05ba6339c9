#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace tabvane {

// What became of the records of one item. Every record read is in exactly
// one of the other three counts: committed + rejected + lost = read.
struct RecordCounts {
    int read = 0;       // records the loop took from the source
    int committed = 0;  // in the destination (or to be committed by a work shared with later items)
    // refused by the destination, or a value could not be read or bound:
    // in the bad file, or (a record that could not be read) named in the log
    int rejected = 0;
    // in neither: gone with a unit of work (a rolled back transaction, a
    // broken connection, a failed commit), or rejected and not saved to the
    // bad file
    int lost = 0;

    bool operator==(const RecordCounts&) const = default;
};

// "Records: 2500 read, 2489 committed, 11 rejected, 0 lost."
std::string RecordCountsText(const RecordCounts& counts);

// The counts, texts and events of one item's run of the record loop.
// Outputers subscribe to the events; each event is raised only when a
// handler is assigned.
class TConvertStatus {
public:
    using Event = std::function<void(TConvertStatus&)>;

    Event OnStart, OnEnd, OnError, OnLimitReached, OnProgress;

    int TotalRows = 0;  // rows expected; -1 unknown
    int Succeeded = 0;
    int ErrorCount = 0;
    int LostRecords = 0;  // failed records that could not be saved to the bad file
    std::int64_t StartTick = 0;  // milliseconds of a steady clock
    std::int64_t EndTick = 0;
    std::string StopReason;
    std::string LastError;
    std::string SourceDescription;
    std::string DestDescription;
    // The item's name for people (its source table, or the table a query
    // loads); set by whoever runs the loop, kept by Start.
    std::string ItemName;
    // The bad file holding the item's rejected records; empty when none.
    std::string BadFile;

    // Clears the counts and texts (not TotalRows and ItemName), notes the
    // start, OnStart.
    void Start();
    // Clears the counts and texts only.
    void Clear();
    // Notes the end, OnEnd.
    void Finish();
    // A run without errors that counted other than expected makes the
    // count the total.
    void AdjustTotal();
    // Milliseconds since Start.
    std::int64_t Elapsed() const;

    void RaiseError() { Raise(OnError); }
    void RaiseLimitReached() { Raise(OnLimitReached); }
    void RaiseProgress() { Raise(OnProgress); }

private:
    void Raise(const Event& event);
};

}  // namespace tabvane
