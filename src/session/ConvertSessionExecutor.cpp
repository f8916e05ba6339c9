/*
 * Runs a conversion session item by item, or on lanes at once, and folds each item's ItemRun into
 * the run's outcome, totals, results and failed/succeeded name lists before writing a summary. One
 * record loop (converter_) is reused for every sequential item, and it reads the atomic
 * stopRequested_ that Stop and stop signals set. Execute resets the outcome and calls Convert.
 * Convert runs every item through RunItem or TItemLanes, ends a shared writer's open work and
 * prints the totals. SetSession must come first: Session() casts without checking, so it relies on
 * the check SetSession makes.
 */
#include "session/ConvertSessionExecutor.h"

#include "engine/Outputer.h"
#include "factory/AppSettings.h"
#include "log/DebugHelper.h"
#include "log/FileHelpers.h"
#include "log/Logger.h"
#include "platform/Clock.h"
#include "platform/Error.h"
#include "platform/Folders.h"
#include "platform/IniDocument.h"
#include "platform/StopSignals.h"
#include "platform/Text.h"
#include "session/ConvertSession.h"
#include "session/ItemLanes.h"

#include <algorithm>
#include <cstdio>

namespace tabvane {
namespace {

// Item status words. RunItem compares against kSuccess and kPartly to set run.succeeded and
// run.outcome, and the results and batch outputer store them.
constexpr char kPartly[] = "Partly";
constexpr char kSuccess[] = "Success";
constexpr char kFailed[] = "Failed";

// Debug text naming why the record loop threw and at which iteration; reason "Read" with 12
// iterations gives "MaybeExceptReason: Read , DataIndex: 12. ".
std::string MaybeExceptReason(const std::string& reason, int iterations) {
    char text[64];
    std::snprintf(text, sizeof text, " , DataIndex: %d. ", iterations);
    return "MaybeExceptReason: " + reason + text;
}

}  // namespace

// The type check comes before the base call, so a session of another kind is refused by a throw.
// The converter then points at the session's conversion item, which ConfigOne fills for each item.
void TConvertSessionExecutor::SetSession(TTaskSession& session) {
    if (!dynamic_cast<TConvertSession*>(&session)) throw Error("The session to run is not a conversion session.");
    TSessionExecutor::SetSession(session);
    converter_.SetConvertItem(&Session().ConvertItem());
}

TConvertSession& TConvertSessionExecutor::Session() const {
    // The static_cast relies on SetSession having refused every session that is not a
    // TConvertSession.
    return static_cast<TConvertSession&>(*TSessionExecutor::Session());
}

void TConvertSessionExecutor::Output(const std::string& text) {
    if (Outputer()) Outputer()->Output(text);
    GetGlobalLogger().Debug(text);
}

void TConvertSessionExecutor::Stop() {
    stopRequested_ = true;
    // The flag comes first, so the run loop in Convert sees the stop even if the record loop is
    // between items.
    converter_.Stop();
    Output("Stopped");
}

bool TConvertSessionExecutor::Execute() {
    // The outcome is reset for every run. ranToTheEnd turns false only when an exception escapes
    // setup or Convert; items that fail inside Convert show only in outcome_.
    outcome_ = ExitStatus::Success;
    // The dump is written before anything runs, so it holds the session exactly as it was started.
    if (windowMode_) DumpSession();
    bool ranToTheEnd = true;
    try {
        if (!TSessionExecutor::Session()) throw Error("There is no session to run.");
        // The count is read once; the sequential loop in Convert and the summary both use this
        // value.
        itemCount_ = Session().ItemCount();
        if (batchOutputer_) {
            batchOutputer_->Reset();
            batchOutputer_->SetItemCount(itemCount_);
        }
        // Only a convert outputer gets the record loop's status and is attached; any other
        // outputer just receives lines.
        if (auto* outputer = dynamic_cast<TConvertOutputer*>(Outputer())) {
            outputer->SetStatus(converter_.Status());
            outputer->Attach();
        }
        Convert();
    } catch (const std::exception& error) {
        Output(error.what());
        GetGlobalLogger().Error(std::string("In TConvertSessionExecutor.Execute, ") + error.what());
        outcome_ = ExitStatus::Failed;
        ranToTheEnd = false;
    }
    // The run page says what the errors were (each table's result, its
    // rejected rows and bad file, its failure): no box over it.
    if (TExceptionStat::HasErrors()) {
        // The collected errors are cleared so the next run starts with none; here they are only
        // logged.
        TExceptionStat::ClearErrors();
        GetGlobalLogger().Info("Convert Has Exception.");
    }
    return ranToTheEnd;
}

void TConvertSessionExecutor::DumpSession() {
    std::string path;
    try {
        // Any failure to build the path, or later to write, is logged at debug level and returns,
        // so a dump never stops the run.
        path = AppDataFolder(kProductName) + "recent." + Session().FileSetting().DefaultExt;
    } catch (const std::exception& error) {
        GetGlobalLogger().Debug(std::string("Cannot dump session file: ") + error.what());
        return;
    }
    // An empty text from the probe means the path can be written.
    const std::string problem = ProbeFileWritable(path);
    if (!problem.empty()) {
        GetGlobalLogger().Debug("Cannot create template session file \"" + path + "\": " + problem);
        return;
    }
    try {
        // The file is emptied first so the IniDocument does not keep keys left over from an
        // earlier dump.
        WriteTextFile("", path);
        IniDocument document(path);
        Session().SaveModels(document);
        document.Save();
        GetGlobalLogger().Debug(ReadTextFile(path));
    } catch (const std::exception& error) {
        GetGlobalLogger().Debug(std::string("Cannot dump session file: ") + error.what());
    }
}

// For example, parallel 4 with 10 items gives 4 lanes; parallel 8 with 3 items gives 3; 1 item,
// parallel 1 or a session TItemLanes cannot run gives 1.
int TConvertSessionExecutor::LanesFor(TConvertSession& session, int parallel) {
    const int items = session.ItemCount();
    if (parallel <= 1 || items <= 1 || !TItemLanes::CanRun(session)) return 1;
    return std::min(parallel, items);
}

bool TConvertSessionExecutor::RunsItemsAtOnce() const {
    // Without a lane outputer maker the items run one after another, whatever count was set.
    return laneOutputers_ && LanesFor(Session(), parallelItems_) > 1;
}

std::unique_ptr<TItemLanes> TConvertSessionExecutor::NewLanes() {
    try {
        return std::make_unique<TItemLanes>(*this, LanesFor(Session(), parallelItems_), laneOutputers_);
    } catch (const std::exception& error) {
        // A throw while building lanes returns null, and Convert then takes its sequential path.
        Output(std::string("The items cannot run at once, so they run one after another: ") + error.what());
        return nullptr;
    }
}

void TConvertSessionExecutor::Convert() {
    TConvertSession& session = Session();
    const std::string word = ItemsWord(session.ConvertTypeOptions().SourceType);
    totalConverted_ = 0;
    totalCommitted_ = 0;
    // Only the sequential path adds to this. If ending the shared writer's work fails, these
    // records were counted in totalCommitted_ but never committed, so they are taken back out.
    int sharedWorkKept = 0;  // records of a shared writer's work, committed when it ends
    results_.clear();
    std::vector<std::string> failed, succeeded;
    Output("Start Convert");
    int handled = 0;
    // The lanes object lives only inside this branch and is destroyed before the shared writer's
    // work is ended.
    if (const std::unique_ptr<TItemLanes> lanes = RunsItemsAtOnce() ? NewLanes() : nullptr) {
        Output(std::to_string(lanes->LaneCount()) + " " + word + " at once");
        std::vector<ItemRun> runs = lanes->Run();
        handled = static_cast<int>(runs.size());
        for (ItemRun& run : runs) Tally(run, failed, succeeded);
    } else {
        // A stop is checked before each item; an item already running ends through the record
        // loop's own stop. handled counts items started: a stop during i = 2 leaves handled at 3.
        for (int i = 0; i < itemCount_ && !StopRequested(); ++i) {
            handled = i + 1;
            ItemRun run = RunItem(i);
            sharedWorkKept += run.sharedWorkKept;
            Tally(run, failed, succeeded);
        }
    }
    NoteStopSignal();
    // A stop makes the run at least Partly; Worse combines it with what the items already gave.
    if (stopRequested_) outcome_ = Worse(outcome_, ExitStatus::Partly);
    if (!EndSharedWriterWork()) totalCommitted_ -= sharedWorkKept;
    // The flag is cleared after use so the next run does not start stopped.
    stopRequested_ = false;
    Output("Total Convert Records: " + std::to_string(totalConverted_));
    Output("End Convert");
    // The summary is printed only for several items. "Succeeded" is handled minus failed, and
    // failed also holds partly converted items.
    if (itemCount_ > 1) {
        const int failedCount = static_cast<int>(failed.size());
        Output("Total " + std::to_string(itemCount_) + " " + word);
        Output("Converted " + std::to_string(handled) + " " + word);
        Output("Succeeded " + std::to_string(handled - failedCount) + " " + word);
        Output("Failed (partly) " + std::to_string(failedCount) + " " + word);
        if (failedCount > 0) {
            Output("Failed (partly) " + word + ":");
            for (const std::string& name : failed) Output(name);
        }
    }
    if (batchOutputer_) batchOutputer_->SetTotalRecords(totalConverted_);
    // Only the names of items that ended with Success go to the source set.
    session.SourceSet().ItemsFinished(succeeded);
}

void TConvertSessionExecutor::Tally(ItemRun& run, std::vector<std::string>& failed,
                                    std::vector<std::string>& succeeded) {
    outcome_ = Worse(outcome_, run.outcome);
    totalConverted_ += run.converted;
    totalCommitted_ += run.committed;
    (run.succeeded ? succeeded : failed).push_back(run.name);
    // The result is moved out, so the ItemRun passed in is not read again after this.
    results_.push_back(std::move(run.result));
}

ItemRun TConvertSessionExecutor::RunItem(int i) {
    TConvertSession& session = Session();
    ItemRun run;
    // elapsedMs holds the start time until NoteResult turns it into a duration: a start of 5000
    // and an end of 7300 give 2300.
    run.result.elapsedMs = SteadyMilliseconds();  // the start, until NoteResult
    try {
        session.ConfigOne(i);
    } catch (const std::exception& error) {
        ItemFailed(error.what(), "ConvertSession.ConfigOne(" + std::to_string(i) + ")", run);
        run.name = "Item on index: " + std::to_string(i);
        // Configuration failed, so the sets may still point at the previous item; the item map's
        // planned names are used instead.
        NameItemTables(i, false, run.result);
        NoteResult(kFailed, false, run);
        return run;
    }
    NameItemTables(i, true, run.result);
    run.name = session.SourceSet().Source().GetSourceText();
    if (run.name.empty()) run.name = "Item on index: " + std::to_string(i);
    // An item that converts no data skips the record loop but still runs AfterConvertOne and is
    // reported as Success.
    const bool convertsData = session.ConvertsData();
    if (convertsData) {
        // The item as a person knows it: its source table, or the table
        // a query loads.
        converter_.Status().ItemName = session.ConvertTypeOptions().SourceType == "Query"
                                           ? session.DestItemName()
                                           : session.SourceItemName();
        try {
            converter_.Execute();
        } catch (const std::exception& error) {
            // The loop's current step is preferred as the debug reason when it has one; the
            // exception text goes to ItemFailed either way.
            const std::string reason = converter_.CurrentStep().empty() ? error.what() : converter_.CurrentStep();
            GetGlobalLogger().Debug(MaybeExceptReason(reason, converter_.Iterations()));
            ItemFailed(error.what(), "GridDataConverter.Execute", run);
            // An item writing alone rolls back what it had not committed;
            // a writer shared with later items stays open for them.
            if (converter_.WriterWorkOpen() && !session.DestSet().Dest().InSet) {
                try {
                    // A failed rollback is only logged, because the item has already failed.
                    converter_.AbortOpenWriterWork();
                } catch (const std::exception& abortError) {
                    GetGlobalLogger().Error(std::string("Rollback failed: ") + abortError.what());
                }
            }
            // What the item left behind, for a user who runs it again.
            Output(std::to_string(converter_.ItemRecordsKept()) +
                   " records of this item were committed before it failed and remain in the destination.");
            // A failed item still counts the records it committed. When the writer is shared, they
            // are also noted as shared work so Convert can take them back if ending that work
            // fails.
            run.committed = converter_.ItemRecordsKept();
            if (session.DestSet().Dest().InSet) run.sharedWorkKept = converter_.ItemRecordsKept();
            // convertedData is true, so the failed item's counts, bad file and write mode are
            // recorded.
            NoteResult(kFailed, true, run);
            return run;
        }
    }
    try {
        // A failure here is only logged and does not change the item's status.
        session.AfterConvertOne(i);
    } catch (const std::exception& error) {
        GetGlobalLogger().Debug("ConvertSession.AfterConvertOne(" + std::to_string(i) + "): " + error.what());
    }
    std::string status = kSuccess;
    if (convertsData) {
        run.converted = converter_.Status().Succeeded;
        run.committed = converter_.ItemRecordsKept();
        if (session.DestSet().Dest().InSet) run.sharedWorkKept = converter_.ItemRecordsKept();
        // An item is Partly when the loop stopped or any record errored; for example, 100 records
        // with 2 errors gives Partly.
        if (converter_.IsStopped() || converter_.Status().ErrorCount > 0) status = kPartly;
        if (converter_.IsStopped()) ReportStoppedItem();
        // Lost rejected records make the outcome Failed without changing the status word, so an
        // item can be counted as succeeded while the run fails.
        if (const int lost = converter_.Status().LostRecords; lost > 0) {
            Output(std::to_string(lost) + " rejected records could not be saved to the bad file and are lost.");
            run.outcome = ExitStatus::Failed;
        }
    }
    run.succeeded = status == kSuccess;
    if (status == kPartly) run.outcome = Worse(run.outcome, ExitStatus::Partly);
    ReportItem(status);
    NoteResult(status, convertsData, run);
    // The count check runs here only when the item's writer work has ended. Work still open on a
    // shared writer is checked once, in EndSharedWriterWork.
    if (convertsData && !converter_.WriterWorkOpen()) ReportCountCheck(&run.result, run.outcome);
    return run;
}

// Either a Stop call or any stop signal counts as a stop.
bool TConvertSessionExecutor::StopRequested() const { return stopRequested_ || StopSignalReceived() != 0; }

void TConvertSessionExecutor::NoteStopSignal() {
    // A Stop says "Stopped" when it comes; a signal is only noticed.
    if (const int signal = StopSignalReceived(); signal != 0 && !stopRequested_) {
        stopRequested_ = true;
        Output("Stopped by " + SignalName(signal) + ".");
    }
}

void TConvertSessionExecutor::ReportStoppedItem() {
    NoteStopSignal();
    // The loop ended its writer's work as at the end of its records.
    const int read = converter_.ItemCounts().read;
    // For example, 250 records read gives "after record 250"; 0 gives "before its first record".
    const std::string where = read > 0 ? "after record " + std::to_string(read) : "before its first record";
    const std::string ended = converter_.WriterWorkOpen() ? "is committed when the run ends" : "is committed";
    Output("The item stopped " + where + "; what it wrote " + ended + ".");
}

bool TConvertSessionExecutor::EndSharedWriterWork() {
    // With no open work there is nothing to commit, and that counts as success.
    if (!converter_.WriterWorkOpen()) return true;
    try {
        converter_.EndOpenWriterWork();
    } catch (const std::exception& error) {
        // The records of the items reported as converted were not committed.
        Output(error.what());
        GetGlobalLogger().Error(std::string("In TConvertSessionExecutor.Convert, ") + error.what());
        outcome_ = ExitStatus::Failed;
        return false;
    }
    // The count check of the shared work goes into the result of the last item that ran, or into
    // no result when none ran.
    ReportCountCheck(results_.empty() ? nullptr : &results_.back(), outcome_);
    return true;
}

void TConvertSessionExecutor::ItemFailed(const std::string& message, const std::string& where, ItemRun& run) {
    run.outcome = ExitStatus::Failed;
    Output("Convert Failed");
    Output("ConvertSessionExecutor.Convert " + where + " Exception");
    Output(message);
    // The message is trimmed so that surrounding spaces do not prevent the hint from being shown.
    if (Trim(message) == "I/O error 32") Output("Please close data file if it is opened in other application.");
    ReportItem(kFailed);
    if (batchOutputer_) batchOutputer_->ShowMessage(message);
    GetGlobalLogger().Error("In " + where + ", " + message);
}

// A failure to get the names is only logged, and the result keeps whatever names it had.
void TConvertSessionExecutor::NameItemTables(int i, bool selected, ItemResult& result) {
    TConvertSession& session = Session();
    try {
        ItemTexts texts = selected ? ItemTexts{session.SourceSet().Source().GetSourceText(),
                                               session.DestSet().Dest().GetDestText()}
                                   : session.ItemMap().PlannedTexts(i);
        result.source = std::move(texts.source);
        result.destination = std::move(texts.destination);
    } catch (const std::exception& error) {
        GetGlobalLogger().Debug(std::string("The item's names are not known: ") + error.what());
    }
}

void TConvertSessionExecutor::NoteResult(const std::string& status, bool convertedData, ItemRun& run) {
    TConvertSession& session = Session();
    ItemResult& result = run.result;
    result.kind = session.ConvertTypeOptions().ConvertType;
    result.status = status;
    // Turns the start time stored by RunItem into the elapsed time.
    result.elapsedMs = SteadyMilliseconds() - result.elapsedMs;
    if (convertedData) {
        result.counts = converter_.ItemCounts();
        result.badFile = converter_.BadFileWritten();
        if (const TDataWriter* writer = converter_.Writer()) result.writeMode = writer->WriteModeName();
        Output(RecordCountsText(result.counts));
    }
    // The batch outputer gets counts even for items that read nothing; those are the result's
    // counts as they stand.
    if (batchOutputer_) batchOutputer_->SetItemCounts(result.counts);
}

void TConvertSessionExecutor::ReportCountCheck(ItemResult* result, ExitStatus& outcome) {
    // Nothing is reported when there is no writer or the writer gives no count. outcome is the
    // item's outcome or the run's, depending on the caller.
    const TDataWriter* writer = converter_.Writer();
    const std::optional<DestinationCount> count = writer ? writer->CountAfterWork() : std::nullopt;
    if (!count) return;
    const std::string line = DestinationCountText(*count);
    Output(line);
    if (!count->Matches()) GetGlobalLogger().Error(line);
    // Rows other than expected are data a user must look at; a count that
    // could not be made says nothing about them.
    if (count->problem.empty() && !count->Matches()) outcome = ExitStatus::Failed;
    if (result) result->countCheck = count;
}

void TConvertSessionExecutor::ReportItem(const std::string& status) {
    // Item lines exist only in the batch window; without a batch outputer nothing is reported.
    if (!batchOutputer_) return;
    TConvertSession& session = Session();
    batchOutputer_->SetItemSource(session.SourceItemName());
    batchOutputer_->SetItemStatus(status);
    // A failed item may have failed before its destination was set: the
    // destination named now would be another item's.
    if (status == kFailed) return;
    // The record count comes from the loop's status, which holds the item just run.
    batchOutputer_->SetItemRecords(converter_.Status().Succeeded);
    batchOutputer_->SetItemDest(session.DestItemName());
}

}  // namespace tabvane
