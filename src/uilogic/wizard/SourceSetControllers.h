#pragma once

#include "session/WizardPartNames.h"
#include "uilogic/wizard/DataConvertController.h"
#include "uilogic/wizard/SourceItemsGroup.h"
#include "uilogic/wizard/SourceSchemaGroup.h"

#include <memory>
#include <string>

namespace tabvane {

class TSchemaChoiceOptions;

// The tables chosen from one schema of the source: the schema group and
// the table list. The list shows the schema's tables, all ticked, when
// the controller is bound and whenever the schema group changes (another
// schema, "Show Views" switched: the table names are read afresh); a
// change notice of the list is passed on.
class TSchemaChoiceController : public TDataConvertController {
public:
    static constexpr const char* kClassName = wizard_parts::kSchemaChoiceController;
    TSchemaChoiceController();
    std::string ClassName() const override { return kClassName; }

    // A TSchemaChoiceOptions; its schema and items models go to the groups.
    void SetModel(TDataConvertModel& model) override;
    void InitUIForSubControllers() override;
    // Lists the schema's tables (the groups then show the schema and tick
    // the chosen tables).
    void ModelToView() override;

    TSourceSchemaController& SchemaController() { return schema_; }
    TSourceItemsController& ItemsController() { return items_; }

private:
    TSchemaChoiceOptions& Options() const;
    void ListTables();
    void SchemaChanged();

    TSourceSchemaController schema_;
    TSourceItemsController items_;
};

// The source set of the set shapes: the choice controller of the item
// type (made by the factory), on the set's choice.
class TNItemSourceSetController : public TDataConvertController {
public:
    static constexpr const char* kClassName = wizard_parts::kNItemSourceSetController;
    std::string ClassName() const override { return kClassName; }

    void SetupPart(const TSessionPartArgs& args) override { type_ = args.Type; }
    // Makes the choice controller.
    void SetEnvironment(const TWizardEnvironment& environment) override;
    // A TNItemSourceSetOptions; its choice becomes the model of both.
    void SetModel(TDataConvertModel& model) override;
    void InitUIForSubControllers() override;

    TDataConvertController& Choice() const;

protected:
    // The set's source reads its sample when an item is selected.
    void RefreshModel() override {}

private:
    std::string type_;
    std::unique_ptr<TDataConvertController> choice_;
};

}  // namespace tabvane
