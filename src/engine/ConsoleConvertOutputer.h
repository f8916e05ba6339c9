#pragma once

#include "engine/Outputer.h"
#include "engine/ProgressMonitor.h"

#include <string>

namespace tabvane {

class TRunLog;
class TRunProgressDisplay;

// The outputer of a command-line run. Its lines are those of the log
// outputer, written to the run's log (its file, or without one the console
// in the same form; a log that cannot be written never fails the run). The
// record loop's events and the result of each item also go to the run's
// progress display. Log and display are borrowed.
class TConsoleConvertOutputer : public TLogConvertOutputer, public TBatchOutputer {
public:
    TConsoleConvertOutputer(TRunLog& log, TRunProgressDisplay& display) : log_(log), display_(display) {}

    void Output(const std::string& text) override;

    // The items' results (the session executor's batch outputer).
    void SetItemSource(const std::string& name) override { itemSource_ = name; }
    void SetItemStatus(const std::string& status) override;
    void SetItemRecords(int) override {}
    void SetItemDest(const std::string&) override {}
    void Reset() override {}
    void SetItemCount(int) override {}
    void SetTotalRecords(int) override {}
    void ShowMessage(const std::string&) override {}
    void SetItemCounts(const RecordCounts& counts) override;

protected:
    void StatusStart() override;
    void StatusProgress() override;
    void StatusEnd() override;

private:
    TRunLog& log_;
    TRunProgressDisplay& display_;
    std::string itemSource_;
};

}  // namespace tabvane
