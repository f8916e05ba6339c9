#pragma once

#include "engine/GridDataConverter.h"
#include "engine/ItemResult.h"
#include "engine/ProgressMonitor.h"
#include "session/SessionContext.h"
#include "session/SessionExecutor.h"

#include <atomic>
#include <string>
#include <vector>

namespace tabvane {

class TConvertSession;

// Runs a conversion session: configures each item in turn, runs the
// record loop on it, reports every item's result ("Success", "Partly",
// "Failed") and writes a summary. An error while configuring or converting
// an item ends that item only. A writer shared by several items is ended
// (its records committed) after the last item that ran, whatever ended the
// run; an item that fails with its own writer open rolls back what it had
// not committed, so no transaction stays open on the connection.
class TConvertSessionExecutor : public TSessionExecutor {
public:
    // In window mode (the context says so) every run first dumps its
    // session to the application-data folder, for error reports.
    explicit TConvertSessionExecutor(const TSessionContext& context) : windowMode_(context.windowMode) {
        converter_.SetRunStop(&stopRequested_);
    }

    // The session must be a conversion session; its conversion item goes
    // to the record loop.
    void SetSession(TTaskSession& session) override;
    // The per-item outputer of the window (borrowed, optional).
    void SetBatchOutputer(TBatchOutputer* outputer) { batchOutputer_ = outputer; }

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
    TConvertSession& Session() const;
    // The outputer's line, and the same text as a debug line of the log.
    void Output(const std::string& text);
    void ItemFailed(const std::string& message, const std::string& where);
    void ReportItem(const std::string& status);
    // Notes how the item ended (after ReportItem); its counts, when it read
    // records, as a line.
    void NoteResult(const std::string& status, bool convertedData);
    // The count of the destination after a work that ended, as a line
    // (a mismatch fails the run) and in the result of the last item.
    void ReportCountCheck();
    void DumpSession();
    // False when ending it failed: its records were not committed.
    bool EndSharedWriterWork();
    // A Stop, or a stop signal.
    bool StopRequested() const;
    // Says which signal stopped the run, the first time one is seen.
    void NoteStopSignal();
    // The lines of an item that a stop ended: which signal (the first time),
    // where the item stopped and what became of its unit of work.
    void ReportStoppedItem();

    bool windowMode_;
    std::atomic<bool> stopRequested_ = false;
    int itemCount_ = 0;
    int totalConverted_ = 0;
    int totalCommitted_ = 0;
    std::vector<ItemResult> results_;
    std::int64_t itemStartMs_ = 0;
    TGridDataConverter converter_;
    TBatchOutputer* batchOutputer_ = nullptr;
    ExitStatus outcome_ = ExitStatus::Success;
};

}  // namespace tabvane
