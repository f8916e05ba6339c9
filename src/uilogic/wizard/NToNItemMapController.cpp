/*
 * Builds and drives the three column controllers of the Tables To Tables item map. SetEnvironment
 * makes them once from the factory, for the convert type's source and destination types, and
 * registers each as a sub-controller. The accessors hand them out through PartOfEnvironment.
 * SetModel, InitUIForSubControllers and both change handlers forward to the columns in source,
 * destination, fields order, so destination rows are matched before the field maps are refreshed.
 */
#include "uilogic/wizard/NToNItemMapController.h"

#include "platform/Error.h"
#include "session/ConvertSessionObjectFactory.h"
#include "session/ConvertType.h"
#include "uilogic/wizard/EnvironmentPart.h"

namespace tabvane {

void TNToNItemMapController::SetEnvironment(const TWizardEnvironment& environment) {
    TItemMapController::SetEnvironment(environment);
    // Columns already made: a later environment only reaches the base, so the columns are neither
    // rebuilt nor added as sub-controllers a second time.
    if (source_) return;
    const std::unique_ptr<TConvertTypeOptions> type = NewConvertType(convertType_);
    TConvertSessionObjectFactory& factory = environment.factory;
    source_ = ControllerAs<TTableItemMapSourceColumnController>(
        factory.NewItemMapSourceColumnController(type->SourceType));
    dest_ = ControllerAs<TTableItemMapDestColumnController>(factory.NewItemMapDestColumnController(type->DestType));
    fields_ = ControllerAs<TTableItemMapFiledsConfigColumnController>(
        factory.NewItemMapFiledsConfigColumnController(type->DestType));
    // Each column gets the same environment before it is added, in source, destination, fields
    // order.
    for (TDataConvertController* column : std::initializer_list<TDataConvertController*>{
             source_.get(), dest_.get(), fields_.get()}) {
        column->SetEnvironment(environment);
        AddSubController(*column);
    }
}

TTableItemMapSourceColumnController& TNToNItemMapController::SourceColumn() const {
    return PartOfEnvironment(source_, kClassName);
}

TTableItemMapDestColumnController& TNToNItemMapController::DestColumn() const {
    return PartOfEnvironment(dest_, kClassName);
}

TTableItemMapFiledsConfigColumnController& TNToNItemMapController::FieldsColumn() const {
    return PartOfEnvironment(fields_, kClassName);
}

void TNToNItemMapController::SetModel(TDataConvertModel& model) {
    TItemMapController::SetModel(model);
    SourceColumn().SetModel(model);
    DestColumn().SetModel(model);
    FieldsColumn().SetModel(model);
}

void TNToNItemMapController::InitUIForSubControllers() {
    SourceColumn().BindUI(*Package());
    DestColumn().BindUI(*Package());
    FieldsColumn().BindUI(*Package());
}

void TNToNItemMapController::SourceChanged() {
    SourceColumn().SourceChanged();
    // Matching follows the source's rebuild and comes before the refresh, so the field maps are
    // refreshed for rows that already have their destination tables.
    DestColumn().MatchRows();
    FieldsColumn().Refresh();
}

void TNToNItemMapController::DestChanged() {
    DestColumn().DestChanged();
    // A new destination set lists its tables first, then the existing rows are matched against it
    // again.
    DestColumn().MatchRows();
    FieldsColumn().Refresh();
}

void TNToNItemMapController::ShowResults() { DestColumn().ShowResults(); }

}  // namespace tabvane
