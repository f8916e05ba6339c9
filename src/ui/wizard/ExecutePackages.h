/*
 * Declares the run-page packages that wrap named controls into typed accessors. The output package
 * binds five controls, and the execute package adds the view button after them. The accessors
 * dereference their pointers, so they work only once BindControls has run.
 */
#pragma once

#include "ui/wizard/Controls.h"
#include "ui/wizard/UIPackage.h"

#include <memory>

namespace tabvane {

// "pbConvert", "lblMessage", "lblNotify", "lblPercent", "memOutput": the
// progress and output of a run page.
class TOutputUIPackage : public TPartUIPackage {
public:
    // The name that ClassName reports for this package.
    static constexpr const char* kClassName = "TOutputUIPackage";
    TOutputUIPackage();
    ~TOutputUIPackage() override;
    std::string ClassName() const override { return kClassName; }
    void BindControls(QWidget& form) override;

    TProgressBarControl& Bar() const { return *bar_; }
    TLabelControl& Message() const { return *message_; }
    TLabelControl& Notify() const { return *notify_; }
    TLabelControl& Percent() const { return *percent_; }
    TLinesControl& Output() const { return *output_; }

private:
    // Each wrapper is owned here and stays null until BindControls. All five controls are required
    // there.
    std::unique_ptr<TProgressBarControl> bar_;
    std::unique_ptr<TLabelControl> message_;
    std::unique_ptr<TLabelControl> notify_;
    std::unique_ptr<TLabelControl> percent_;
    std::unique_ptr<TLinesControl> output_;
};

// The output package and "btnView".
class TConvertExecuteUIPackage : public TOutputUIPackage {
public:
    static constexpr const char* kClassName = "TConvertExecuteUIPackage";
    TConvertExecuteUIPackage();
    ~TConvertExecuteUIPackage() override;
    std::string ClassName() const override { return kClassName; }
    void BindControls(QWidget& form) override;
    TButtonControl& ViewButton() const { return *view_; }

private:
    // Required. It is bound right after the inherited output controls.
    std::unique_ptr<TButtonControl> view_;
};

}  // namespace tabvane
