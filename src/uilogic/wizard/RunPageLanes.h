#pragma once

#include "engine/LaneOutputer.h"
#include "uilogic/wizard/BatchOutputers.h"
#include "uilogic/wizard/GuardedPoster.h"
#include "uilogic/wizard/ProgressConvertOutputer.h"
#include "uilogic/wizard/RunItemList.h"

#include <functional>
#include <memory>
#include <vector>

namespace tabvane {

// What a run page shows of a run whose items run at once on several lanes,
// kept on the window thread. Each lane follows its item in the item grid
// with a grid outputer of its own (so that each finds its own item's row)
// and in the list of the run's tables (a current row of its own, whose
// rows and time move while the item runs); the page's progress bar counts
// the items done. The run's own calls (reset, item count, total) reach the
// grid, the list and the bar. The lanes' outputers (NewOutputer, used on
// the run's threads) post their calls here, each lane's in order; calls
// still waiting when this goes are dropped. Made and destroyed on the
// window thread while no run is under way.
class TRunPageLanes {
public:
    using GridOutputerMaker = std::function<std::unique_ptr<TBatchOutputer>()>;

    // laneCount lanes on the page's item grid (newGridOutputer makes an
    // outputer bound to it), its list of tables and its progress bar
    // (itemsDone, owned); the run's lines go to lines. The grid outputer,
    // list and lines are borrowed.
    TRunPageLanes(int laneCount, TProgressConvertOutputer& lines, const GridOutputerMaker& newGridOutputer,
                  TBatchOutputer& grid, TRunItemList& list, std::unique_ptr<TProgressBatchOutputer> itemsDone,
                  const TGuardedPoster::Poster& poster);
    ~TRunPageLanes();
    TRunPageLanes(const TRunPageLanes&) = delete;
    TRunPageLanes& operator=(const TRunPageLanes&) = delete;

    int LaneCount() const { return static_cast<int>(lanes_.size()); }
    // Run thread: the run's own batch outputer.
    TBatchOutputer& RunOutputer() { return *runPosted_; }
    // Run thread: the outputer of lane k (0 <= k < LaneCount()).
    std::unique_ptr<TLaneOutputer> NewOutputer(int lane);

private:
    struct Lane;

    TProgressConvertOutputer& lines_;
    std::unique_ptr<TProgressBatchOutputer> itemsDone_;
    std::unique_ptr<TBatchOutputerFan> runFan_;
    std::vector<std::unique_ptr<Lane>> lanes_;
    std::unique_ptr<TPostedBatchOutputer> runPosted_;  // last: its waiting calls end first
};

}  // namespace tabvane
