/*
 * Shows conversion progress on a bar and three labels given to Bind; until then the calls leave
 * the controls alone. A total of -1 marks an unknown total: the bar's maximum then trails the
 * position and is fixed at Finish. Progress updates only on multiples of Step(), with the elapsed
 * time measured from StartTick.
 */
#include "uilogic/wizard/GUIProgressMonitor.h"

#include "platform/Clock.h"

namespace tabvane {

void TGUIProgressMonitor::Bind(TProgressBarControl& bar, TLabelControl& status, TLabelControl& percent,
                               TLabelControl& message) {
    bar_ = &bar;
    status_ = &status;
    percent_ = &percent;
    message_ = &message;
    UnitWord = "records";
    Clear();
}

void TGUIProgressMonitor::SetTotal(int total) {
    // The total is recorded even before Bind, so SetTotal may come first.
    TotalUnknown = total == -1;
    if (Bound()) bar_->SetMaximum(TotalUnknown ? 0 : total);
    total_ = total;
}

void TGUIProgressMonitor::SetPosition(int position) {
    if (!Bound()) return;
    // With an unknown total, position 40 sets the maximum to 41, keeping the bar almost full.
    if (TotalUnknown) bar_->SetMaximum(position + 1);
    bar_->SetPosition(position);
}

void TGUIProgressMonitor::ShowPercent(int position) {
    // No percent is shown for a total of 0 or an unknown one (-1).
    if (Bound() && total_ > 0) percent_->SetText(progress::PercentText(position, total_));
}

void TGUIProgressMonitor::Progress(int position) { ProgressAt(position, SteadyMilliseconds() - StartTick); }

void TGUIProgressMonitor::ProgressAt(int position, std::int64_t elapsedMs) {
    // Example with a Step of 100: position 250 is skipped and 300 is shown.
    if (position % Step() != 0) return;
    SetPosition(position);
    ShowPercent(position);
    SetStatus(progress::StatusText(position, total_, UnitWord, elapsedMs));
}

void TGUIProgressMonitor::Finish(int position) {
    SetPosition(position);
    // The maximum is set to the final position so the bar ends full.
    if (TotalUnknown && Bound()) bar_->SetMaximum(position);
    ShowPercent(position);
}

void TGUIProgressMonitor::Clear() {
    if (!Bound()) return;
    bar_->SetPosition(0);
    for (TLabelControl* label : {status_, percent_, message_}) {
        label->SetText("");
        label->SetHint("");
    }
}

void TGUIProgressMonitor::SetMessage(const std::string& text) {
    if (!Bound()) return;
    message_->SetText(text);
    message_->SetHint(text);
}

void TGUIProgressMonitor::SetStatus(const std::string& text) {
    if (!Bound()) return;
    status_->SetText(text);
    status_->SetHint(text);
}

void TGUIProgressMonitor::AppendStatus(const std::string& text) {
    if (Bound()) SetStatus(status_->Text() + "    " + text);
}

}  // namespace tabvane
