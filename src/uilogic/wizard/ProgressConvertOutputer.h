#pragma once

#include "engine/Outputer.h"
#include "uilogic/wizard/Controls.h"
#include "uilogic/wizard/GUIProgressMonitor.h"
#include "uilogic/wizard/GuardedPoster.h"
#include "uilogic/wizard/RunItemList.h"

#include <mutex>
#include <string>
#include <vector>

namespace tabvane {

// The outputer of a run in a window: lines go to the log file (when one is
// set) and to the output memo; the record loop's events move the progress
// monitor, the end of an item shows its line ("<n> records,    Elapsed:
// ..."), and a record error its text.
//
// The run may happen on another thread than the window's: the events are
// then handled on the run's thread, which copies what they show (counts,
// texts, elapsed time) and posts it in order to the window thread (the
// poster), progress only at every Step-th record; the log file is written
// on the thread that outputs. One lock keeps the lines of every thread in
// order in the file and the memo (the window's "Stopped" among the run's
// lines; the lines of items that ran at once, each item's together).
// Without a poster everything happens at once, on the caller's
// thread. The controls are borrowed; everything that touches them runs on
// the window thread.
class TProgressConvertOutputer : public TConvertOutputer {
public:
    // Gives the monitor its controls and keeps the memo.
    void Bind(TProgressBarControl& bar, TLabelControl& status, TLinesControl& memo, TLabelControl& percent,
              TLabelControl& message);
    void SetPoster(TGuardedPoster::Poster poster) { poster_.SetPoster(std::move(poster)); }
    // Also tells each item's start, progress and end to the listener (of
    // the window thread, borrowed; none: nobody).
    void SetItemListener(TItemLoopListener* listener) { listener_ = listener; }

    // Window thread: the memo emptied, the monitor cleared.
    void Clear() override;
    // Any thread: the line to the log file, then to the memo.
    void Output(const std::string& text) override;
    // Any thread: the line to the memo only, in order with the output.
    void AddLine(const std::string& text);
    // A line held back while its item ran, with the log line it made then
    // (its time stamp that of its writing).
    struct HeldLine {
        std::string text;
        std::string logLine;
    };
    // Any thread: held lines to the log file, then to the memo, with no
    // other line between them. A log file that cannot take them is said in
    // the memo and the application's log; the lines still reach the memo.
    void OutputHeld(const std::vector<HeldLine>& lines);

    TGUIProgressMonitor& Monitor() { return monitor_; }

protected:
    void StatusError() override;
    void StatusLimitReached() override {}
    void StatusStart() override;
    void StatusEnd() override;
    void StatusProgress() override;

private:
    void PostMemoLine(const std::string& text);

    std::mutex lock_;
    TLinesControl* memo_ = nullptr;
    TGUIProgressMonitor monitor_;
    int step_ = 1;                // the run's thread's copy of the monitor's step
    int lastShown_ = -1;          // the last position posted
    TItemLoopListener* listener_ = nullptr;
    TGuardedPoster poster_;       // last: calls still waiting end with it first
};

// The line that ends an item in the window: "<n> records,    Elapsed:
// <hh:mm:ss>", then ".    " + source + ",    " + destination when both are
// described, then ".    ", then "<k> rows can not convert." when records
// failed.
std::string ProgressEndLine(const TConvertStatus& status);
// The message at the end of an item, followed by the stop reason: "<n>
// rows rejected, see <bad file>." ("1 row") and how many of them the bad
// file could not take, when records were rejected; otherwise "Error, please see log."
// after an error; "" when none of these.
std::string ProgressEndMessage(const TConvertStatus& status);
// An item that ended on an error leaves "Error, please see log.    " + its
// stop reason in the application's log: the window says what went wrong
// in its own words.
void NoteItemErrorInLog(const TConvertStatus& status);
// What a stopped run says: "Stopped: <n> records converted, <m>
// committed.".
std::string StoppedMessage(int converted, int committed);

}  // namespace tabvane
