/*
 * Binds the controls of destination-set pages and builds their views. The batch package binds the
 * load-type radio group by name and makes its view on it. The schema-contain package passes the
 * environment and the binding on to its schema and batch packages. The N-item package gets its
 * container package from the session factory by item type and hands the binding to it.
 */
#include "uilogic/wizard/DestSetPackages.h"

#include "platform/Error.h"
#include "session/ConvertSessionObjectFactory.h"
#include "uilogic/wizard/ControlForm.h"
#include "uilogic/wizard/DestBatchGroup.h"
#include "uilogic/wizard/DestSetNames.h"
#include "uilogic/wizard/EnvironmentPart.h"
#include "uilogic/wizard/SourcePackages.h"

namespace tabvane {

void TDestBatchDBUIPackage::BindControls(TControlForm& form) {
    importType_ = form.RadioChoice(dest_set_names::kRgConvertType);
}

std::unique_ptr<TDestBatchDBView> TDestBatchDBUIPackage::NewView() {
    // A view needs the radio group, so calling this before BindControls throws.
    if (!importType_) throw Error(std::string(kClassName) + " is not bound to a page.");
    return std::make_unique<TDestBatchDBView>(*importType_);
}

void TSchemaContainUIPackage::SetEnvironment(const TWizardEnvironment& environment) {
    // The base takes the environment before the member packages get it.
    TPartUIPackage::SetEnvironment(environment);
    schema_.SetEnvironment(environment);
    batch_.SetEnvironment(environment);
}

void TSchemaContainUIPackage::BindControls(TControlForm& form) {
    schema_.BindControls(form);
    batch_.BindControls(form);
}

void TNItemDestSetUIPackage::SetEnvironment(const TWizardEnvironment& environment) {
    TPartUIPackage::SetEnvironment(environment);
    // The container package is made once, yet it gets the environment on every call.
    if (!contain_) contain_ = AsUIPackage(environment.factory.NewDestSetContainUIPackage(type_));
    contain_->SetEnvironment(environment);
}

TUIPackage& TNItemDestSetUIPackage::ContainPackage() const {
    return PartOfEnvironment(contain_, kClassName);
}

// Throws through ContainPackage when no environment was given.
void TNItemDestSetUIPackage::BindControls(TControlForm& form) { ContainPackage().BindControls(form); }

}  // namespace tabvane
