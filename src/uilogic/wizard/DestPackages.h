#pragma once

#include "session/WizardPartNames.h"
#include "uilogic/wizard/Controls.h"
#include "uilogic/wizard/UIPackage.h"

#include <memory>
#include <string>

namespace tabvane {

class TDestSchemaView;
class TDestTableView;

// The packages of a destination page's groups. Each binds its controls by
// name and makes its group's view on the target.

// "lblDestSchema", "cbbDestSchema", "grdTableList" (optional).
class TDestSchemaUIPackage : public TPartUIPackage {
public:
    static constexpr const char* kClassName = wizard_parts::kDestSchemaUIPackage;
    std::string ClassName() const override { return kClassName; }
    void BindControls(TControlForm& form) override;
    std::unique_ptr<TDestSchemaView> NewView();

private:
    std::unique_ptr<TLabelControl> label_;
    std::unique_ptr<TChoiceControl> box_;
    std::unique_ptr<TGridControl> tables_;
};

// "cbbDestTable", "btnNewTable", "btnRefreshTables", "cbbLoadType",
// "lblUpdateKey", "cbbUpdateKey", "btnShowTableData" and
// "btnShowTableCount" (both optional).
class TDestTableUIPackage : public TPartUIPackage {
public:
    static constexpr const char* kClassName = wizard_parts::kDestTableUIPackage;
    std::string ClassName() const override { return kClassName; }
    void BindControls(TControlForm& form) override;
    std::unique_ptr<TDestTableView> NewView();

private:
    std::unique_ptr<TChoiceControl> table_;
    std::unique_ptr<TButtonControl> createTable_;
    std::unique_ptr<TButtonControl> refreshTables_;
    std::unique_ptr<TChoiceControl> loadType_;
    std::unique_ptr<TLabelControl> updateKeyLabel_;
    std::unique_ptr<TChoiceControl> updateKey_;
    std::unique_ptr<TButtonControl> showTableData_;
    std::unique_ptr<TButtonControl> showTableCount_;
};

// The schema and table packages of a table destination.
class TTableDestUIPackage : public TPartUIPackage {
public:
    static constexpr const char* kClassName = wizard_parts::kTableDestUIPackage;
    std::string ClassName() const override { return kClassName; }
    void SetEnvironment(const TWizardEnvironment& environment) override;
    void BindControls(TControlForm& form) override;
    TDestSchemaUIPackage& SchemaPackage() { return schema_; }
    TDestTableUIPackage& TablePackage() { return table_; }

private:
    TDestSchemaUIPackage schema_;
    TDestTableUIPackage table_;
};

}  // namespace tabvane
