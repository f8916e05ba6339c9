#pragma once

#include "engine/LaneOutputer.h"
#include "engine/Outputer.h"

#include <string>

namespace tabvane {

class TRunLog;
class TRunProgressDisplay;

// The outputer of a command-line run. Its lines are those of the log
// outputer, written to the run's log (its file, or without one the console
// in the same form; a log that cannot be written never fails the run). The
// record loop's events and the result of each item also go to the run's
// progress display. Log and display are borrowed.
//
// Items that run at once each have an outputer of their own, on a lane of
// the display of its own; the lines of one item are held and written to
// the log in one piece when the item ends, so that they stay together.
class TConsoleConvertOutputer : public TLogConvertOutputer, public TLaneOutputer {
public:
    TConsoleConvertOutputer(TRunLog& log, TRunProgressDisplay& display, int lane = 0)
        : log_(log), display_(display), lane_(lane) {}

    TConvertOutputer& Lines() override { return *this; }
    // Places in the display's summary for count items; the first.
    int ReservePlaces(int count) override;
    // Around one of several items that run at once, on the thread that
    // runs it: the item's summary place, and its lines held until it ends.
    void ItemBegins(int place) override;
    void ItemEnds() override;
    // The items this outputer shows one after another from now on take the
    // summary places from first on, in turn (a session of several items
    // running beside other sessions keeps its items' order in the summary).
    void PlaceItemsFrom(int first);

    void Output(const std::string& text) override;

    // The items' results (the session executor's batch outputer).
    void SetItemSource(const std::string& name) override { itemSource_ = name; }
    void SetItemStatus(const std::string& status) override;
    void SetItemRecords(int) override {}
    void SetItemDest(const std::string&) override {}
    void Reset() override {}
    void SetItemCount(int) override {}
    void SetTotalRecords(int) override {}
    void ShowMessage(const std::string&) override {}
    void SetItemCounts(const RecordCounts& counts) override;

protected:
    void StatusStart() override;
    void StatusProgress() override;
    void StatusEnd() override;

private:
    TRunLog& log_;
    TRunProgressDisplay& display_;
    int lane_;
    // The place the next item takes (PlaceItemsFrom); -1 for none.
    void TakeNextPlace();

    std::string itemSource_;
    int nextPlace_ = -1;
    bool itemPlaced_ = false;
};

}  // namespace tabvane
