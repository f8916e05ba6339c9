/*
 * Binds a source page's controls by name and makes the views of its schema, table and query
 * groups. Each leaf package's BindControls stores the controls the form hands out, and its NewView
 * lends them to a new view, along with the source dictionary and the environment's services.
 * Composite packages pass SetEnvironment and BindControls on to the packages they hold.
 * SetEnvironment and BindControls must both come before NewView, because the view reads the
 * dictionary and services from the environment, and NewView throws when the page was never bound.
 */
#include "uilogic/wizard/SourcePackages.h"

#include "db/DBObjectFactory.h"
#include "platform/Error.h"
#include "session/ConvertSessionObjectFactory.h"
#include "uilogic/wizard/ControlForm.h"
#include "uilogic/wizard/EnvironmentPart.h"
#include "uilogic/wizard/SourceNames.h"
#include "uilogic/wizard/SourceQueryGroup.h"
#include "uilogic/wizard/SourceSchemaGroup.h"
#include "uilogic/wizard/SourceTableGroup.h"

namespace tabvane {
namespace {

// Walks from the package's environment through the factory's context to the source database and
// returns its dictionary, which every source view lists schemas and tables from.
TDBDictionary& SourceDictionary(const TUIPackage& package) {
    return package.Environment().factory.Context().SourceDB().GetDictionary();
}

}  // namespace

std::unique_ptr<TUIPackage> AsUIPackage(std::unique_ptr<TObject> object) {
    auto* package = dynamic_cast<TUIPackage*>(object.get());
    if (!package) ThrowWizardCastError("TObject", TUIPackage::kClassName, "TObject");
    // The pointer is released only after the cast has been checked, so on the error path object
    // still owns the instance and frees it. On success the same instance passes to the returned
    // pointer.
    object.release();
    return std::unique_ptr<TUIPackage>(package);
}

void TSourceSchemaUIPackage::BindControls(TControlForm& form) {
    label_ = form.Label(source_names::kLblSourceSchema);
    box_ = form.Choice(source_names::kCbbSourceSchema);
    showViews_ = form.Check(source_names::kChkShowViews);
}

std::unique_ptr<TSourceSchemaView> TSourceSchemaUIPackage::NewView() {
    // Only the box is checked as the sign of a bound page; the label and check box are
    // dereferenced on the assumption that they were bound with it.
    if (!box_) throw Error(std::string(kClassName) + " is not bound to a page.");
    return std::make_unique<TSourceSchemaView>(*label_, *box_, *showViews_, SourceDictionary(*this),
                                               Environment().services);
}

void TSourceTableUIPackage::BindControls(TControlForm& form) {
    label_ = form.Label(source_names::kLblSourceTable);
    box_ = form.Choice(source_names::kCbbSourceTable);
    showData_ = form.Button(source_names::kBtnShowSourceTableData, false);
}

std::unique_ptr<TSourceTableView> TSourceTableUIPackage::NewView() {
    if (!box_) throw Error(std::string(kClassName) + " is not bound to a page.");
    return std::make_unique<TSourceTableView>(*box_, SourceDictionary(*this), Environment().services);
}

void TTableSourceUIPackage::SetEnvironment(const TWizardEnvironment& environment) {
    TPartUIPackage::SetEnvironment(environment);
    schema_.SetEnvironment(environment);
    table_.SetEnvironment(environment);
}

void TTableSourceUIPackage::BindControls(TControlForm& form) {
    schema_.BindControls(form);
    table_.BindControls(form);
}

void TSourceQueryUIPackage::BindControls(TControlForm& form) {
    editor_ = form.SqlText(source_names::kEdtSql);
    getFields_ = form.Button(source_names::kBtnGetFields, false);
    run_ = form.Button(source_names::kBtnRun, false);
}

std::unique_ptr<TSourceQueryView> TSourceQueryUIPackage::NewView() {
    if (!editor_) throw Error(std::string(kClassName) + " is not bound to a page.");
    return std::make_unique<TSourceQueryView>(*editor_, getFields_.get(), Environment().services);
}

void TQuerySourceUIPackage::SetEnvironment(const TWizardEnvironment& environment) {
    TPartUIPackage::SetEnvironment(environment);
    query_.SetEnvironment(environment);
}

void TQuerySourceUIPackage::BindControls(TControlForm& form) { query_.BindControls(form); }

void TShowDataSourceUIPackage::SetEnvironment(const TWizardEnvironment& environment) {
    TPartUIPackage::SetEnvironment(environment);
    // The wrapped package is made once, from the type key that SetupPart stored, so SetupPart must
    // run first. Later calls keep the same package and only pass the new environment on.
    if (!wrapped_) wrapped_ = AsUIPackage(environment.factory.NewSourceUIPackage(type_));
    wrapped_->SetEnvironment(environment);
}

TUIPackage& TShowDataSourceUIPackage::WrappedPackage() const {
    return PartOfEnvironment(wrapped_, kClassName);
}

void TShowDataSourceUIPackage::BindControls(TControlForm& form) {
    WrappedPackage().BindControls(form);
    // The wrapped package binds first. The sample grid is looked up as optional, so Grid() is none
    // on pages without it.
    grid_ = form.Grid(source_names::kGrdData, false);
}

}  // namespace tabvane
