/*
 * Wires the controllers of destinations that receive a set of tables. The schema-contain
 * controller owns a schema group and a load-type group as sub-controllers, gives each its part of
 * the options model and binds each to its package. The N-item controller gets its container and
 * destination controllers from the session factory by item type once the environment arrives, then
 * routes the set's container and destination options to them. Contain() and Dest() throw until
 * SetEnvironment has made these parts.
 */
#include "uilogic/wizard/DestSetControllers.h"

#include "platform/Error.h"
#include "session/ConvertSessionObjectFactory.h"
#include "session/ItemDestSetOptions.h"
#include "session/SchemaContainOptions.h"
#include "session/SourceSetOptions.h"
#include "session/TableDestOptions.h"
#include "uilogic/wizard/DestSetPackages.h"
#include "uilogic/wizard/EnvironmentPart.h"

namespace tabvane {

// ---- TSchemaContainController

TSchemaContainController::TSchemaContainController() {
    AddSubController(schema_);
    AddSubController(batch_);
    // Only the schema group's changes are forwarded as this controller's change notices.
    schema_.SetOnChange([this](const void* sender) { NotifyChanged(sender); });
}

TSchemaContainOptions& TSchemaContainController::Options() const {
    return ModelAs<TSchemaContainOptions>();
}

void TSchemaContainController::SetModel(TDataConvertModel& model) {
    // The base stores the model first, so Options() casts the model just given.
    TDataConvertController::SetModel(model);
    schema_.SetModel(Options().DestSchemaOptions());
    batch_.SetModel(Options().BatchOptions());
}

void TSchemaContainController::InitUIForSubControllers() {
    TSchemaContainUIPackage& package = BoundPackage<TSchemaContainUIPackage>();
    // Each sub-controller gets its own package out of the bound container package.
    schema_.BindUI(package.SchemaPackage());
    batch_.BindUI(package.BatchPackage());
}

// ---- TNItemDestSetController

void TNItemDestSetController::SetEnvironment(const TWizardEnvironment& environment) {
    TDestSetController::SetEnvironment(environment);
    // The parts are made only on the first call. Later calls reach only the base class.
    if (contain_) return;
    contain_ = ControllerAs<TDataConvertController>(environment.factory.NewDestSetContainController(type_));
    contain_->SetEnvironment(environment);
    // Only the container becomes a sub-controller. The destination controller is kept aside and
    // never bound to the page.
    AddSubController(*contain_);
    contain_->SetOnChange([this](const void* sender) { NotifyChanged(sender); });
    dest_ = ControllerAs<TDestController>(environment.factory.NewDestController(type_));
    dest_->SetEnvironment(environment);
}

TDataConvertController& TNItemDestSetController::Contain() const {
    return PartOfEnvironment(contain_, kClassName);
}

TDestController& TNItemDestSetController::Dest() const {
    return PartOfEnvironment(dest_, kClassName);
}

void TNItemDestSetController::SetModel(TDataConvertModel& model) {
    auto* set = dynamic_cast<TNItemDestSetOptions*>(&model);
    // A model of the wrong class throws, naming the expected class and the one received.
    if (!set) ThrowWizardCastError(TDataConvertModel::kClassName, TNItemDestSetOptions::kClassName, model.ClassName());
    TDestSetController::SetModel(*set);
    // Container and destination options go to their own controllers. Both throw if the environment
    // was not given yet.
    Contain().SetModel(set->Container());
    Dest().SetModel(set->Dest());
}

void TNItemDestSetController::InitUIForSubControllers() {
    // Only the container is bound to the page's controls.
    Contain().BindUI(BoundPackage<TNItemDestSetUIPackage>().ContainPackage());
}

void TNItemDestSetController::SetSourceSet(TSourceSetOptions& sourceSet) {
    TDestSetController::SetSourceSet(sourceSet);
    // The destination controller gets the set's source after the base has stored it.
    Dest().SetSource(sourceSet.Source());
}

}  // namespace tabvane
