#pragma once

#include "session/WizardPartNames.h"
#include "uilogic/wizard/Controls.h"
#include "uilogic/wizard/UIPackage.h"

#include <memory>
#include <string>

namespace tabvane {

class TSourceQueryView;
class TSourceSchemaView;
class TSourceTableView;

// The packages of a source page's groups. Each binds its controls by name
// and makes its group's view on the source dictionary.

// "lblSourceSchema", "cbbSourceSchema", "chkShowViews".
class TSourceSchemaUIPackage : public TPartUIPackage {
public:
    static constexpr const char* kClassName = wizard_parts::kSourceSchemaUIPackage;
    std::string ClassName() const override { return kClassName; }
    void BindControls(TControlForm& form) override;
    std::unique_ptr<TSourceSchemaView> NewView();

private:
    std::unique_ptr<TLabelControl> label_;
    std::unique_ptr<TChoiceControl> box_;
    std::unique_ptr<TCheckControl> showViews_;
};

// "lblSourceTable", "cbbSourceTable", "btnShowSourceTableData" (optional).
class TSourceTableUIPackage : public TPartUIPackage {
public:
    static constexpr const char* kClassName = wizard_parts::kSourceTableUIPackage;
    std::string ClassName() const override { return kClassName; }
    void BindControls(TControlForm& form) override;
    std::unique_ptr<TSourceTableView> NewView();

private:
    std::unique_ptr<TLabelControl> label_;
    std::unique_ptr<TChoiceControl> box_;
    std::unique_ptr<TButtonControl> showData_;  // none when the page lacks it
};

// The schema and table packages of a table source.
class TTableSourceUIPackage : public TPartUIPackage {
public:
    static constexpr const char* kClassName = wizard_parts::kTableSourceUIPackage;
    std::string ClassName() const override { return kClassName; }
    void SetEnvironment(const TWizardEnvironment& environment) override;
    void BindControls(TControlForm& form) override;
    TSourceSchemaUIPackage& SchemaPackage() { return schema_; }
    TSourceTableUIPackage& TablePackage() { return table_; }

private:
    TSourceSchemaUIPackage schema_;
    TSourceTableUIPackage table_;
};

// "edtSql", "btnGetFields" (optional), "btnRun" (optional).
class TSourceQueryUIPackage : public TPartUIPackage {
public:
    static constexpr const char* kClassName = wizard_parts::kSourceQueryUIPackage;
    std::string ClassName() const override { return kClassName; }
    void BindControls(TControlForm& form) override;
    std::unique_ptr<TSourceQueryView> NewView();

private:
    std::unique_ptr<TTextControl> editor_;
    std::unique_ptr<TButtonControl> getFields_;
    std::unique_ptr<TButtonControl> run_;
};

// The query package of a query source.
class TQuerySourceUIPackage : public TPartUIPackage {
public:
    static constexpr const char* kClassName = wizard_parts::kQuerySourceUIPackage;
    std::string ClassName() const override { return kClassName; }
    void SetEnvironment(const TWizardEnvironment& environment) override;
    void BindControls(TControlForm& form) override;
    TSourceQueryUIPackage& QueryPackage() { return query_; }

private:
    TSourceQueryUIPackage query_;
};

// A source package of its type key (made by the factory, the "_Origin"
// entry) and the sample grid "grdData" (optional).
class TShowDataSourceUIPackage : public TPartUIPackage {
public:
    static constexpr const char* kClassName = wizard_parts::kShowDataSourceUIPackage;
    std::string ClassName() const override { return kClassName; }
    void SetupPart(const TSessionPartArgs& args) override { type_ = args.Type; }
    // Makes the wrapped package.
    void SetEnvironment(const TWizardEnvironment& environment) override;
    void BindControls(TControlForm& form) override;
    TUIPackage& WrappedPackage() const;
    // None when the page has no sample grid.
    TGridControl* Grid() const { return grid_.get(); }

private:
    std::string type_;
    std::unique_ptr<TUIPackage> wrapped_;
    std::unique_ptr<TGridControl> grid_;
};

// A package made by name, as a TUIPackage; the cast error of the wizard
// otherwise.
std::unique_ptr<TUIPackage> AsUIPackage(std::unique_ptr<TObject> object);

}  // namespace tabvane
