#pragma once

#include "engine/ProgressMonitor.h"
#include "uilogic/wizard/Controls.h"

#include <cstdint>
#include <string>

namespace tabvane {

// The progress of a run in a window: a progress bar, a status line, a
// percent text and a message (the controls are borrowed). Every Step-th
// position is shown: the bar, the percent of the total and the status
// "<n> records / <total> records    Elapsed: ...    Remaining: ..."
// ("> <n>" when the total is not known).
class TGUIProgressMonitor : public TProgressMonitor {
public:
    // Keeps the controls; "records" as the unit; Clear.
    void Bind(TProgressBarControl& bar, TLabelControl& status, TLabelControl& percent, TLabelControl& message);

    // -1: the total is not known; the bar then grows with the position.
    void SetTotal(int total) override;
    // The position with the time since StartTick (SteadyMilliseconds).
    void Progress(int position) override;
    // The position with the time elapsed given: a run on another thread
    // reports the time of its own event.
    void ProgressAt(int position, std::int64_t elapsedMs);
    void Finish(int position) override;
    void Clear() override;
    void SetMessage(const std::string& text) override;
    void SetStatus(const std::string& text) override;
    // The status line with four blanks and text appended.
    void AppendStatus(const std::string& text);

    int Total() const { return total_; }

private:
    void SetPosition(int position);
    void ShowPercent(int position);
    bool Bound() const { return bar_ != nullptr; }

    TProgressBarControl* bar_ = nullptr;
    TLabelControl* status_ = nullptr;
    TLabelControl* percent_ = nullptr;
    TLabelControl* message_ = nullptr;
    int total_ = 0;
};

}  // namespace tabvane
