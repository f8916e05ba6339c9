#include "ui/wizard/ExecutePackages.h"

#include "ui/wizard/FormControls.h"
#include "ui/wizard/QtControls.h"
#include "ui/wizard/QtItemGrid.h"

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
    bar_ = std::make_unique<QtProgressBar>(*FindControl<QProgressBar>(form, "pbConvert"));
    message_ = std::make_unique<QtLabel>(*FindControl<QLabel>(form, "lblMessage"));
    notify_ = std::make_unique<QtLabel>(*FindControl<QLabel>(form, "lblNotify"));
    percent_ = std::make_unique<QtLabel>(*FindControl<QLabel>(form, "lblPercent"));
    output_ = std::make_unique<QtLines>(*FindControl<QPlainTextEdit>(form, "memOutput"));
}

TConvertExecuteUIPackage::TConvertExecuteUIPackage() = default;
TConvertExecuteUIPackage::~TConvertExecuteUIPackage() = default;

void TConvertExecuteUIPackage::BindControls(QWidget& form) {
    TOutputUIPackage::BindControls(form);
    view_ = std::make_unique<QtButton>(*FindControl<QAbstractButton>(form, "btnView"));
}

TNItemConvertExecuteUIPackage::TNItemConvertExecuteUIPackage() = default;
TNItemConvertExecuteUIPackage::~TNItemConvertExecuteUIPackage() = default;

void TNItemConvertExecuteUIPackage::BindControls(QWidget& form) {
    TConvertExecuteUIPackage::BindControls(form);
    if (auto* list = FindControl<QTableWidget>(form, "grdRunItems", false)) {
        runItems_ = std::make_unique<QtItemGrid>(*list);
        runLine_ = std::make_unique<QtLabel>(*FindControl<QLabel>(form, "lblRunItem"));
    }
    if (auto* grid = FindControl<QTableWidget>(form, "grdTables", false)) {
        grid_ = std::make_unique<QtItemGrid>(*grid);
        return;
    }
    batchBar_ = std::make_unique<QtProgressBar>(*FindControl<QProgressBar>(form, "pbBatch"));
    batchMessage_ = std::make_unique<QtLabel>(*FindControl<QLabel>(form, "lblBatchMessage"));
    batchNotify_ = std::make_unique<QtLabel>(*FindControl<QLabel>(form, "lblBatchNotify"));
    batchPercent_ = std::make_unique<QtLabel>(*FindControl<QLabel>(form, "lblBatchPercent"));
    if (auto* line = FindControl<QFrame>(form, "bvlBatch", false)) batchLine_ = std::make_unique<QtControl>(*line);
}

void TNItemConvertExecuteUIPackage::SetItemGrid(TItemGridControl& grid) {
    handedGrid_ = &grid;
    if (!batchBar_) return;
    for (TControl* control : std::initializer_list<TControl*>{batchBar_.get(), batchMessage_.get(),
                                                              batchNotify_.get(), batchPercent_.get()}) {
        control->SetVisible(false);
    }
    if (batchLine_) batchLine_->SetVisible(false);
}

}  // namespace tabvane
