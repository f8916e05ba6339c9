/*
 * Declares the packages of the summary page's rows-selection and miscellaneous groups: each binds
 * its controls by name from a page form into adapters it owns and lends them to each new view.
 */
#pragma once

#include "session/WizardPartNames.h"
#include "uilogic/wizard/Controls.h"
#include "uilogic/wizard/UIPackage.h"

#include <memory>

namespace tabvane {

class TConvertMiscView;
class TConvertRowsSelectView;

// "cbbConvertRows", "edtConvertRows", "edtSkipRows", "lblSkipRows".
class TConvertRowsSelectUIPackage : public TPartUIPackage {
public:
    // This name appears in the "not bound to a page" error and in the cast error of PackageAs.
    static constexpr const char* kClassName = wizard_parts::kConvertRowsSelectUIPackage;
    std::string ClassName() const override { return kClassName; }
    void BindControls(TControlForm& form) override;
    std::unique_ptr<TConvertRowsSelectView> NewView();

private:
    // This stays null until BindControls runs; NewView tests it to detect an unbound package.
    std::unique_ptr<TChoiceControl> rowsType_;
    std::unique_ptr<TNumberControl> loadRows_;
    std::unique_ptr<TNumberControl> skipRows_;
    std::unique_ptr<TLabelControl> skipRowsLabel_;
};

// "edtErrorsToAllow", "edtLogFile" and its browse button "btnLogFile"
// (optional), and "edtParallelItems" on the page that has it.
class TConvertMiscUIPackage : public TPartUIPackage {
public:
    static constexpr const char* kClassName = wizard_parts::kConvertMiscUIPackage;
    std::string ClassName() const override { return kClassName; }
    void BindControls(TControlForm& form) override;
    std::unique_ptr<TConvertMiscView> NewView();

private:
    std::unique_ptr<TNumberControl> errorsToAllow_;
    // This stays null on pages that lack "edtParallelItems".
    std::unique_ptr<TNumberControl> parallelItems_;
    std::unique_ptr<TTextControl> logFile_;
    // This is null when the page has no browse button, and then no file dialog is offered.
    std::unique_ptr<TButtonControl> browse_;
};

}  // namespace tabvane
