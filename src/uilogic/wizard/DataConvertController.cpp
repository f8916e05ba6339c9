/*
 * Shared behaviour of wizard controllers. Binding runs CreateView, WireView and
 * InitUIForSubControllers in that order. A view change flows through ViewChanged, ViewToModel and
 * NotifyChanged, then RefreshModel, then the owner's handler. Load, save and validate recurse
 * through the sub-controllers in the order AddSubController registered them.
 */
#include "uilogic/wizard/DataConvertController.h"

#include "log/Logger.h"
#include "platform/Error.h"
#include "uilogic/wizard/EnvironmentPart.h"

namespace tabvane {

const TWizardEnvironment& TDataConvertController::Environment() const {
    return PartOfEnvironment(environment_, ClassName());
}

void TDataConvertController::SetEnvironment(const TWizardEnvironment& environment) {
    environment_ = &environment;
    // Only sub-controllers registered before this call receive the environment; any added later
    // need their own SetEnvironment.
    for (TDataConvertController* controller : subControllers_) controller->SetEnvironment(environment);
}

void TDataConvertController::RequirePackage() const {
    if (!package_) throw Error(ClassName() + " is not bound to a package.");
}

void TDataConvertController::RequireModel() const {
    if (!model_) throw Error(ClassName() + " has no model.");
}

void TDataConvertController::InitUIForSubControllers() {
    // The base binds no sub-controller, so a composite class that kept this version would leave
    // its parts unbound; it fails instead.
    if (!subControllers_.empty()) throw Error("Should inherited InitUIForSubControllers for " + ClassName());
}

void TDataConvertController::BindUI(TUIPackage& package) {
    package_ = &package;
    CreateView();
    WireView();
    // Sub-controllers bind after this controller's view is made and wired, so an override can
    // already use View() and the package.
    InitUIForSubControllers();
}

void TDataConvertController::BindView(std::unique_ptr<TDataConvertView> view) {
    view_ = std::move(view);
    WireView();
}

void TDataConvertController::WireView() {
    if (view_) view_->SetOnChange([this](const void* sender) { ViewChanged(sender); });
}

void TDataConvertController::ViewChanged(const void* sender) {
    ViewToModel();
    NotifyChanged(sender);
}

void TDataConvertController::RefreshModel() {
    if (model_) model_->AfterLoad();
}

void TDataConvertController::NotifyChanged(const void* sender) {
    // Without an owner handler the model is not refreshed either, because nothing is listening for
    // the change.
    if (!onChange_) return;
    RefreshModel();
    onChange_(sender);
}

void TDataConvertController::LoadSessionOptions() {
    try {
        ModelToView();
        for (TDataConvertController* controller : subControllers_) controller->LoadSessionOptions();
    } catch (const std::exception& error) {
        GetGlobalLogger().Error("Class: " + ClassName() + ".LoadSessionOptions, " + error.what());
        throw Error("Can not load session");
    }
}

void TDataConvertController::SaveSessionOptions() {
    try {
        // The reverse of LoadSessionOptions: the children write their models before this
        // controller's own ViewToModel runs.
        for (TDataConvertController* controller : subControllers_) controller->SaveSessionOptions();
        ViewToModel();
    } catch (const std::exception& error) {
        GetGlobalLogger().Error("Class: " + ClassName() + ".SaveSessionOptions, " + error.what());
        throw Error("Can not save session");
    }
}

bool TDataConvertController::Validate() {
    // A controller without a view skips the view check and only validates its model and children.
    if (view_ && !view_->Validate()) return false;
    if (!ValidateModel()) return false;
    for (TDataConvertController* controller : subControllers_) {
        if (!controller->Validate()) return false;
    }
    return true;
}

void TDataConvertController::Commit() {
    SaveSessionOptions();
    // The null sender marks a change that came from Commit rather than from a view.
    NotifyChanged(nullptr);
}

}  // namespace tabvane
