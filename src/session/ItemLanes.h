#pragma once

#include "session/ConvertSessionExecutor.h"
#include "session/TableTurns.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace tabvane {

class TConvertSession;

// The items of a Tables To Tables session run on several lanes at once, one
// thread each. A lane has what an item cannot share: its source and
// destination connections (lane 0 those of the run; the others opened like
// them, through the same SSH tunnel where one is used), its own copy of the
// session, its record loop (status, counts, error limit, bad file) and its
// outputer, whose lines of one item are written to the log together when
// the item ends. Lanes take the items in item order; an item whose
// destination table another running item writes waits until that one
// ended, so two items never write one table at the same time (a Replace
// would empty it under the other). A stop (Stop, or a stop signal) ends
// every running item after its record in hand, and no item starts after
// it. One item failing ends that item only.
//
// Everything is made on the calling thread before the lanes start, and
// freed there after every lane ended.
class TItemLanes {
public:
    // Whether the session's items may run at once: a Tables To Tables map
    // whose items each have a writer of their own.
    static bool CanRun(TConvertSession& session);

    // Lanes for the run's session, at most laneCount; a connection that
    // cannot be opened is a line of the run's log and one lane fewer.
    TItemLanes(TConvertSessionExecutor& run, int laneCount, const LaneOutputerMaker& makeOutputer);
    ~TItemLanes();
    TItemLanes(const TItemLanes&) = delete;
    TItemLanes& operator=(const TItemLanes&) = delete;

    int LaneCount() const { return static_cast<int>(lanes_.size()); }
    // Runs the items until all ran or a stop came; how each item that ran
    // ended, in item order.
    std::vector<ItemRun> Run();

private:
    struct Lane;

    // Lane 0 on the run's connections, the others on connections of their own.
    std::unique_ptr<Lane> NewLane(int number, const LaneOutputerMaker& makeOutputer);
    void RunLane(Lane& lane);
    // The next item to run: the first not taken whose table no running item
    // writes (waiting while every item left writes a table in use); -1 when
    // none is left or a stop came.
    int TakeItem();

    TConvertSessionExecutor& run_;
    std::vector<std::unique_ptr<Lane>> lanes_;
    TTableTurns turns_;
    int firstPlace_ = 0;  // the summary place of item 0

    std::mutex lock_;                             // guards runs_
    std::vector<std::unique_ptr<ItemRun>> runs_;  // per item; none for one that did not run
};

}  // namespace tabvane
