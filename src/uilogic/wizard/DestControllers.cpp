/*
 * Controllers for one destination table and for a single-destination set. The table controller
 * splits its TTableDestOptions between a schema group and a table group. A schema change updates
 * the table list locally, while a table change travels up. The set controller creates its
 * destination controller by type once it gets the environment, so SetupPart and SetEnvironment
 * must both come before SetModel and binding.
 */
#include "uilogic/wizard/DestControllers.h"

#include "db/DBObjectFactory.h"
#include "platform/Error.h"
#include "session/ConvertSessionObjectFactory.h"
#include "session/DestSetOptions.h"
#include "session/SourceSetOptions.h"
#include "session/TableDestOptions.h"
#include "uilogic/wizard/DestPackages.h"
#include "uilogic/wizard/EnvironmentPart.h"

namespace tabvane {

// ---- TTableDestController

TTableDestController::TTableDestController() {
    // The schema group is registered first, so load, save and validation visit it before the table
    // group.
    AddSubController(schema_);
    AddSubController(table_);
    // A schema change stays inside this controller and only refreshes the table group; a table
    // change goes up through NotifyChanged.
    schema_.SetOnChange([this](const void*) { SchemaChanged(); });
    table_.SetOnChange([this](const void* sender) { NotifyChanged(sender); });
}

TTableDestOptions& TTableDestController::Options() const {
    return ModelAs<TTableDestOptions>();
}

void TTableDestController::SetModel(TDataConvertModel& model) {
    // The base call must come first, since Options() reads the model it stores.
    TDestController::SetModel(model);
    schema_.SetModel(Options().SchemaOptions());
    table_.SetModel(Options().TableOptions());
}

void TTableDestController::InitUIForSubControllers() {
    TTableDestUIPackage& package = BoundPackage<TTableDestUIPackage>();
    schema_.BindUI(package.SchemaPackage());
    table_.BindUI(package.TablePackage());
    // A source given before binding is passed on here, because SetSource skips the table group
    // until it has a view.
    if (Source()) table_.SetSource(*Source());
}

void TTableDestController::SetSource(TSourceOptions& source) {
    TDestController::SetSource(source);
    if (table_.View()) table_.SetSource(source);
}

void TTableDestController::SchemaChanged() {
    // The schema group's choice becomes the destination's schema name before the table view is
    // pointed at that schema.
    Options().SetSchemaName(Options().SchemaOptions().Schema);
    table_.TableView().SetSchema(Options().SchemaName());
}

void TTableDestController::SourceChanged() {
    if (Source()) table_.ProposeTable(Source()->DestItemName);
}

void TTableDestController::ShowData() {
    TDBObjectFactory& target = Environment().factory.Context().DestDB();
    const std::string sql =
        "select * from " + target.GetDictionary().QualifiedName(Options().SchemaName(), Options().DestTableName());
    Environment().windows.ShowQueryModal(target, false, sql);
}

// ---- T1ItemDestSetController

void T1ItemDestSetController::SetEnvironment(const TWizardEnvironment& environment) {
    TDestSetController::SetEnvironment(environment);
    // Later calls only pass the environment on through the base call, which already reaches the
    // existing destination controller as a sub-controller.
    if (dest_) return;
    // The type comes from SetupPart, which must run before the first SetEnvironment.
    dest_ = ControllerAs<TDestController>(environment.factory.NewDestController(type_));
    dest_->SetEnvironment(environment);
    AddSubController(*dest_);
    // Changes of the destination go up unchanged with their original sender.
    dest_->SetOnChange([this](const void* sender) { NotifyChanged(sender); });
}

TDestController& T1ItemDestSetController::Dest() const {
    // Uses the same check that Environment applies to a missing environment, here to a destination
    // controller not yet made.
    return PartOfEnvironment(dest_, T1ItemDestSetController::kClassName);
}

void T1ItemDestSetController::SetModel(TDataConvertModel& model) {
    auto* set = dynamic_cast<TDestSetOptions*>(&model);
    if (!set) ThrowWizardCastError(TDataConvertModel::kClassName, TDestSetOptions::kClassName, model.ClassName());
    // The set controller's model is the destination options, not the set itself; both controllers
    // share that object.
    TDestSetController::SetModel(set->Dest());
    Dest().SetModel(set->Dest());
}

// The destination controller binds to the set's own package, not to a part of it.
void T1ItemDestSetController::InitUIForSubControllers() { Dest().BindUI(*Package()); }

void T1ItemDestSetController::SetSourceSet(TSourceSetOptions& sourceSet) {
    TDestSetController::SetSourceSet(sourceSet);
    Dest().SetSource(sourceSet.Source());
}

}  // namespace tabvane
