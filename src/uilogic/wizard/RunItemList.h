#pragma once

#include "engine/ProgressMonitor.h"
#include "uilogic/wizard/Controls.h"
#include "uilogic/wizard/ItemGridControl.h"

#include <cstdint>
#include <string>

namespace tabvane {

// What a run page learns of each item's record loop, on the window thread.
class TItemLoopListener {
public:
    virtual ~TItemLoopListener() = default;
    // The item's record loop starts; total -1 when not known.
    virtual void ItemStarted(const std::string& name, int total) = 0;
    // Records converted so far.
    virtual void ItemProgress(int converted, std::int64_t elapsedMs) = 0;
    // The loop ended: the records converted and rejected, and the bad file
    // of the rejected ones (empty when none was written).
    virtual void ItemConverted(int converted, int rejected, std::int64_t elapsedMs, const std::string& badFile) = 0;
};

// The list of the tables of a set run on its run page, one row per table
// in the order they ran: table, destination, status ("Converting", then
// the item's result, coloured), rows converted, rows rejected, time, and a
// message (why it failed, or where its rejected rows are). The line above
// the list names the table being converted ("Converting <name>: table <k>
// of <n>") and, once the run ended, what the run did; when every table
// failed it says so. Window thread only; the controls are borrowed.
//
// The rows follow two sources in order: the record loop's events (a table
// that fails before its loop starts gets its row from its result alone)
// and the session executor's results.
class TRunItemList : public TBatchOutputer, public TItemLoopListener {
public:
    enum Column { kTable, kDest, kStatus, kRows, kRejected, kTime, kMessage, kColumnCount };

    void Bind(TItemGridControl& grid, TLabelControl& line);

    void ItemStarted(const std::string& name, int total) override;
    void ItemProgress(int converted, std::int64_t elapsedMs) override;
    void ItemConverted(int converted, int rejected, std::int64_t elapsedMs, const std::string& badFile) override;

    void SetItemSource(const std::string& name) override;
    void SetItemStatus(const std::string& status) override;
    void SetItemRecords(int count) override;
    void SetItemDest(const std::string& name) override;
    // Empties the list.
    void Reset() override;
    void SetItemCount(int count) override { itemCount_ = count; }
    // The run ended: the line says what it did.
    void SetTotalRecords(int total) override;
    // The current table's message (the reason it failed).
    void ShowMessage(const std::string& text) override;

    // The run was stopped: its last line says so with the committed count.
    void RunStopped(int converted, int committed);

    int Failed() const { return failed_; }

private:
    // A new row for the next table; it is the current one.
    void AddRow(const std::string& name);
    bool HasRow() const { return grid_ && row_ >= 0 && row_ < grid_->RowCount(); }
    void SetLine(const std::string& text);

    TItemGridControl* grid_ = nullptr;
    TLabelControl* line_ = nullptr;
    int row_ = -1;
    bool reported_ = true;  // the current row has its result; the next event starts a new row
    int itemCount_ = 0;
    int failed_ = 0;
    int partly_ = 0;
};

// The line of a run that ended: "Every table failed (<n> of <n>): nothing
// was converted; see each table's message below and the output.", or
// "Done: <k> of <n> tables, <s> succeeded, <p> partly, <f> failed;
// <total> records converted."
std::string RunEndLine(int ran, int itemCount, int failed, int partly, int total);
// "Stopped after <k> of <n> tables: <converted> records converted,
// <committed> committed."; without the tables when n is 1.
std::string RunStoppedLine(int ran, int itemCount, int converted, int committed);

}  // namespace tabvane
