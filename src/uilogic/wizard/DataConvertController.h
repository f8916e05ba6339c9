#pragma once

#include "session/DataConvertModel.h"
#include "session/SessionPart.h"
#include "uilogic/wizard/DataConvertView.h"
#include "uilogic/wizard/UIPackage.h"
#include "uilogic/wizard/WizardEnvironment.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tabvane {

// The base of every controller of a conversion wizard: it copies its model
// into its view (ModelToView) and back (ViewToModel), checks the view and
// the model, and tells its owner (OnChange) when its model changed.
// Composite controllers hold sub-controllers and bind each to its part of
// the package. Controllers are created by name through the session object
// factory; the view configuration then gives each the wizard's
// environment, its model and its package (BindUI), in that order. Models
// and packages are borrowed; the view is owned.
class TDataConvertController : public TSessionPart {
public:
    static constexpr const char* kClassName = "TDataConvertController";
    using ChangeHandler = std::function<void(const void* sender)>;

    virtual std::string ClassName() const = 0;

    // Called when the controller's model changed, with the sender (the view
    // or sub-controller that noticed it; none after Commit).
    void SetOnChange(ChangeHandler handler) { onChange_ = std::move(handler); }
    // The environment of the wizard (borrowed), passed on to every
    // sub-controller; controllers that make others pass it on to them.
    virtual void SetEnvironment(const TWizardEnvironment& environment);

    virtual void ViewToModel() {}
    virtual void ModelToView() {}
    // Makes the controller's view from its bound package.
    virtual void CreateView() {}
    // Binds the sub-controllers to their parts of the package; Error
    // "Should inherited InitUIForSubControllers for <class>" in the base
    // when there are sub-controllers.
    virtual void InitUIForSubControllers();
    virtual bool ValidateModel() { return true; }
    virtual void SetModel(TDataConvertModel& model) { model_ = &model; }

    // Keeps the package, makes the view, routes the view's change notices
    // to ViewChanged, binds the sub-controllers.
    void BindUI(TUIPackage& package);
    // Takes a view made elsewhere (on controls of the caller's) and wires
    // it as BindUI wires the view made from the package (WireView); binds
    // no package and no sub-controller.
    void BindView(std::unique_ptr<TDataConvertView> view);
    // ViewToModel, then NotifyChanged.
    void ViewChanged(const void* sender);
    // When a change handler is set: the model refreshes what depends on it
    // (RefreshModel), then the handler runs.
    void NotifyChanged(const void* sender);
    // ModelToView, then the same for every sub-controller. A failure is
    // logged at error level as "Class: <class>.LoadSessionOptions, <message>"
    // and raised as "Can not load session".
    void LoadSessionOptions();
    // Every sub-controller first, then ViewToModel; failures logged as
    // "Class: <class>.SaveSessionOptions, <message>", raised as "Can not
    // save session".
    void SaveSessionOptions();
    // The view's check, the model's, then every sub-controller's; false at
    // the first failure.
    bool Validate();
    // SaveSessionOptions, then NotifyChanged without a sender.
    void Commit();

    TDataConvertView* View() const { return view_.get(); }
    TUIPackage* Package() const { return package_; }
    TDataConvertModel* Model() const { return model_; }
    const std::vector<TDataConvertController*>& SubControllers() const { return subControllers_; }

protected:
    // What a change notice does to the model before it travels up: the
    // model's AfterLoad (a source options object reads its sample, a
    // destination its table's structure).
    virtual void RefreshModel();
    void SetView(std::unique_ptr<TDataConvertView> view) { view_ = std::move(view); }
    // Wires the view once it is made or given: routes its change notices
    // to ViewChanged. A controller that handles more of its view's events
    // adds its own after calling this.
    virtual void WireView();
    void AddSubController(TDataConvertController& controller) { subControllers_.push_back(&controller); }
    // Error when no environment was given.
    const TWizardEnvironment& Environment() const;
    // The bound package as the class this controller requires; the cast
    // error of the wizard otherwise (or when none is bound).
    template <typename Package>
    Package& BoundPackage() const {
        RequirePackage();
        return PackageAs<Package>(*package_);
    }
    // The model as the class this controller requires; the cast error
    // "Cast Error: TDataConvertModel to <Model::kClassName>, Real type:
    // <class>" otherwise; Error when there is none.
    template <typename Model>
    Model& ModelAs() const {
        RequireModel();
        auto* typed = dynamic_cast<Model*>(model_);
        if (!typed) ThrowWizardCastError(TDataConvertModel::kClassName, Model::kClassName, model_->ClassName());
        return *typed;
    }

private:
    void RequirePackage() const;
    void RequireModel() const;

    ChangeHandler onChange_;
    const TWizardEnvironment* environment_ = nullptr;
    TUIPackage* package_ = nullptr;
    TDataConvertModel* model_ = nullptr;
    std::unique_ptr<TDataConvertView> view_;
    std::vector<TDataConvertController*> subControllers_;  // owned by the subclass
};

// A controller made by name, as the class the caller requires; the cast
// error "Cast Error: TObject to <Controller::kClassName>, Real type:
// <class>" otherwise.
template <typename Controller>
std::unique_ptr<Controller> ControllerAs(std::unique_ptr<TObject> object) {
    auto* typed = dynamic_cast<Controller*>(object.get());
    if (!typed) {
        auto* controller = dynamic_cast<TDataConvertController*>(object.get());
        ThrowWizardCastError("TObject", Controller::kClassName, controller ? controller->ClassName() : "TObject");
    }
    object.release();
    return std::unique_ptr<Controller>(typed);
}

}  // namespace tabvane
