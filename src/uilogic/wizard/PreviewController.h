#pragma once

#include "session/WizardPartNames.h"
#include "uilogic/wizard/Controls.h"
#include "uilogic/wizard/DataConvertController.h"
#include "uilogic/wizard/UIPackage.h"

#include <memory>
#include <string>
#include <vector>

namespace tabvane {

class TDestOptions;
class TSourceOptions;

// The base of the preview controllers of a summary page: the source's rows
// (RefreshRows) under the destination's field names (RefreshHeaders).
// Nothing here: shapes without a preview use it as it is.
class TPreviewController : public TDataConvertController {
public:
    static constexpr const char* kClassName = "TPreviewController";

    void SetSourceOptions(TSourceOptions& source) { source_ = &source; }
    void SetDestOptions(TDestOptions& dest) { dest_ = &dest; }
    virtual void RefreshRows() {}
    virtual void RefreshHeaders() {}

protected:
    TSourceOptions* SourceOptions() const { return source_; }
    TDestOptions* DestOptions() const { return dest_; }

private:
    TSourceOptions* source_ = nullptr;
    TDestOptions* dest_ = nullptr;
};

class TNullPreviewController : public TPreviewController {
public:
    static constexpr const char* kClassName = wizard_parts::kNullPreviewController;
    std::string ClassName() const override { return kClassName; }
};

// "grdPreview": the preview grid of a summary page.
class TGridPreviewUIPackage : public TPartUIPackage {
public:
    static constexpr const char* kClassName = wizard_parts::kGridPreviewUIPackage;
    TGridPreviewUIPackage();
    ~TGridPreviewUIPackage() override;
    std::string ClassName() const override { return kClassName; }
    void BindControls(TControlForm& form) override;
    TGridControl& Grid() const;

private:
    std::unique_ptr<TGridControl> grid_;
};

// The preview grid: up to 10 sample rows of the source, each column under
// the destination field it is mapped to; columns the mapping leaves out
// are hidden.
class TGridPreviewController : public TPreviewController {
public:
    static constexpr const char* kClassName = wizard_parts::kGridPreviewController;
    std::string ClassName() const override { return kClassName; }

    void CreateView() override;
    // Headers, rows, then the hiding of unmapped columns.
    void ModelToView() override;
    void RefreshRows() override;
    void RefreshHeaders() override;

    // The caption of each source column (position p at entry p): its
    // destination field, "" when it has none.
    std::vector<std::string> HeaderTexts() const;

private:
    void ShowHeaders();
    void HideUnmappedColumns();

    TGridControl* grid_ = nullptr;
};

}  // namespace tabvane
