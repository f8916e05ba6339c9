#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace tabvane {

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
