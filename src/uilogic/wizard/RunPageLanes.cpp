/*
 * Builds the window-thread side of a run whose items go on several lanes. Each lane gets a chain
 * of its own: a fresh grid outputer, the list's view of that lane and the shared items-done bar.
 * The run's own calls fan out to the page grid, the list and the bar. Both are reached through
 * posting wrappers, so calls from the run's threads arrive on the window thread in order.
 * NewOutputer hands each lane's run thread an outputer over that lane's posting wrappers.
 */
#include "uilogic/wizard/RunPageLanes.h"

#include "platform/Error.h"
#include "uilogic/wizard/WindowLaneOutputer.h"

#include <string>

namespace tabvane {

struct TRunPageLanes::Lane {
    std::unique_ptr<TBatchOutputer> grid;
    std::unique_ptr<TBatchOutputerFan> items;
    // Posting from the run's thread; before what they post to goes.
    std::unique_ptr<TPostedBatchOutputer> postedItems;
    std::unique_ptr<TPostedItemLoopListener> postedLoop;
};

TRunPageLanes::TRunPageLanes(int laneCount, TProgressConvertOutputer& lines, const GridOutputerMaker& newGridOutputer,
                             TBatchOutputer& grid, TRunItemList& list,
                             std::unique_ptr<TProgressBatchOutputer> itemsDone, const TGuardedPoster::Poster& poster)
    : lines_(lines), itemsDone_(std::move(itemsDone)) {
    // The list learns the lane count before its lane views are asked for in the loop below.
    list.SetLaneCount(laneCount);
    // The run's own calls (reset, item count, total) reach the page grid, the whole list and the
    // bar.
    runFan_ = std::make_unique<TBatchOutputerFan>(std::vector<TBatchOutputer*>{&grid, &list, itemsDone_.get()});
    for (int number = 0; number < laneCount; ++number) {
        auto lane = std::make_unique<Lane>();
        lane->grid = newGridOutputer();
        lane->items = std::make_unique<TBatchOutputerFan>(
            std::vector<TBatchOutputer*>{lane->grid.get(), &list.Lane(number), itemsDone_.get()});
        // Each posting wrapper is made after the target it posts to.
        lane->postedItems = std::make_unique<TPostedBatchOutputer>(*lane->items, poster);
        lane->postedLoop = std::make_unique<TPostedItemLoopListener>(list.Lane(number), poster);
        lanes_.push_back(std::move(lane));
    }
    // It is made last and is declared last, so it goes first and its waiting calls are dropped
    // before the fan and lanes they would reach.
    runPosted_ = std::make_unique<TPostedBatchOutputer>(*runFan_, poster);
}

TRunPageLanes::~TRunPageLanes() = default;

std::unique_ptr<TLaneOutputer> TRunPageLanes::NewOutputer(int lane) {
    // The message counts lanes from 1, so with 2 lanes a call for lane 2 reads "follows 2 lanes,
    // not lane 3."
    if (lane < 0 || lane >= LaneCount()) {
        throw Error("The run page follows " + std::to_string(LaneCount()) + " lanes, not lane " +
                    std::to_string(lane + 1) + ".");
    }
    Lane& target = *lanes_[static_cast<std::size_t>(lane)];
    // Every call makes a new outputer, but outputers for one lane share that lane's posting
    // wrappers, so their calls stay in one order.
    return std::make_unique<TWindowLaneOutputer>(lines_, *target.postedLoop, *target.postedItems);
}

}  // namespace tabvane
