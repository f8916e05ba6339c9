/*
 * Binds the run page's controls by name in three layers: output controls, then the view button,
 * then the N-item extras, each BindControls calling its base first. The N-item package binds
 * either a page item grid or a second progress group, depending on what the page has. SetItemGrid
 * can later hand over another page's grid and hide that progress group.
 */
#include "uilogic/wizard/ExecutePackages.h"

#include "uilogic/wizard/ControlForm.h"
#include "uilogic/wizard/ItemMapNames.h"
#include "uilogic/wizard/RunNames.h"

namespace tabvane {

TOutputUIPackage::TOutputUIPackage() = default;
TOutputUIPackage::~TOutputUIPackage() = default;

void TOutputUIPackage::BindControls(TControlForm& form) {
    bar_ = form.ProgressBar(run_names::kPbConvert);
    message_ = form.Label(run_names::kLblMessage);
    notify_ = form.Label(run_names::kLblNotify);
    percent_ = form.Label(run_names::kLblPercent);
    output_ = form.Lines(run_names::kMemOutput);
}

TConvertExecuteUIPackage::TConvertExecuteUIPackage() = default;
TConvertExecuteUIPackage::~TConvertExecuteUIPackage() = default;

void TConvertExecuteUIPackage::BindControls(TControlForm& form) {
    TOutputUIPackage::BindControls(form);
    view_ = form.Button(run_names::kBtnView);
}

TNItemConvertExecuteUIPackage::TNItemConvertExecuteUIPackage() = default;
TNItemConvertExecuteUIPackage::~TNItemConvertExecuteUIPackage() = default;

void TNItemConvertExecuteUIPackage::BindControls(TControlForm& form) {
    TConvertExecuteUIPackage::BindControls(form);
    runItems_ = form.ItemGrid(run_names::kGrdRunItems, false);
    // The run line is looked up only when the page has the run-items grid.
    if (runItems_) runLine_ = form.Label(run_names::kLblRunItem);
    grid_ = form.ItemGrid(item_map_names::kGrdTables, false);
    // With a page grid, the batch progress controls are not looked up and stay empty.
    if (grid_) return;
    batchBar_ = form.ProgressBar(run_names::kPbBatch);
    batchMessage_ = form.Label(run_names::kLblBatchMessage);
    batchNotify_ = form.Label(run_names::kLblBatchNotify);
    batchPercent_ = form.Label(run_names::kLblBatchPercent);
    batchLine_ = form.Plain(run_names::kBvlBatch, false);
}

void TNItemConvertExecuteUIPackage::SetItemGrid(TItemGridControl& grid) {
    // A handed grid takes precedence over the page's own in ItemGrid().
    handedGrid_ = &grid;
    // Without a bound batch group there is nothing to hide.
    if (!batchBar_) return;
    for (TControl* control : std::initializer_list<TControl*>{batchBar_.get(), batchMessage_.get(),
                                                              batchNotify_.get(), batchPercent_.get()}) {
        control->SetVisible(false);
    }
    // The line above the group is optional, so it is checked on its own.
    if (batchLine_) batchLine_->SetVisible(false);
}

}  // namespace tabvane
