/*
 * UI packages for the wizard's source pages. BindControls finds the page's widgets by object name
 * and wraps them in Qt adapters. NewView builds a view from those adapters and the source
 * database's dictionary, and throws if BindControls has not run. The composite packages pass
 * SetEnvironment and BindControls on to their part packages. The show-data package wraps a package
 * of its source type.
 */
#include "ui/wizard/SourcePackages.h"

#include "db/DBObjectFactory.h"
#include "platform/Error.h"
#include "session/ConvertSessionObjectFactory.h"
#include "ui/wizard/FormControls.h"
#include "ui/wizard/QtControls.h"
#include "ui/wizard/SourceQueryGroup.h"
#include "ui/wizard/SourceSchemaGroup.h"
#include "ui/wizard/SourceTableGroup.h"
#include "uilogic/wizard/EnvironmentPart.h"
#include "uilogic/wizard/SourceNames.h"

#include <Qsci/qsciscintilla.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace tabvane {
namespace {

TDBDictionary& SourceDictionary(const TUIPackage& package) {
    // The source database's dictionary is reached through the environment's factory context.
    return package.Environment().factory.Context().SourceDB().GetDictionary();
}

}  // namespace

std::unique_ptr<TUIPackage> AsUIPackage(std::unique_ptr<TObject> object) {
    auto* package = dynamic_cast<TUIPackage*>(object.get());
    // On failure this throws while object still owns the instance, so it is freed.
    if (!package) ThrowWizardCastError("TObject", TUIPackage::kClassName, "TObject");
    // Release happens only after a successful cast, so the returned pointer alone owns the object.
    object.release();
    return std::unique_ptr<TUIPackage>(package);
}

void TSourceSchemaUIPackage::BindControls(QWidget& form) {
    label_ = std::make_unique<QtLabel>(*FindControl<QLabel>(form, source_names::kLblSourceSchema));
    box_ = std::make_unique<QtChoice>(*FindControl<QComboBox>(form, source_names::kCbbSourceSchema));
    showViews_ = std::make_unique<QtCheck>(*FindControl<QCheckBox>(form, source_names::kChkShowViews));
}

std::unique_ptr<TSourceSchemaView> TSourceSchemaUIPackage::NewView() {
    // box_ is set only by BindControls, so its absence means the package was never bound.
    if (!box_) throw Error(std::string(kClassName) + " is not bound to a page.");
    return std::make_unique<TSourceSchemaView>(*label_, *box_, *showViews_, SourceDictionary(*this),
                                               Environment().services);
}

void TSourceTableUIPackage::BindControls(QWidget& form) {
    label_ = std::make_unique<QtLabel>(*FindControl<QLabel>(form, source_names::kLblSourceTable));
    box_ = std::make_unique<QtChoice>(*FindControl<QComboBox>(form, source_names::kCbbSourceTable));
    // The button is optional; showData_ stays null when the page has none.
    if (auto* button = FindControl<QPushButton>(form, source_names::kBtnShowSourceTableData, false)) {
        showData_ = std::make_unique<QtButton>(*button);
    }
}

std::unique_ptr<TSourceTableView> TSourceTableUIPackage::NewView() {
    if (!box_) throw Error(std::string(kClassName) + " is not bound to a page.");
    return std::make_unique<TSourceTableView>(*box_, SourceDictionary(*this), Environment().services);
}

void TTableSourceUIPackage::SetEnvironment(const TWizardEnvironment& environment) {
    TPartUIPackage::SetEnvironment(environment);
    // The base environment is set first, then the schema part's, then the table part's.
    schema_.SetEnvironment(environment);
    table_.SetEnvironment(environment);
}

void TTableSourceUIPackage::BindControls(QWidget& form) {
    schema_.BindControls(form);
    table_.BindControls(form);
}

void TSourceQueryUIPackage::BindControls(QWidget& form) {
    editor_ = std::make_unique<QtSqlText>(*FindControl<QsciScintilla>(form, source_names::kEdtSql));
    if (auto* button = FindControl<QPushButton>(form, source_names::kBtnGetFields, false)) {
        getFields_ = std::make_unique<QtButton>(*button);
    }
    if (auto* button = FindControl<QPushButton>(form, source_names::kBtnRun, false)) {
        run_ = std::make_unique<QtButton>(*button);
    }
}

std::unique_ptr<TSourceQueryView> TSourceQueryUIPackage::NewView() {
    if (!editor_) throw Error(std::string(kClassName) + " is not bound to a page.");
    // getFields_ is passed as a pointer and may be null; run_ is not passed to the view.
    return std::make_unique<TSourceQueryView>(*editor_, getFields_.get(), Environment().services);
}

void TQuerySourceUIPackage::SetEnvironment(const TWizardEnvironment& environment) {
    TPartUIPackage::SetEnvironment(environment);
    query_.SetEnvironment(environment);
}

void TQuerySourceUIPackage::BindControls(QWidget& form) { query_.BindControls(form); }

void TShowDataSourceUIPackage::SetEnvironment(const TWizardEnvironment& environment) {
    TPartUIPackage::SetEnvironment(environment);
    // The wrapped package is made from type_ on the first call only; later calls pass the new
    // environment to it.
    if (!wrapped_) wrapped_ = AsUIPackage(environment.factory.NewSourceUIPackage(type_));
    wrapped_->SetEnvironment(environment);
}

TUIPackage& TShowDataSourceUIPackage::WrappedPackage() const {
    return PartOfEnvironment(wrapped_, kClassName);
}

void TShowDataSourceUIPackage::BindControls(QWidget& form) {
    // The wrapped package binds first; the data grid is optional and stays null when the page has
    // none.
    WrappedPackage().BindControls(form);
    if (auto* grid = FindControl<QTableWidget>(form, source_names::kGrdData, false)) {
        grid_ = std::make_unique<QtGrid>(*grid);
    }
}

}  // namespace tabvane
