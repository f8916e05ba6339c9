#pragma once

#include "session/WizardPartNames.h"
#include "uilogic/wizard/Controls.h"
#include "uilogic/wizard/ItemGridControl.h"
#include "uilogic/wizard/UIPackage.h"

#include <memory>

namespace tabvane {

// "pbConvert", "lblMessage", "lblNotify", "lblPercent", "memOutput": the
// progress and output of a run page.
class TOutputUIPackage : public TPartUIPackage {
public:
    static constexpr const char* kClassName = wizard_parts::kOutputUIPackage;
    TOutputUIPackage();
    ~TOutputUIPackage() override;
    std::string ClassName() const override { return kClassName; }
    void BindControls(TControlForm& form) override;

    TProgressBarControl& Bar() const { return *bar_; }
    TLabelControl& Message() const { return *message_; }
    TLabelControl& Notify() const { return *notify_; }
    TLabelControl& Percent() const { return *percent_; }
    TLinesControl& Output() const { return *output_; }

private:
    std::unique_ptr<TProgressBarControl> bar_;
    std::unique_ptr<TLabelControl> message_;
    std::unique_ptr<TLabelControl> notify_;
    std::unique_ptr<TLabelControl> percent_;
    std::unique_ptr<TLinesControl> output_;
};

// The output package and "btnView".
class TConvertExecuteUIPackage : public TOutputUIPackage {
public:
    static constexpr const char* kClassName = wizard_parts::kConvertExecuteUIPackage;
    TConvertExecuteUIPackage();
    ~TConvertExecuteUIPackage() override;
    std::string ClassName() const override { return kClassName; }
    void BindControls(TControlForm& form) override;
    TButtonControl& ViewButton() const { return *view_; }

private:
    std::unique_ptr<TButtonControl> view_;
};

// The execute package of the several-item wizards: the above, and what
// follows the items: the item grid "grdTables" when the page has one or
// one is handed over (the item-map page's), otherwise the second progress
// group "pbBatch", "lblBatchMessage", "lblBatchNotify", "lblBatchPercent";
// and, when the page has them, the list of the run's tables "grdRunItems"
// with its line "lblRunItem".
class TNItemConvertExecuteUIPackage : public TConvertExecuteUIPackage {
public:
    static constexpr const char* kClassName = wizard_parts::kNItemConvertExecuteUIPackage;
    // The columns of an item in the item grid.
    static constexpr int kSourceColumn = 1;
    static constexpr int kDestColumn = 2;
    static constexpr int kStatusColumn = 4;
    static constexpr int kRecordsColumn = 5;

    TNItemConvertExecuteUIPackage();
    ~TNItemConvertExecuteUIPackage() override;
    std::string ClassName() const override { return kClassName; }
    void BindControls(TControlForm& form) override;
    // The item grid of another page (borrowed); the progress group of the
    // items, when bound, is hidden: the grid shows the items.
    void SetItemGrid(TItemGridControl& grid);

    // None when the items are followed by the progress group.
    TItemGridControl* ItemGrid() const { return handedGrid_ ? handedGrid_ : grid_.get(); }
    TProgressBarControl& BatchBar() const { return *batchBar_; }
    TLabelControl& BatchMessage() const { return *batchMessage_; }
    TLabelControl& BatchNotify() const { return *batchNotify_; }
    TLabelControl& BatchPercent() const { return *batchPercent_; }
    // None when the page has no list of the run's tables.
    TItemGridControl* RunItems() const { return runItems_.get(); }
    TLabelControl* RunLine() const { return runLine_.get(); }

private:
    std::unique_ptr<TItemGridControl> runItems_;
    std::unique_ptr<TLabelControl> runLine_;
    TItemGridControl* handedGrid_ = nullptr;
    std::unique_ptr<TItemGridControl> grid_;
    std::unique_ptr<TProgressBarControl> batchBar_;
    std::unique_ptr<TLabelControl> batchMessage_;
    std::unique_ptr<TLabelControl> batchNotify_;
    std::unique_ptr<TLabelControl> batchPercent_;
    std::unique_ptr<TControl> batchLine_;  // the line above the group, when the page has one
};

}  // namespace tabvane
