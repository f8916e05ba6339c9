#pragma once

#include "session/WizardPartNames.h"
#include "uilogic/wizard/DestBatchGroup.h"
#include "uilogic/wizard/DestControllers.h"
#include "uilogic/wizard/DestSchemaGroup.h"

#include <memory>
#include <string>

namespace tabvane {

class TSchemaContainOptions;

// The schema of the destination that receives a set of tables, and their
// load type: the schema group and the "Import Type" group. A change of
// the schema is passed on.
class TSchemaContainController : public TDataConvertController {
public:
    static constexpr const char* kClassName = wizard_parts::kSchemaContainController;
    TSchemaContainController();
    std::string ClassName() const override { return kClassName; }

    // A TSchemaContainOptions; its schema and load type models go to the
    // groups.
    void SetModel(TDataConvertModel& model) override;
    void InitUIForSubControllers() override;

    TDestSchemaController& SchemaController() { return schema_; }
    TDestBatchDBController& BatchController() { return batch_; }

private:
    TSchemaContainOptions& Options() const;

    TDestSchemaController schema_;
    TDestBatchDBController batch_;
};

// The destination set of Tables To Tables: the container controller of
// the item type, bound to the page, and the destination controller of the
// item type, which is not (it shows the data of the current item's table).
class TNItemDestSetController : public TDestSetController {
public:
    static constexpr const char* kClassName = wizard_parts::kNItemDestSetController;
    std::string ClassName() const override { return kClassName; }

    void SetupPart(const TSessionPartArgs& args) override { type_ = args.Type; }
    // Makes the container and destination controllers.
    void SetEnvironment(const TWizardEnvironment& environment) override;
    // A TNItemDestSetOptions: its container goes to the container
    // controller, its destination options to the destination controller.
    void SetModel(TDataConvertModel& model) override;
    void InitUIForSubControllers() override;
    void SetSourceSet(TSourceSetOptions& sourceSet) override;
    // The rows of the last converted item's table.
    void ShowData() override { Dest().ShowData(); }

    TDataConvertController& Contain() const;
    TDestController& Dest() const;

private:
    std::string type_;
    std::unique_ptr<TDataConvertController> contain_;
    std::unique_ptr<TDestController> dest_;
};

}  // namespace tabvane
