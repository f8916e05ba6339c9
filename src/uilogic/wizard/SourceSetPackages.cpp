/*
 * Packages of a source-set page. The items package binds the table grid and its two buttons and
 * makes the items view, and the schema-choice package pairs a schema package with it. The set
 * package gets its choice package from the factory by type key and forwards SetEnvironment and
 * BindControls to it.
 */
#include "uilogic/wizard/SourceSetPackages.h"

#include "platform/Error.h"
#include "session/ConvertSessionObjectFactory.h"
#include "uilogic/wizard/ControlForm.h"
#include "uilogic/wizard/EnvironmentPart.h"
#include "uilogic/wizard/SourceItemsGroup.h"
#include "uilogic/wizard/SourceSetNames.h"
#include "uilogic/wizard/WizardNames.h"

namespace tabvane {

void TSourceItemsUIPackage::BindControls(TControlForm& form) {
    // The table list is looked up as optional. The collection list is tried only when the table
    // list is absent, and it and both buttons are asked for without the optional flag.
    grid_ = form.ItemGrid(wizard_names::kGrdTableList, false);
    if (!grid_) grid_ = form.ItemGrid(source_set_names::kGrdCollectionList);
    selectAll_ = form.Button(wizard_names::kBtnSelectAll);
    selectNone_ = form.Button(wizard_names::kBtnSelectNone);
}

std::unique_ptr<TSourceItemsView> TSourceItemsUIPackage::NewView() {
    if (!grid_) throw Error(std::string(kClassName) + " is not bound to a page.");
    return std::make_unique<TSourceItemsView>(*grid_, *selectAll_, *selectNone_, Environment().services);
}

void TSchemaChoiceUIPackage::SetEnvironment(const TWizardEnvironment& environment) {
    TPartUIPackage::SetEnvironment(environment);
    schema_.SetEnvironment(environment);
    items_.SetEnvironment(environment);
}

void TSchemaChoiceUIPackage::BindControls(TControlForm& form) {
    schema_.BindControls(form);
    items_.BindControls(form);
}

void TNItemSourceSetUIPackage::SetEnvironment(const TWizardEnvironment& environment) {
    TPartUIPackage::SetEnvironment(environment);
    // The choice package is made only once from the type key, but unlike in the controller, every
    // later call still passes the environment on.
    if (!choice_) choice_ = AsUIPackage(environment.factory.NewSourceSetChoiceUIPackage(type_));
    choice_->SetEnvironment(environment);
}

TUIPackage& TNItemSourceSetUIPackage::ChoicePackage() const {
    return PartOfEnvironment(choice_, kClassName);
}

void TNItemSourceSetUIPackage::BindControls(TControlForm& form) { ChoicePackage().BindControls(form); }

}  // namespace tabvane
