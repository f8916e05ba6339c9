#pragma once

#include "uilogic/wizard/Controls.h"
#include "uilogic/wizard/DataConvertController.h"

#include <string>

namespace tabvane {

class TDestBatchDBOptions;

// The "Import Type" of a destination set ("Replace", "Append", "Struct
// Only"): a choice that raises no change notice. The control is borrowed.
class TDestBatchDBView : public TDataConvertView {
public:
    explicit TDestBatchDBView(TChoiceControl& importType) : importType_(importType) {}

    // Chooses the item of that text (none when it has no such item).
    void SelectLoadType(const std::string& loadType) { importType_.SetIndex(PositionOf(importType_.Items(), loadType)); }
    std::string LoadType() const { return importType_.Text(); }

private:
    TChoiceControl& importType_;
};

// Copies the load type of a destination set's tables into the choice and
// back.
class TDestBatchDBController : public TDataConvertController {
public:
    static constexpr const char* kClassName = "TDestBatchDBController";
    std::string ClassName() const override { return kClassName; }

    void CreateView() override;
    void ModelToView() override;
    void ViewToModel() override;
    TDestBatchDBView& BatchView() const;
    TDestBatchDBOptions& BatchModel() const;
};

}  // namespace tabvane
