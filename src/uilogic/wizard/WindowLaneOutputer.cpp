/*
 * Holds one lane's lines per item and sends record-loop events to the lane's loop listener.
 * ItemBegins flushes any earlier item first, so each item's held lines leave as one batch.
 * StatusStart sets the progress step that StatusProgress then uses to thin its updates.
 */
#include "uilogic/wizard/WindowLaneOutputer.h"

#include "log/FileLogAppender.h"

namespace tabvane {

void TWindowLaneOutputer::ItemBegins(int place) {
    // An item whose ItemEnds never came has its held lines flushed before the new item starts
    // holding.
    ItemEnds();
    holding_ = true;
    loop_.ItemTaken(place);
}

void TWindowLaneOutputer::ItemEnds() {
    holding_ = false;
    if (held_.empty()) return;
    std::vector<TProgressConvertOutputer::HeldLine> lines;
    // held_ is emptied by the swap before the lines go out.
    lines.swap(held_);
    lines_.OutputHeld(lines);
}

void TWindowLaneOutputer::Output(const std::string& text) {
    if (!holding_) {
        lines_.Output(text);
        return;
    }
    held_.push_back({text, StampedLogLine(text)});
}

void TWindowLaneOutputer::StatusError() { Output(Status()->LastError); }

void TWindowLaneOutputer::StatusStart() {
    const TConvertStatus& status = *Status();
    step_ = progress::StepForTotal(status.TotalRows);
    lastShown_ = 0;
    loop_.ItemStarted(status.ItemName, status.TotalRows);
}

void TWindowLaneOutputer::StatusProgress() {
    const int position = Status()->Succeeded;
    // Example: with step 100, positions 100 and 200 are reported and a repeated 200 is skipped;
    // position 0 is skipped because lastShown_ starts at 0.
    if (position % step_ != 0 || position == lastShown_) return;
    lastShown_ = position;
    loop_.ItemProgress(position, Status()->Elapsed());
}

void TWindowLaneOutputer::StatusEnd() {
    const TConvertStatus& status = *Status();
    NoteItemErrorInLog(status);
    loop_.ItemConverted(status.Succeeded, status.ErrorCount, status.Elapsed(), status.BadFile);
    Output(ProgressEndLine(status));
}

}  // namespace tabvane
