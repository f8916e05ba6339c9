/*
 * Finds the run page's progress, message and output controls by name and wraps them. Each derived
 * package binds its base's controls first, then its own. The N-item package adapts to the page: a
 * run-item list and its label are bound together when present, and an item grid, when present,
 * replaces the batch progress set. Otherwise the batch set is bound. SetItemGrid records a grid
 * handed in from outside and hides the batch controls when they were bound.
 */
#include "ui/wizard/ExecutePackages.h"

#include "ui/wizard/FormControls.h"
#include "ui/wizard/QtControls.h"
#include "ui/wizard/QtItemGrid.h"
#include "uilogic/wizard/ItemMapNames.h"
#include "uilogic/wizard/RunNames.h"

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>

namespace tabvane {

TOutputUIPackage::TOutputUIPackage() = default;
TOutputUIPackage::~TOutputUIPackage() = default;

void TOutputUIPackage::BindControls(QWidget& form) {
    bar_ = std::make_unique<QtProgressBar>(*FindControl<QProgressBar>(form, run_names::kPbConvert));
    message_ = std::make_unique<QtLabel>(*FindControl<QLabel>(form, run_names::kLblMessage));
    notify_ = std::make_unique<QtLabel>(*FindControl<QLabel>(form, run_names::kLblNotify));
    percent_ = std::make_unique<QtLabel>(*FindControl<QLabel>(form, run_names::kLblPercent));
    output_ = std::make_unique<QtLines>(*FindControl<QPlainTextEdit>(form, run_names::kMemOutput));
}

TConvertExecuteUIPackage::TConvertExecuteUIPackage() = default;
TConvertExecuteUIPackage::~TConvertExecuteUIPackage() = default;

void TConvertExecuteUIPackage::BindControls(QWidget& form) {
    // The base runs first, so btnView is looked up only after the five output controls were found.
    TOutputUIPackage::BindControls(form);
    view_ = std::make_unique<QtButton>(*FindControl<QAbstractButton>(form, run_names::kBtnView));
}

TNItemConvertExecuteUIPackage::TNItemConvertExecuteUIPackage() = default;
TNItemConvertExecuteUIPackage::~TNItemConvertExecuteUIPackage() = default;

void TNItemConvertExecuteUIPackage::BindControls(QWidget& form) {
    TConvertExecuteUIPackage::BindControls(form);
    if (auto* list = FindControl<QTableWidget>(form, run_names::kGrdRunItems, false)) {
        runItems_ = std::make_unique<QtItemGrid>(*list);
        // Once grdRunItems exists, lblRunItem is required. A page with the list but without the
        // label raises the find error.
        runLine_ = std::make_unique<QtLabel>(*FindControl<QLabel>(form, run_names::kLblRunItem));
    }
    if (auto* grid = FindControl<QTableWidget>(form, item_map_names::kGrdTables, false)) {
        grid_ = std::make_unique<QtItemGrid>(*grid);
        // With grdTables present, no batch control is bound and batchBar_ stays null.
        return;
    }
    // Without grdTables the four batch controls are required. Only the kBvlBatch frame is
    // optional.
    batchBar_ = std::make_unique<QtProgressBar>(*FindControl<QProgressBar>(form, run_names::kPbBatch));
    batchMessage_ = std::make_unique<QtLabel>(*FindControl<QLabel>(form, run_names::kLblBatchMessage));
    batchNotify_ = std::make_unique<QtLabel>(*FindControl<QLabel>(form, run_names::kLblBatchNotify));
    batchPercent_ = std::make_unique<QtLabel>(*FindControl<QLabel>(form, run_names::kLblBatchPercent));
    if (auto* line = FindControl<QFrame>(form, run_names::kBvlBatch, false)) {
        batchLine_ = std::make_unique<QtControl>(*line);
    }
}

void TNItemConvertExecuteUIPackage::SetItemGrid(TItemGridControl& grid) {
    // The handed grid is recorded in every case. The early return covers pages with grdTables,
    // where no batch controls exist to hide.
    handedGrid_ = &grid;
    if (!batchBar_) return;
    for (TControl* control : std::initializer_list<TControl*>{batchBar_.get(), batchMessage_.get(),
                                                              batchNotify_.get(), batchPercent_.get()}) {
        control->SetVisible(false);
    }
    // Checked on its own, because the frame can be absent even when the other batch controls
    // exist.
    if (batchLine_) batchLine_->SetVisible(false);
}

}  // namespace tabvane
