/*
 * Finds the summary page's rows-selection and miscellaneous controls by name through the page's
 * form and builds views over them. BindControls must run before NewView, which otherwise throws.
 * The packages own the control adapters and the views only borrow them, so a package must outlive
 * the views it makes.
 */
#include "uilogic/wizard/SummaryPackages.h"

#include "platform/Error.h"
#include "uilogic/wizard/ControlForm.h"
#include "uilogic/wizard/SummaryNames.h"
#include "uilogic/wizard/SummaryOptionGroups.h"

namespace tabvane {

void TConvertRowsSelectUIPackage::BindControls(TControlForm& form) {
    rowsType_ = form.Choice(summary_names::kCbbConvertRows);
    loadRows_ = form.Number(summary_names::kEdtConvertRows);
    skipRows_ = form.Number(summary_names::kEdtSkipRows);
    skipRowsLabel_ = form.Label(summary_names::kLblSkipRows);
}

std::unique_ptr<TConvertRowsSelectView> TConvertRowsSelectUIPackage::NewView() {
    // Only the first control is tested; BindControls sets it in the same call as the others, so a
    // null one means the package was never bound.
    if (!rowsType_) throw Error(std::string(kClassName) + " is not bound to a page.");
    return std::make_unique<TConvertRowsSelectView>(*rowsType_, *loadRows_, *skipRows_, *skipRowsLabel_);
}

void TConvertMiscUIPackage::BindControls(TControlForm& form) {
    errorsToAllow_ = form.Number(summary_names::kEdtErrorsToAllow);
    // The false argument makes the field optional: on a page without it the pointer stays null and
    // the view's HasParallelItems is false.
    parallelItems_ = form.Number(summary_names::kEdtParallelItems, false);
    logFile_ = form.LineText(summary_names::kEdtLogFile);
    // The browse button is optional in the same way; a null one reaches the view as nullptr.
    browse_ = form.Button(summary_names::kBtnLogFile, false);
}

std::unique_ptr<TConvertMiscView> TConvertMiscUIPackage::NewView() {
    if (!errorsToAllow_) throw Error(std::string(kClassName) + " is not bound to a page.");
    // Environment() throws when no environment was set, so SetEnvironment has to come before
    // NewView.
    return std::make_unique<TConvertMiscView>(*errorsToAllow_, parallelItems_.get(), *logFile_, browse_.get(),
                                              Environment().services);
}

}  // namespace tabvane
