#pragma once

#include "session/WizardPartNames.h"
#include "uilogic/wizard/Controls.h"
#include "uilogic/wizard/DataConvertController.h"
#include "uilogic/wizard/SourceQueryGroup.h"
#include "uilogic/wizard/SourceSchemaGroup.h"
#include "uilogic/wizard/SourceTableGroup.h"

#include <memory>
#include <string>

namespace tabvane {

class TSourceOptions;
class TSourceSetOptions;
class TTableSourceOptions;
class TQuerySourceOptions;

// The base of the controllers of a source: its model is a source options
// object, and a change notice first reads the source's sample afresh.
class TSourceController : public TDataConvertController {
public:
    static constexpr const char* kClassName = "TSourceController";

    const std::string& SetType() const { return setType_; }
    virtual void SetSetType(const std::string& setType) { setType_ = setType; }
    // Makes the source describe the item of that name; nothing here.
    virtual void SelectItem(const std::string& name) { (void)name; }

protected:
    // Reads the sample of a source options model (a model of another
    // class refreshes as the base does).
    void RefreshModel() override;

private:
    std::string setType_ = "SetType1To1";
};

// A table of the source: the schema group and the table group. A change of
// the schema lists that schema's tables; a change of the table names the
// item after it and is passed on.
class TTableSourceController : public TSourceController {
public:
    static constexpr const char* kClassName = wizard_parts::kTableSourceController;
    TTableSourceController();
    std::string ClassName() const override { return kClassName; }

    // A TTableSourceOptions; its schema and table models go to the groups.
    void SetModel(TDataConvertModel& model) override;
    void InitUIForSubControllers() override;
    // Names the item and chooses its table.
    void SelectItem(const std::string& name) override;

    TSourceSchemaController& SchemaController() { return schema_; }
    TSourceTableController& TableController() { return table_; }

private:
    TTableSourceOptions& Options() const;
    void SchemaChanged();
    void TableChanged(const void* sender);

    TSourceSchemaController schema_;
    TSourceTableController table_;
};

// A query of the source: the query group, whose change notice is passed on.
class TQuerySourceController : public TSourceController {
public:
    static constexpr const char* kClassName = wizard_parts::kQuerySourceController;
    TQuerySourceController();
    std::string ClassName() const override { return kClassName; }

    // A TQuerySourceOptions; its query model goes to the group.
    void SetModel(TDataConvertModel& model) override;
    void InitUIForSubControllers() override;

    TSourceQueryController& QueryController() { return query_; }

private:
    TSourceQueryController query_;
};

// The first rows of a source in a grid: the column names as captions, the
// row numbers in the first column, every column fitted to its texts, NULL
// values in the NULL look. A source that gave no sample shows its error
// (red) under the caption "Sample not read".
void ShowSampleRows(TGridControl& grid, const TSourceOptions& source);

// A source whose page also shows its sample rows: wraps the source
// controller of its type key (made by the factory, the "_Origin" entry),
// and on every change notice of it fills the sample grid (when the page
// has one) before passing the notice on.
class TShowDataSourceController : public TSourceController {
public:
    static constexpr const char* kClassName = wizard_parts::kShowDataSourceController;
    std::string ClassName() const override { return kClassName; }

    void SetupPart(const TSessionPartArgs& args) override { type_ = args.Type; }
    // Makes the wrapped controller.
    void SetEnvironment(const TWizardEnvironment& environment) override;
    void SetModel(TDataConvertModel& model) override;
    void InitUIForSubControllers() override;
    // The sample of the model read while loading.
    void ModelToView() override;
    void SetSetType(const std::string& setType) override;
    void SelectItem(const std::string& name) override;

    TSourceController& Wrapped() const;

protected:
    // The wrapped controller has read the sample already.
    void RefreshModel() override {}

private:
    void ShowSample();

    std::string type_;
    std::unique_ptr<TSourceController> wrapped_;
    TGridControl* grid_ = nullptr;  // the package's, when the page has one
};

// The source set of a one-item session: the source controller of the
// source type, on the set's source options.
class T1ItemSourceSetController : public TDataConvertController {
public:
    static constexpr const char* kClassName = wizard_parts::kOneItemSourceSetController;
    std::string ClassName() const override { return kClassName; }

    void SetupPart(const TSessionPartArgs& args) override { type_ = args.Type; }
    // Makes the source controller of the type.
    void SetEnvironment(const TWizardEnvironment& environment) override;
    // A source set; its source options become the model of both.
    void SetModel(TDataConvertModel& model) override;
    void InitUIForSubControllers() override;

    TSourceController& Source() const;

protected:
    // The source controller has read the sample already.
    void RefreshModel() override {}

private:
    std::string type_;
    std::unique_ptr<TSourceController> source_;
};

}  // namespace tabvane
