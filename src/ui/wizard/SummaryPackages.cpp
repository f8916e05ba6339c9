/*
 * Wraps the controls of a summary page in Qt adapter objects and builds views from those adapters.
 * BindControls looks up each control on the form by object name; NewView passes the adapters to
 * the view by reference. BindControls must run before NewView, or NewView throws.
 */
#include "ui/wizard/SummaryPackages.h"

#include "platform/Error.h"
#include "ui/wizard/FormControls.h"
#include "ui/wizard/QtControls.h"
#include "ui/wizard/SummaryOptionGroups.h"
#include "uilogic/wizard/SummaryNames.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace tabvane {

void TConvertRowsSelectUIPackage::BindControls(QWidget& form) {
    rowsType_ = std::make_unique<QtChoice>(*FindControl<QComboBox>(form, summary_names::kCbbConvertRows));
    loadRows_ = std::make_unique<QtNumber>(*FindControl<QSpinBox>(form, summary_names::kEdtConvertRows));
    skipRows_ = std::make_unique<QtNumber>(*FindControl<QSpinBox>(form, summary_names::kEdtSkipRows));
    skipRowsLabel_ = std::make_unique<QtLabel>(*FindControl<QLabel>(form, summary_names::kLblSkipRows));
}

std::unique_ptr<TConvertRowsSelectView> TConvertRowsSelectUIPackage::NewView() {
    // Only rowsType_ is checked because BindControls sets all four members together.
    if (!rowsType_) throw Error(std::string(kClassName) + " is not bound to a page.");
    return std::make_unique<TConvertRowsSelectView>(*rowsType_, *loadRows_, *skipRows_, *skipRowsLabel_);
}

void TConvertMiscUIPackage::BindControls(QWidget& form) {
    errorsToAllow_ = std::make_unique<QtNumber>(*FindControl<QSpinBox>(form, summary_names::kEdtErrorsToAllow));
    logFile_ = std::make_unique<QtLineText>(*FindControl<QLineEdit>(form, summary_names::kEdtLogFile));
    // The browse button is looked up with false as the third argument. When a form has no such
    // button, browse_ stays null, and the view is given a null pointer instead of a button.
    if (auto* button = FindControl<QAbstractButton>(form, summary_names::kBtnLogFile, false)) {
        browse_ = std::make_unique<QtButton>(*button);
    }
}

std::unique_ptr<TConvertMiscView> TConvertMiscUIPackage::NewView() {
    if (!errorsToAllow_) throw Error(std::string(kClassName) + " is not bound to a page.");
    return std::make_unique<TConvertMiscView>(*errorsToAllow_, *logFile_, browse_.get(), Environment().services);
}

}  // namespace tabvane
