#pragma once

#include "engine/LaneOutputer.h"
#include "uilogic/wizard/ProgressConvertOutputer.h"
#include "uilogic/wizard/RunItemList.h"

#include <string>
#include <vector>

namespace tabvane {

// The outputer of one lane of a window run whose items run at once, used on
// the lane's thread. The lines of an item are held, each with the log line
// it makes when it is written, and reach the run's log file and output
// together when the item ends, so that two items' lines never mix. The item
// the lane takes, the record loop's start, progress (every Step-th record)
// and end go to the lane's loop listener, the item's results to its item
// outputer; both post to the window thread. Everything is borrowed.
class TWindowLaneOutputer : public TConvertOutputer, public TLaneOutputer {
public:
    TWindowLaneOutputer(TProgressConvertOutputer& lines, TItemLoopListener& loop, TBatchOutputer& items)
        : lines_(lines), loop_(loop), items_(items) {}

    TConvertOutputer& Lines() override { return *this; }
    // An item's place is its index in the session: the list of tables
    // keeps the session's order.
    int ReservePlaces(int) override { return 0; }
    void ItemBegins(int place) override;
    void ItemEnds() override;
    // Held while an item runs; else to the run's lines at once.
    void Output(const std::string& text) override;

    void SetItemSource(const std::string& name) override { items_.SetItemSource(name); }
    void SetItemStatus(const std::string& status) override { items_.SetItemStatus(status); }
    void SetItemRecords(int count) override { items_.SetItemRecords(count); }
    void SetItemDest(const std::string& name) override { items_.SetItemDest(name); }
    void Reset() override { items_.Reset(); }
    void SetItemCount(int count) override { items_.SetItemCount(count); }
    void SetTotalRecords(int total) override { items_.SetTotalRecords(total); }
    void ShowMessage(const std::string& text) override { items_.ShowMessage(text); }

protected:
    void StatusError() override;
    void StatusLimitReached() override {}
    void StatusStart() override;
    void StatusEnd() override;
    void StatusProgress() override;

private:
    TProgressConvertOutputer& lines_;
    TItemLoopListener& loop_;
    TBatchOutputer& items_;
    bool holding_ = false;
    std::vector<TProgressConvertOutputer::HeldLine> held_;
    int step_ = 1;
    int lastShown_ = -1;
};

}  // namespace tabvane
