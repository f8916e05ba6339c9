#pragma once

#include "engine/ProgressMonitor.h"
#include "uilogic/wizard/GUIProgressMonitor.h"
#include "uilogic/wizard/GuardedPoster.h"
#include "uilogic/wizard/ItemGridControl.h"

#include <string>
#include <vector>

namespace tabvane {

// The standard colours of the item statuses.
constexpr TColour kColourRed = 0xFF0000;
constexpr TColour kColourPurple = 0x800080;
constexpr TColour kColourGreen = 0x008000;
constexpr TColour kColourOlive = 0x808000;

// "Failed" red, "Partly" purple, "Success" green, any other text olive.
TColour StatusColour(const std::string& status);

// Follows the items of a run in the item grid of the window: the row of
// the item (its source cell equal to the name, exactly, else without
// regard to letter case; when none is, the row of the item before) gets
// the item's status (coloured), record count and destination. Window
// thread only; the grid is borrowed.
class TGridBatchOutputer : public TBatchOutputer {
public:
    // The grid and the columns of the source, status, records and
    // destination (-1: none) of an item.
    void Bind(TItemGridControl& grid, int sourceColumn, int statusColumn, int recordsColumn, int destColumn);

    void SetItemSource(const std::string& name) override;
    void SetItemStatus(const std::string& status) override;
    void SetItemRecords(int count) override;
    // A list column takes the name as its entry, added to its list when
    // missing; another column takes it as text.
    void SetItemDest(const std::string& name) override;
    // Empties the status and records cells of every row.
    void Reset() override;
    void SetItemCount(int) override {}
    void SetTotalRecords(int) override {}
    void ShowMessage(const std::string&) override {}

    const std::string& CurrentName() const { return currentName_; }
    int Row() const { return row_; }

private:
    bool HasRow() const;

    std::string currentName_;
    int row_ = -1;
    int sourceColumn_ = 0;
    int statusColumn_ = 0;
    int recordsColumn_ = 0;
    int destColumn_ = -1;
    TItemGridControl* grid_ = nullptr;
};

// Follows the items of a run on a progress bar that counts the items done
// (a failed item is not counted), or the items ended (a failed one too: a
// bar that is the run's only one reaches its end when the run does), with
// the items word of the session as its unit ("tables"). Window thread only;
// the controls are borrowed, the monitor owned.
class TProgressBatchOutputer : public TBatchOutputer {
public:
    enum class Counts { DoneItems, EndedItems };

    explicit TProgressBatchOutputer(Counts counts = Counts::DoneItems) : counts_(counts) {}

    void Bind(TProgressBarControl& bar, TLabelControl& status, const std::string& unitWord, TLabelControl& percent,
              TLabelControl& message);

    void SetItemSource(const std::string& name) override;
    void SetItemStatus(const std::string& status) override;
    void SetItemRecords(int count) override;
    void SetItemDest(const std::string& name) override;
    void Reset() override;
    void SetItemCount(int count) override;
    // "Total Records: <n>" appended to the status line.
    void SetTotalRecords(int total) override;
    void ShowMessage(const std::string& text) override;

    int DoneCount() const { return doneCount_; }
    TGUIProgressMonitor& Monitor() { return monitor_; }

private:
    void Update();

    Counts counts_;
    std::string itemSource_;
    std::string itemDest_;
    int doneCount_ = 0;
    TGUIProgressMonitor monitor_;
};

// Hands every call to each of several batch outputers, in order. The
// outputers are borrowed.
class TBatchOutputerFan : public TBatchOutputer {
public:
    explicit TBatchOutputerFan(std::vector<TBatchOutputer*> targets) : targets_(std::move(targets)) {}

    void SetItemSource(const std::string& name) override;
    void SetItemStatus(const std::string& status) override;
    void SetItemRecords(int count) override;
    void SetItemDest(const std::string& name) override;
    void Reset() override;
    void SetItemCount(int count) override;
    void SetTotalRecords(int total) override;
    void ShowMessage(const std::string& text) override;

private:
    std::vector<TBatchOutputer*> targets_;
};

// Hands every call of a run's thread to a batch outputer of the window
// thread: each call's values are copied and posted, in order, through the
// poster; calls still waiting when this object goes are dropped. The
// target is borrowed.
class TPostedBatchOutputer : public TBatchOutputer {
public:
    TPostedBatchOutputer(TBatchOutputer& target, TGuardedPoster::Poster poster)
        : target_(target), poster_(std::move(poster)) {}

    void SetItemSource(const std::string& name) override;
    void SetItemStatus(const std::string& status) override;
    void SetItemRecords(int count) override;
    void SetItemDest(const std::string& name) override;
    void Reset() override;
    void SetItemCount(int count) override;
    void SetTotalRecords(int total) override;
    void ShowMessage(const std::string& text) override;

private:
    TBatchOutputer& target_;
    TGuardedPoster poster_;  // last: calls still waiting end with it first
};

}  // namespace tabvane
