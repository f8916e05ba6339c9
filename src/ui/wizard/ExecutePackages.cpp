#include "ui/wizard/ExecutePackages.h"

#include "ui/wizard/FormControls.h"
#include "ui/wizard/QtControls.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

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

}  // namespace tabvane
