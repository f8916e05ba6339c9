#pragma once

#include "engine/GridDataConverter.h"
#include "engine/ItemResult.h"
#include "engine/ProgressMonitor.h"
#include "session/SessionContext.h"
#include "session/SessionExecutor.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tabvane {

class TConvertSession;
class TLaneOutputer;
class TItemLanes;

// The outputer of one lane of items that run at once (lane 0, 1, ...).
using LaneOutputerMaker = std::function<std::unique_ptr<TLaneOutputer>(int lane)>;

// How one item ended, with what the run adds up from it.
struct ItemRun {
    ItemResult result;
    std::string name;                   // as the summary names it
    bool succeeded = false;             // false: failed or partly
    ExitStatus outcome = ExitStatus::Success;
    int converted = 0;                  // records converted
    int committed = 0;                  // records in the destination
    int sharedWorkKept = 0;             // of those, in a shared writer's work
};

// Runs a conversion session: configures each item in turn, runs the
// record loop on it, reports every item's result ("Success", "Partly",
// "Failed") and writes a summary. An error while configuring or converting
// an item ends that item only. A writer shared by several items is ended
// (its records committed) after the last item that ran, whatever ended the
// run; an item that fails with its own writer open rolls back what it had
// not committed, so no transaction stays open on the connection.
//
// With several items allowed at once (SetParallelItems) the items of a
// Tables To Tables session run on lanes of their own (TItemLanes): each
// with its own connections, copy of the session, record loop and outputer;
// two items writing the same table never run at the same time. The
// results, totals and summary lines are those of the items in item order.
class TConvertSessionExecutor : public TSessionExecutor {
public:
    // In window mode (the context says so) every run first dumps its
    // session to the application-data folder, for error reports.
    explicit TConvertSessionExecutor(const TSessionContext& context)
        : context_(context), windowMode_(context.windowMode) {
        converter_.SetRunStop(&stopRequested_);
    }

    // The session must be a conversion session; its conversion item goes
    // to the record loop.
    void SetSession(TTaskSession& session) override;
    // The per-item outputer of the window (borrowed, optional).
    void SetBatchOutputer(TBatchOutputer* outputer) { batchOutputer_ = outputer; }
    // Up to count items at once, each lane's lines and progress going to an
    // outputer the maker makes; 1 (the default) runs them one after another.
    void SetParallelItems(int count, LaneOutputerMaker maker) {
        parallelItems_ = count;
        laneOutputers_ = std::move(maker);
    }

    // How many lanes a run of the session with up to parallel items at once
    // has: 1 (one item after another) unless it is a Tables To Tables map of
    // several items, each with a writer of its own.
    static int LanesFor(TConvertSession& session, int parallel);

    bool Execute() override;
    // Stops the record loop before its next record and the run before its
    // next item. May be called from another thread than the one the run
    // runs on (the outputer then receives "Stopped" from that thread). A
    // stop signal (StopSignals) stops the run the same way.
    void Stop() override;
    // Forgets a stop that came after the last run had ended, before the
    // next run starts (a window's Stop can come that late).
    void ClearStop() { stopRequested_ = false; }
    ExitStatus Outcome() const override { return outcome_; }
    int TotalConverted() const { return totalConverted_; }
    // The records of the last run that are in the destination (committed).
    int TotalCommitted() const { return totalCommitted_; }
    // How each item of the last run ended, in the order they ran.
    const std::vector<ItemResult>& Results() const { return results_; }
    TGridDataConverter& Converter() { return converter_; }

protected:
    virtual void Convert();

private:
    friend class TItemLanes;

    // Runs item i of the session and says how it ended: the one way an
    // item runs, whether items run one after another or at once.
    ItemRun RunItem(int i);
    // Whether a stop (Stop, or a stop signal) came.
    bool StopRequested() const;
    TConvertSession& Session() const;
    // Whether the items may run on lanes at once.
    bool RunsItemsAtOnce() const;
    // Lanes for the run's items; none, with a line saying why, when not even
    // the first can be made (the items then run one after another, as they
    // would without lanes).
    std::unique_ptr<TItemLanes> NewLanes();
    // Adds an item's ending to the run's totals and results.
    void Tally(ItemRun& run, std::vector<std::string>& failed, std::vector<std::string>& succeeded);
    // The outputer's line, and the same text as a debug line of the log.
    void Output(const std::string& text);
    void ItemFailed(const std::string& message, const std::string& where, ItemRun& run);
    void ReportItem(const std::string& status);
    // The source and destination of item i in its result: those the sets
    // point at once it is selected, else those it was to have (the sets
    // may still point at the item before it).
    void NameItemTables(int i, bool selected, ItemResult& result);
    // Notes how the item ended (after ReportItem); its counts, when it read
    // records, as a line.
    void NoteResult(const std::string& status, bool convertedData, ItemRun& run);
    // The count of the destination after a work that ended, as a line
    // (a mismatch fails the run) and in the result given.
    void ReportCountCheck(ItemResult* result, ExitStatus& outcome);
    void DumpSession();
    // False when ending it failed: its records were not committed.
    bool EndSharedWriterWork();
    // Says which signal stopped the run, the first time one is seen.
    void NoteStopSignal();
    // The lines of an item that a stop ended: which signal (the first time),
    // where the item stopped and what became of its unit of work.
    void ReportStoppedItem();

    TSessionContext context_;
    bool windowMode_;
    std::atomic<bool> stopRequested_ = false;
    int parallelItems_ = 1;
    LaneOutputerMaker laneOutputers_;
    int itemCount_ = 0;
    int totalConverted_ = 0;
    int totalCommitted_ = 0;
    std::vector<ItemResult> results_;
    TGridDataConverter converter_;
    TBatchOutputer* batchOutputer_ = nullptr;
    ExitStatus outcome_ = ExitStatus::Success;
};

}  // namespace tabvane
