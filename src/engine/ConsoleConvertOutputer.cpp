/*
 * Sends the log outputer's events and the items' results to the progress display on this
 * outputer's lane, while lines go to the run log. Summary places come either from ItemBegins or,
 * one item after another, from the counter that PlaceItemsFrom starts. TakeNextPlace claims at
 * most one place per item, and SetItemStatus releases the claim for the next item.
 */
#include "engine/ConsoleConvertOutputer.h"

#include "engine/RunProgressDisplay.h"
#include "log/RunLog.h"

namespace tabvane {

void TConsoleConvertOutputer::Output(const std::string& text) { log_.WriteLine(text); }

int TConsoleConvertOutputer::ReservePlaces(int count) { return display_.ReservePlaces(count); }

void TConsoleConvertOutputer::ItemBegins(int place) {
    display_.TakePlace(lane_, place);
    log_.HoldLinesOfThisThread();
}

void TConsoleConvertOutputer::ItemEnds() { log_.WriteHeldLines(); }

void TConsoleConvertOutputer::PlaceItemsFrom(int first) {
    nextPlace_ = first;
    itemPlaced_ = false;
}

void TConsoleConvertOutputer::TakeNextPlace() {
    // This does nothing before PlaceItemsFrom (-1) or when the current item already took its
    // place, so StatusStart and SetItemStatus of one item claim a single place.
    if (nextPlace_ < 0 || itemPlaced_) return;
    display_.TakePlace(lane_, nextPlace_++);
    itemPlaced_ = true;
}

void TConsoleConvertOutputer::StatusStart() {
    TLogConvertOutputer::StatusStart();
    TakeNextPlace();
    display_.ItemStarted(Status()->ItemName, Status()->TotalRows, lane_);
}

void TConsoleConvertOutputer::StatusProgress() {
    const TConvertStatus& status = *Status();
    display_.ItemProgress(status.Succeeded + status.ErrorCount, lane_);
}

void TConsoleConvertOutputer::StatusEnd() {
    const TConvertStatus& status = *Status();
    display_.ItemConverted(status.Succeeded, status.ErrorCount, status.TotalRows, status.BadFile, lane_);
    TLogConvertOutputer::StatusEnd();
}

void TConsoleConvertOutputer::SetItemCounts(const RecordCounts& counts) { display_.ItemCounted(counts, lane_); }

void TConsoleConvertOutputer::SetItemStatus(const std::string& status) {
    TakeNextPlace();
    itemPlaced_ = false;
    display_.ItemFinished(itemSource_, status, Status() ? Status()->ErrorCount : 0, lane_);
}

}  // namespace tabvane
