#pragma once

#include "engine/ConvertStatus.h"

#include <cstdint>
#include <string>

namespace tabvane {

// Shows the progress of a run: a position against a total (or an unknown
// total), a status line and a message. The window implements it with its
// progress bar and labels; the command line has none.
class TProgressMonitor {
public:
    virtual ~TProgressMonitor() = default;

    virtual void SetTotal(int total) = 0;
    virtual void Progress(int position) = 0;
    virtual void Finish(int position) = 0;
    virtual void Clear() = 0;
    virtual void SetMessage(const std::string& text) = 0;
    virtual void SetStatus(const std::string& text) = 0;

    // Report every Step-th position; 0 is stored as 1.
    void SetStep(int step) { step_ = step == 0 ? 1 : step; }
    int Step() const { return step_; }
    bool TotalUnknown = false;
    std::int64_t StartTick = 0;
    std::string UnitWord;

private:
    int step_ = 1;
};

// A monitor that shows nothing.
class TMockProgressMonitor : public TProgressMonitor {
public:
    void SetTotal(int) override {}
    void Progress(int) override {}
    void Finish(int) override {}
    void Clear() override {}
    void SetMessage(const std::string&) override {}
    void SetStatus(const std::string&) override {}
};

// The texts a progress display shows, without any window toolkit.
namespace progress {

// Every how many records to repaint: 1 below 100 records, ceiling(total /
// 100) up to 10000, else 100 (about a hundred repaints).
int StepForTotal(int total);
// "42 %" (n × 100 / total, no decimals).
std::string PercentText(int position, int total);
// n + " " + unit + " / " + total text + " " + unit + "    Elapsed: " +
// duration + "    Remaining: " + duration; the total text is "> " + n when
// the total is not known (0 or less).
std::string StatusText(int position, int total, const std::string& unitWord, std::int64_t elapsedMs);

}  // namespace progress

// Follows the items of a multi-item session (the window's item grid or a
// second progress bar).
class TBatchOutputer {
public:
    virtual ~TBatchOutputer() = default;
    virtual void SetItemSource(const std::string& name) = 0;
    virtual void SetItemStatus(const std::string& status) = 0;
    virtual void SetItemRecords(int count) = 0;
    virtual void SetItemDest(const std::string& name) = 0;
    virtual void Reset() = 0;
    virtual void SetItemCount(int count) = 0;
    virtual void SetTotalRecords(int total) = 0;
    virtual void ShowMessage(const std::string& text) = 0;
    // What became of the records of the item whose status was set last.
    // Nothing here.
    virtual void SetItemCounts(const RecordCounts& counts) { (void)counts; }
};

}  // namespace tabvane
