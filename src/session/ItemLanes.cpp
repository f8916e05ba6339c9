/*
 * Runs a Tables To Tables session's items on several lanes, each a thread with its own session
 * copy, executor and outputer, with lane 0 on the calling thread. Items are handed out through
 * TTableTurns, built from each item's destination table, so an item starts only when no running
 * item writes the same table. Each lane stores its item's ItemRun under lock_ and then releases
 * the item's table. Run joins all threads and returns the results in item order, skipping items
 * never taken.
 */
#include "session/ItemLanes.h"

#include "engine/LaneOutputer.h"
#include "session/ConvertSession.h"
#include "session/LaneConnections.h"
#include "session/NToNItemMapOptions.h"

#include <thread>

namespace tabvane {

struct TItemLanes::Lane {
    int number = 0;
    // Connections of its own (none on lane 0, which uses the run's).
    std::unique_ptr<TLaneConnections> connections;
    std::unique_ptr<TConvertSession> session;
    std::unique_ptr<TLaneOutputer> outputer;
    std::unique_ptr<TConvertSessionExecutor> executor;
};

namespace {

// Each item takes its turn at the table it writes; one whose table cannot
// be named fails when it is configured, so it waits for nothing.
std::vector<TTableTurns::Unit> ItemUnits(TConvertSession& session) {
    std::vector<TTableTurns::Unit> units;
    for (std::string& table : TablesOfItems(session)) {
        TTableTurns::Unit unit;
        if (!table.empty()) unit.tables.insert(std::move(table));
        units.push_back(std::move(unit));
    }
    return units;
}

}  // namespace

bool TItemLanes::CanRun(TConvertSession& session) {
    // A set item shares one writer across items (InSet), so such a session cannot split its items
    // across lanes.
    return dynamic_cast<TNToNItemMapOptions*>(&session.ItemMap()) && !session.DestSet().Dest().InSet;
}

TItemLanes::TItemLanes(TConvertSessionExecutor& run, int laneCount, const LaneOutputerMaker& makeOutputer)
    : run_(run), turns_(ItemUnits(run.Session())) {
    const int items = run.Session().ItemCount();
    runs_.resize(static_cast<std::size_t>(items));
    for (int number = 0; number < laneCount; ++number) {
        try {
            lanes_.push_back(NewLane(number, makeOutputer));
        } catch (const std::exception& error) {
            // Lane 0 is required, so its failure ends the constructor; this is also why
            // lanes_.front() below always exists.
            if (number == 0) throw;
            run_.Output("Lane " + std::to_string(number + 1) + " of " + std::to_string(laneCount) +
                        " does not run: " + error.what());
        }
    }
    // Summary places for all items are reserved once: item k goes to firstPlace_ + k, whichever
    // lane runs it.
    firstPlace_ = lanes_.front()->outputer->ReservePlaces(items);
}

TItemLanes::~TItemLanes() = default;

std::unique_ptr<TItemLanes::Lane> TItemLanes::NewLane(int number, const LaneOutputerMaker& makeOutputer) {
    auto lane = std::make_unique<Lane>();
    lane->number = number;
    TSessionContext context = run_.context_;
    context.windowMode = false;
    if (number > 0) {
        lane->connections = std::make_unique<TLaneConnections>(context);
        // Lanes after 0 run on the context of their own connections; lane 0 keeps the run's copied
        // context.
        context = lane->connections->Context();
    }
    lane->session = run_.Session().CopyWith(context);
    lane->outputer = makeOutputer(number);
    lane->executor = std::make_unique<TConvertSessionExecutor>(context);
    TConvertSessionExecutor& executor = *lane->executor;
    executor.SetSession(*lane->session);
    executor.SetOutputer(lane->outputer->Lines());
    executor.SetBatchOutputer(lane->outputer.get());
    executor.itemCount_ = lane->session->ItemCount();
    // The run's stop stops every lane's record loop.
    executor.converter_.SetRunStop(&run_.stopRequested_);
    lane->outputer->Lines().SetStatus(executor.converter_.Status());
    lane->outputer->Lines().Attach();
    return lane;
}

std::vector<ItemRun> TItemLanes::Run() {
    std::vector<std::thread> threads;
    // Lanes 1 and up get threads while lane 0 runs here; joining before reading runs_ makes every
    // stored result visible.
    for (std::size_t k = 1; k < lanes_.size(); ++k) threads.emplace_back([this, k] { RunLane(*lanes_[k]); });
    RunLane(*lanes_.front());
    for (std::thread& thread : threads) thread.join();
    std::vector<ItemRun> runs;
    for (std::unique_ptr<ItemRun>& run : runs_) {
        // An empty slot is an item no lane took because a stop came first.
        if (run) runs.push_back(std::move(*run));
    }
    return runs;
}

void TItemLanes::RunLane(Lane& lane) {
    for (int item = TakeItem(); item >= 0; item = TakeItem()) {
        lane.outputer->ItemBegins(firstPlace_ + item);
        // Made before the try so the catch can still fill in a failed result for this item.
        auto run = std::make_unique<ItemRun>();
        try {
            *run = lane.executor->RunItem(item);
        } catch (const std::exception& error) {
            // RunItem ends an item's errors itself; this is what it could not.
            lane.executor->Output(error.what());
            run->name = "Item on index: " + std::to_string(item);
            lane.executor->NameItemTables(item, false, run->result);
            run->result.status = "Failed";
            run->outcome = ExitStatus::Failed;
        }
        lane.outputer->ItemEnds();
        {
            const std::lock_guard<std::mutex> guard(lock_);
            runs_[static_cast<std::size_t>(item)] = std::move(run);
        }
        // Ended only after the result is stored, so an item waiting on the same table can now be
        // taken.
        turns_.Ended(item);
    }
}

int TItemLanes::TakeItem() {
    return turns_.Take([this] { return run_.StopRequested(); });
}

}  // namespace tabvane
