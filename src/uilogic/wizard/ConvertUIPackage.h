#pragma once

#include "session/SessionPart.h"
#include "session/WizardPartNames.h"
#include "uilogic/wizard/UIPackage.h"

#include <memory>
#include <string>

namespace tabvane {

class TConvertTypeOptions;

// All packages of one wizard, made by the session object factory for the
// convert type in this order: source area, destination area, item map,
// field map, preview, rows selection, execute, miscellaneous. Owns them.
class TConvertUIPackage : public TSessionPart {
public:
    static constexpr const char* kClassName = wizard_parts::kConvertUIPackage;
    ~TConvertUIPackage() override;

    virtual std::string ClassName() const { return kClassName; }
    // Makes the packages, each given the environment (borrowed).
    void CreatePackages(const TWizardEnvironment& environment, const TConvertTypeOptions& convertType);

    TUIPackage& SourceArea() const { return Required(sourceArea_); }
    TUIPackage& DestArea() const { return Required(destArea_); }
    TUIPackage& ItemMap() const { return Required(itemMap_); }
    TUIPackage& FieldMap() const { return Required(fieldMap_); }
    TUIPackage& Preview() const { return Required(preview_); }
    TUIPackage& RowsSelect() const { return Required(rowsSelect_); }
    TUIPackage& Execute() const { return Required(execute_); }
    TUIPackage& Misc() const { return Required(misc_); }

private:
    static TUIPackage& Required(const std::unique_ptr<TUIPackage>& package);

    std::unique_ptr<TUIPackage> sourceArea_;
    std::unique_ptr<TUIPackage> destArea_;
    std::unique_ptr<TUIPackage> itemMap_;
    std::unique_ptr<TUIPackage> fieldMap_;
    std::unique_ptr<TUIPackage> preview_;
    std::unique_ptr<TUIPackage> rowsSelect_;
    std::unique_ptr<TUIPackage> execute_;
    std::unique_ptr<TUIPackage> misc_;
};

// The packages of Tables To Tables: the item-map page's grid also shows
// the items of a run.
class TBatchConvertUIPackage : public TConvertUIPackage {
public:
    static constexpr const char* kClassName = wizard_parts::kBatchConvertUIPackage;
    std::string ClassName() const override { return kClassName; }
    // Hands the item-map grid to the execute package; both are bound.
    void HandItemGrid();
};

}  // namespace tabvane
