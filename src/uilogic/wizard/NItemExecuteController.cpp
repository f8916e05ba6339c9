/*
 * Runs a several-item conversion on the run page. CreateView chooses how batch progress is shown:
 * a per-item grid when the package has one, otherwise a progress bar set. It adds a run-item list
 * when the package has its controls, fans every event out to all targets, and wraps the fan so
 * that calls reach the window thread. RunStarts then picks one lane or several parallel lanes;
 * with several, each lane gets its own grid outputer and an items-ended progress bar replaces the
 * single path. The destructor stops the run and waits for it first.
 */
#include "uilogic/wizard/NItemExecuteController.h"

#include "platform/Error.h"
#include "session/ConvertSession.h"
#include "session/ConvertSessionExecutor.h"
#include "session/ConvertType.h"
#include "session/RowsAndMiscOptions.h"
#include "uilogic/wizard/ExecutePackages.h"

namespace tabvane {

TNItemConvertSessionExecuteController::~TNItemConvertSessionExecuteController() {
    // The run's thread uses the batch outputer: it ends before that goes.
    try {
        StopAndWait();
    } catch (...) {
        // A destructor reports nothing; the thread has ended either way.
    }
}

void TNItemConvertSessionExecuteController::SetSession(TConvertSession& session) {
    TConvertSessionExecuteController::SetSession(session);
    // CreateView and RunStarts use itemsWord_ as the progress unit, so the session must be set
    // before them.
    itemsWord_ = ItemsWord(session.ConvertTypeOptions().SourceType);
}

void TNItemConvertSessionExecuteController::RunStopped(int converted, int committed) {
    TConvertSessionExecuteController::RunStopped(converted, committed);
    // The run-item list, when there is one, hears of the stop after the base has handled it.
    if (runItems_) runItems_->RunStopped(converted, committed);
}

TBatchOutputer& TNItemConvertSessionExecuteController::BatchOutputer() const {
    // Thrown when BatchOutputer is used before CreateView.
    if (!batchOutputer_) throw Error(std::string(kClassName) + " is not bound to a run page.");
    return *batchOutputer_;
}

void TNItemConvertSessionExecuteController::CreateView() {
    TNItemConvertExecuteUIPackage& package = BoundPackage<TNItemConvertExecuteUIPackage>();
    if (TItemGridControl* grid = package.ItemGrid()) {
        batchOutputer_ = NewGridOutputer(*grid);
    } else {
        auto outputer = std::make_unique<TProgressBatchOutputer>();
        outputer->Bind(package.BatchBar(), package.BatchNotify(), itemsWord_, package.BatchPercent(),
                       package.BatchMessage());
        batchOutputer_ = std::move(outputer);
    }
    std::vector<TBatchOutputer*> targets{batchOutputer_.get()};
    if (package.RunItems() && package.RunLine()) {
        runItems_ = std::make_unique<TRunItemList>();
        runItems_->Bind(*package.RunItems(), *package.RunLine());
        targets.push_back(runItems_.get());
        Outputer().SetItemListener(runItems_.get());
    }
    // The fan forwards each batch event to the batch outputer and, when present, to the run-item
    // list.
    fan_ = std::make_unique<TBatchOutputerFan>(std::move(targets));
    TWizardWindows& windows = Environment().windows;
    // The run's thread reports through this wrapper, which hands every call to the window thread
    // through windows.Post.
    posted_ = std::make_unique<TPostedBatchOutputer>(
        *fan_, [&windows](std::function<void()> call) { windows.Post(std::move(call)); });
    // The executor gets its outputer before the base CreateView runs.
    Executor().SetBatchOutputer(posted_.get());
    TConvertSessionExecuteController::CreateView();
}

std::unique_ptr<TGridBatchOutputer> TNItemConvertSessionExecuteController::NewGridOutputer(
    TItemGridControl& grid) const {
    auto outputer = std::make_unique<TGridBatchOutputer>();
    outputer->Bind(grid, TNItemConvertExecuteUIPackage::kSourceColumn, TNItemConvertExecuteUIPackage::kStatusColumn,
                   TNItemConvertExecuteUIPackage::kRecordsColumn, TNItemConvertExecuteUIPackage::kDestColumn);
    return outputer;
}

void TNItemConvertSessionExecuteController::RunStarts(TConvertSession& session) {
    // Drops the previous run's lanes before a new lane count is chosen.
    lanes_.reset();
    TNItemConvertExecuteUIPackage& package = BoundPackage<TNItemConvertExecuteUIPackage>();
    TItemGridControl* grid = package.ItemGrid();
    // Parallel lanes are possible only with both an item grid and a run-item list; otherwise the
    // run has a single lane.
    const int lanes = grid && runItems_
                          ? TConvertSessionExecutor::LanesFor(session, SessionParallelItems(session.Misc()))
                          : 1;
    if (lanes <= 1) {
        if (runItems_) runItems_->SetLaneCount(1);
        // Restores the single posted path in case the previous run used lanes.
        Executor().SetBatchOutputer(posted_.get());
        Executor().SetParallelItems(1, nullptr);
        return;
    }
    // The page's own progress bar counts the tables ended, failed ones
    // too: no single table's records are the run's, and the bar reaches its
    // end when the run does.
    auto itemsDone = std::make_unique<TProgressBatchOutputer>(TProgressBatchOutputer::Counts::EndedItems);
    itemsDone->Bind(package.Bar(), package.Notify(), itemsWord_, package.Percent(), package.Message());
    TWizardWindows& windows = Environment().windows;
    lanes_ = std::make_unique<TRunPageLanes>(
        lanes, Outputer(), [this, grid] { return NewGridOutputer(*grid); }, *batchOutputer_, *runItems_,
        std::move(itemsDone), [&windows](std::function<void()> call) { windows.Post(std::move(call)); });
    Executor().SetBatchOutputer(&lanes_->RunOutputer());
    // The factory keeps a raw pointer to the lanes, which live in lanes_ until the next RunStarts
    // resets them.
    Executor().SetParallelItems(lanes, [pageLanes = lanes_.get()](int lane) { return pageLanes->NewOutputer(lane); });
}

}  // namespace tabvane
