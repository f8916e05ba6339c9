#include "engine/ConvertStatus.h"

#include "platform/Clock.h"

namespace tabvane {

void TConvertStatus::Start() {
    Succeeded = 0;
    ErrorCount = 0;
    LostRecords = 0;
    StopReason.clear();
    LastError.clear();
    BadFile.clear();
    StartTick = SteadyMilliseconds();
    Raise(OnStart);
}

void TConvertStatus::Finish() {
    EndTick = SteadyMilliseconds();
    Raise(OnEnd);
}

void TConvertStatus::AdjustTotal() {
    if (Succeeded != TotalRows && ErrorCount == 0) TotalRows = Succeeded;
}

std::int64_t TConvertStatus::Elapsed() const { return SteadyMilliseconds() - StartTick; }

void TConvertStatus::Raise(const Event& event) {
    if (event) event(*this);
}

}  // namespace tabvane
