#pragma once

#include "engine/ProgressMonitor.h"
#include "uilogic/wizard/Controls.h"
#include "uilogic/wizard/GuardedPoster.h"
#include "uilogic/wizard/ItemGridControl.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tabvane {

// What a run page learns of each item's record loop, on the window thread.
class TItemLoopListener {
public:
    virtual ~TItemLoopListener() = default;
    // The item's record loop starts; total -1 when not known.
    virtual void ItemStarted(const std::string& name, int total) = 0;
    // Records converted so far.
    virtual void ItemProgress(int converted, std::int64_t elapsedMs) = 0;
    // When items run at once: the next item's index in the session (from
    // 0), said before any other call of that item.
    virtual void ItemTaken(int item) = 0;
    // The loop ended: the records converted and rejected, and the bad file
    // of the rejected ones (empty when none was written).
    virtual void ItemConverted(int converted, int rejected, std::int64_t elapsedMs, const std::string& badFile) = 0;
};

class TRunItemListLane;

// The list of the tables of a set run on its run page, one row per table
// that started, in the session's order of the tables: table, destination,
// status ("Converting", then the item's result, coloured), rows converted,
// rows rejected, time, and a message (why it failed, or where its rejected
// rows are). A table's row is added when it starts. The line
// above the list names the table being converted ("Converting <name>:
// table <k> of <n>") and, once the run ended, what the run did; when every
// table failed it says so. Window thread only; the controls are borrowed.
//
// The rows follow two sources in order: the record loop's events (a table
// that fails before its loop starts gets its row from its result alone)
// and the session executor's results. When tables run at once, each lane
// of the run reports through its own view of the list (Lane) and has a
// current row of its own; each lane says which item it takes (ItemTaken),
// and a table that starts before one earlier in the session gets its row
// below it, the rows after it moving down, so the list reads as one
// table after another does. The line then names every table being
// converted ("Converting <name>, <name>: <k> of <n> tables started").
class TRunItemList : public TBatchOutputer, public TItemLoopListener {
public:
    enum Column { kTable, kDest, kStatus, kRows, kRejected, kTime, kMessage, kColumnCount };

    TRunItemList();
    ~TRunItemList() override;

    void Bind(TItemGridControl& grid, TLabelControl& line);
    // How many lanes the next run has (1: one table after another, whose
    // calls are the list's own).
    void SetLaneCount(int count);
    // What lane k of the run reports through (lane 0: as the list's own
    // calls).
    TRunItemListLane& Lane(int lane);

    void ItemStarted(const std::string& name, int total) override;
    void ItemProgress(int converted, std::int64_t elapsedMs) override;
    void ItemTaken(int item) override { ItemTakenOn(0, item); }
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
    friend class TRunItemListLane;

    // A lane's current row and where its table is.
    struct LaneRow {
        int row = -1;
        bool reported = true;     // the row has its result; the next event starts a new row
        bool converting = false;  // its record loop started and its result has not come
        int item = -1;            // the item it took; -1 when not said (one table after another)
    };

    void ItemStartedOn(int lane, const std::string& name);
    void ItemProgressOn(int lane, int converted, std::int64_t elapsedMs);
    void ItemTakenOn(int lane, int item);
    void ItemConvertedOn(int lane, int converted, int rejected, std::int64_t elapsedMs, const std::string& badFile);
    void SetItemSourceOn(int lane, const std::string& name);
    void SetItemStatusOn(int lane, const std::string& status);
    void SetItemRecordsOn(int lane, int count);
    void SetItemDestOn(int lane, const std::string& name);
    void ShowMessageOn(int lane, const std::string& text);

    // A new row for the lane's next table, below the rows of the items
    // before it; it is the lane's current one.
    void AddRow(int lane, const std::string& name);
    // The row at the index of the session's order of the item, the rows
    // from there on moved down by one (and the lanes' rows with them).
    int InsertRow(int item);
    bool HasRow(int lane) const;
    int Row(int lane) const { return lanes_[static_cast<std::size_t>(lane)].row; }
    // With several lanes: the tables being converted, in the list's order.
    std::string ConvertingLine() const;
    void SetLine(const std::string& text);

    TItemGridControl* grid_ = nullptr;
    TLabelControl* line_ = nullptr;
    std::vector<LaneRow> lanes_;
    std::vector<int> rowItems_;  // each row's item (-1: not said)
    std::vector<std::unique_ptr<TRunItemListLane>> views_;
    int itemCount_ = 0;
    int failed_ = 0;
    int partly_ = 0;
};

// What one lane of a run whose tables run at once reports to the list: the
// list's calls, on the lane's current row. Made by the list.
class TRunItemListLane : public TBatchOutputer, public TItemLoopListener {
public:
    TRunItemListLane(TRunItemList& list, int lane) : list_(list), lane_(lane) {}

    void ItemStarted(const std::string& name, int) override { list_.ItemStartedOn(lane_, name); }
    void ItemProgress(int converted, std::int64_t elapsedMs) override {
        list_.ItemProgressOn(lane_, converted, elapsedMs);
    }
    void ItemTaken(int item) override { list_.ItemTakenOn(lane_, item); }
    void ItemConverted(int converted, int rejected, std::int64_t elapsedMs, const std::string& badFile) override {
        list_.ItemConvertedOn(lane_, converted, rejected, elapsedMs, badFile);
    }
    void SetItemSource(const std::string& name) override { list_.SetItemSourceOn(lane_, name); }
    void SetItemStatus(const std::string& status) override { list_.SetItemStatusOn(lane_, status); }
    void SetItemRecords(int count) override { list_.SetItemRecordsOn(lane_, count); }
    void SetItemDest(const std::string& name) override { list_.SetItemDestOn(lane_, name); }
    void ShowMessage(const std::string& text) override { list_.ShowMessageOn(lane_, text); }
    // The run's own calls reach the list itself.
    void Reset() override {}
    void SetItemCount(int) override {}
    void SetTotalRecords(int) override {}

private:
    TRunItemList& list_;
    int lane_;
};

// Hands every call of a run's thread to a loop listener of the window
// thread: each call's values are copied and posted, in order, through the
// poster; calls still waiting when this object goes are dropped. The
// target is borrowed.
class TPostedItemLoopListener : public TItemLoopListener {
public:
    TPostedItemLoopListener(TItemLoopListener& target, TGuardedPoster::Poster poster)
        : target_(target), poster_(std::move(poster)) {}

    void ItemStarted(const std::string& name, int total) override;
    void ItemProgress(int converted, std::int64_t elapsedMs) override;
    void ItemTaken(int item) override;
    void ItemConverted(int converted, int rejected, std::int64_t elapsedMs, const std::string& badFile) override;

private:
    TItemLoopListener& target_;
    TGuardedPoster poster_;  // last: calls still waiting end with it first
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
