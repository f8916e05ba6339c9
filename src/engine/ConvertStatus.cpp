/*
 * Keeps the counts, times and texts of one item's run. Start clears them and stamps a steady clock
 * before OnStart, and Finish stamps the end before OnEnd.
 */
#include "engine/ConvertStatus.h"

#include "platform/Clock.h"

namespace tabvane {

std::string RecordCountsText(const RecordCounts& counts) {
    return "Records: " + std::to_string(counts.read) + " read, " + std::to_string(counts.committed) + " committed, " +
           std::to_string(counts.rejected) + " rejected, " + std::to_string(counts.lost) + " lost.";
}

void TConvertStatus::Clear() {
    Succeeded = 0;
    ErrorCount = 0;
    LostRecords = 0;
    StopReason.clear();
    LastError.clear();
    BadFile.clear();
}

void TConvertStatus::Start() {
    Clear();
    StartTick = SteadyMilliseconds();
    Raise(OnStart);
}

void TConvertStatus::Finish() {
    EndTick = SteadyMilliseconds();
    Raise(OnEnd);
}

// Example: with TotalRows -1 or 100, Succeeded 98 and no errors, TotalRows becomes 98. After any
// error the expected total stays.
void TConvertStatus::AdjustTotal() {
    if (Succeeded != TotalRows && ErrorCount == 0) TotalRows = Succeeded;
}

std::int64_t TConvertStatus::Elapsed() const { return SteadyMilliseconds() - StartTick; }

void TConvertStatus::Raise(const Event& event) {
    if (event) event(*this);
}

}  // namespace tabvane
