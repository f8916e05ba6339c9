#pragma once

#include "engine/Outputer.h"
#include "engine/ProgressMonitor.h"

namespace tabvane {

// The outputer of one lane of a run whose items run at once: the lines and
// record-loop events of the lane's items (Lines), their results (this batch
// outputer), and the lane's share of what the run shows: places for the
// items, and the lines of one item held until it ends, so that they stay
// together.
class TLaneOutputer : public TBatchOutputer {
public:
    virtual TConvertOutputer& Lines() = 0;
    // Places for count items in what the run shows; the first.
    virtual int ReservePlaces(int count) = 0;
    // Around one item, on the thread that runs it: the item's place, and
    // its lines held until it ends.
    virtual void ItemBegins(int place) = 0;
    virtual void ItemEnds() = 0;
};

}  // namespace tabvane
