/*
 * Controllers of a source-set page. TSchemaChoiceController pairs a schema group with a table list
 * on one TSchemaChoiceOptions and relists the tables whenever the schema group changes.
 * TNItemSourceSetController gets a choice controller from the factory by type key, then hands it
 * the set's choice model and the choice package. SetupPart must run before SetEnvironment, and
 * SetEnvironment before SetModel or InitUIForSubControllers, since both use the choice controller
 * made there.
 */
#include "uilogic/wizard/SourceSetControllers.h"

#include "platform/Error.h"
#include "session/ConvertSessionObjectFactory.h"
#include "session/ItemSourceSetOptions.h"
#include "session/SchemaChoiceOptions.h"
#include "session/TableSourceOptions.h"
#include "uilogic/wizard/EnvironmentPart.h"
#include "uilogic/wizard/SourceSetPackages.h"

namespace tabvane {

// ---- TSchemaChoiceController

TSchemaChoiceController::TSchemaChoiceController() {
    AddSubController(schema_);
    AddSubController(items_);
    // A schema change is not passed on as a notice; it only relists the tables. A change in the
    // list is forwarded with its sender.
    schema_.SetOnChange([this](const void*) { SchemaChanged(); });
    items_.SetOnChange([this](const void* sender) { NotifyChanged(sender); });
}

TSchemaChoiceOptions& TSchemaChoiceController::Options() const {
    return ModelAs<TSchemaChoiceOptions>();
}

void TSchemaChoiceController::SetModel(TDataConvertModel& model) {
    // The base model is set first because Options() reads it to hand the sub-models to the two
    // groups.
    TDataConvertController::SetModel(model);
    schema_.SetModel(Options().SchemaOptions());
    items_.SetModel(Options().ItemsOptions());
}

void TSchemaChoiceController::InitUIForSubControllers() {
    TSchemaChoiceUIPackage& package = BoundPackage<TSchemaChoiceUIPackage>();
    schema_.BindUI(package.SchemaPackage());
    items_.BindUI(package.ItemsPackage());
    ListTables();
}

void TSchemaChoiceController::ModelToView() { ListTables(); }

void TSchemaChoiceController::ListTables() { items_.ItemsView().ListTables(Options().SchemaOptions().TableNames); }

void TSchemaChoiceController::SchemaChanged() {
    // Table names are refreshed in the schema model before the list is refilled, and refilling
    // ticks every row again.
    Options().SchemaOptions().RefreshTableNames();
    ListTables();
}

// ---- TNItemSourceSetController

void TNItemSourceSetController::SetEnvironment(const TWizardEnvironment& environment) {
    TDataConvertController::SetEnvironment(environment);
    // Later calls return here, so the choice controller keeps the environment it was first given.
    if (choice_) return;
    choice_ = ControllerAs<TDataConvertController>(environment.factory.NewSourceSetChoiceController(type_));
    choice_->SetEnvironment(environment);
    AddSubController(*choice_);
    choice_->SetOnChange([this](const void* sender) { NotifyChanged(sender); });
}

TDataConvertController& TNItemSourceSetController::Choice() const {
    return PartOfEnvironment(choice_, kClassName);
}

void TNItemSourceSetController::SetModel(TDataConvertModel& model) {
    auto* set = dynamic_cast<TNItemSourceSetOptions*>(&model);
    if (!set) {
        ThrowWizardCastError(TDataConvertModel::kClassName, TNItemSourceSetOptions::kClassName, model.ClassName());
    }
    // This controller's own model is the set's choice, not the set itself, so ModelAs on this
    // controller yields the choice.
    TDataConvertController::SetModel(set->Choice());
    Choice().SetModel(set->Choice());
}

void TNItemSourceSetController::InitUIForSubControllers() {
    Choice().BindUI(BoundPackage<TNItemSourceSetUIPackage>().ChoicePackage());
}

}  // namespace tabvane
