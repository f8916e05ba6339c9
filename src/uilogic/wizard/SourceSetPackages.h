#pragma once

#include "session/WizardPartNames.h"
#include "uilogic/wizard/Controls.h"
#include "uilogic/wizard/ItemGridControl.h"
#include "uilogic/wizard/SourcePackages.h"
#include "uilogic/wizard/UIPackage.h"

#include <memory>
#include <string>

namespace tabvane {

class TSourceItemsView;

// The packages of a source-set page (a set of tables of one schema).

// "grdTableList" (when absent, "grdCollectionList"), "btnSelectAll",
// "btnSelectNone".
class TSourceItemsUIPackage : public TPartUIPackage {
public:
    static constexpr const char* kClassName = wizard_parts::kSourceItemsUIPackage;
    std::string ClassName() const override { return kClassName; }
    void BindControls(TControlForm& form) override;
    std::unique_ptr<TSourceItemsView> NewView();

private:
    std::unique_ptr<TItemGridControl> grid_;
    std::unique_ptr<TButtonControl> selectAll_;
    std::unique_ptr<TButtonControl> selectNone_;
};

// The schema package and the items package of a schema's table choice.
class TSchemaChoiceUIPackage : public TPartUIPackage {
public:
    static constexpr const char* kClassName = wizard_parts::kSchemaChoiceUIPackage;
    std::string ClassName() const override { return kClassName; }
    void SetEnvironment(const TWizardEnvironment& environment) override;
    void BindControls(TControlForm& form) override;
    TSourceSchemaUIPackage& SchemaPackage() { return schema_; }
    TSourceItemsUIPackage& ItemsPackage() { return items_; }

private:
    TSourceSchemaUIPackage schema_;
    TSourceItemsUIPackage items_;
};

// The source area of the set shapes: the choice package of the item type
// (made by the factory).
class TNItemSourceSetUIPackage : public TPartUIPackage {
public:
    static constexpr const char* kClassName = wizard_parts::kNItemSourceSetUIPackage;
    std::string ClassName() const override { return kClassName; }
    void SetupPart(const TSessionPartArgs& args) override { type_ = args.Type; }
    // Makes the choice package.
    void SetEnvironment(const TWizardEnvironment& environment) override;
    void BindControls(TControlForm& form) override;
    TUIPackage& ChoicePackage() const;

private:
    std::string type_;
    std::unique_ptr<TUIPackage> choice_;
};

}  // namespace tabvane
