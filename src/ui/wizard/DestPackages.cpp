/*
 * Finds the destination controls on a page form by object name, wraps them, and builds the
 * destination views from those wrappers. Each package's BindControls must run before its NewView,
 * and NewView raises an error naming the class when the package was never bound. The
 * table-destination package passes its environment and its form on to its schema and table
 * sub-packages, so one page feeds both groups. Optional controls that the form lacks stay null,
 * and the views receive them as absent.
 */
#include "ui/wizard/DestPackages.h"

#include "db/DBObjectFactory.h"
#include "platform/Error.h"
#include "session/ConvertSessionObjectFactory.h"
#include "ui/wizard/DestSchemaGroup.h"
#include "ui/wizard/DestTableGroup.h"
#include "ui/wizard/FormControls.h"
#include "ui/wizard/QtControls.h"
#include "uilogic/wizard/DestNames.h"
#include "uilogic/wizard/WizardNames.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

namespace tabvane {
namespace {

// Gives null when the form has no button of that name, so pages without the button still bind.
std::unique_ptr<TButtonControl> OptionalButton(QWidget& form, const char* name) {
    auto* button = FindControl<QAbstractButton>(form, name, false);
    return button ? std::make_unique<QtButton>(*button) : nullptr;
}

}  // namespace

void TDestSchemaUIPackage::BindControls(QWidget& form) {
    label_ = std::make_unique<QtLabel>(*FindControl<QLabel>(form, dest_names::kLblDestSchema));
    box_ = std::make_unique<QtChoice>(*FindControl<QComboBox>(form, dest_names::kCbbDestSchema));
    // The table list is optional. On pages without grdTableList, tables_ stays null and the schema
    // view skips filling it.
    if (auto* grid = FindControl<QTableWidget>(form, wizard_names::kGrdTableList, false)) {
        tables_ = std::make_unique<QtGrid>(*grid);
    }
}

std::unique_ptr<TDestSchemaView> TDestSchemaUIPackage::NewView() {
    // The label and box are both required in BindControls, so a set box_ shows that the whole
    // package was bound.
    if (!box_) throw Error(std::string(kClassName) + " is not bound to a page.");
    return std::make_unique<TDestSchemaView>(*label_, *box_, tables_.get(),
                                             Environment().factory.Context().DestDB().GetDictionary());
}

void TDestTableUIPackage::BindControls(QWidget& form) {
    table_ = std::make_unique<QtChoice>(*FindControl<QComboBox>(form, dest_names::kCbbDestTable));
    createTable_ = std::make_unique<QtButton>(*FindControl<QAbstractButton>(form, dest_names::kBtnNewTable));
    refreshTables_ = std::make_unique<QtButton>(*FindControl<QAbstractButton>(form, dest_names::kBtnRefreshTables));
    loadType_ = std::make_unique<QtChoice>(*FindControl<QComboBox>(form, dest_names::kCbbLoadType));
    updateKeyLabel_ = std::make_unique<QtLabel>(*FindControl<QLabel>(form, dest_names::kLblUpdateKey));
    updateKey_ = std::make_unique<QtChoice>(*FindControl<QComboBox>(form, dest_names::kCbbUpdateKey));
    // Only these two buttons are optional. A missing one of the six controls above raises the find
    // error.
    showTableData_ = OptionalButton(form, dest_names::kBtnShowTableData);
    showTableCount_ = OptionalButton(form, dest_names::kBtnShowTableCount);
}

std::unique_ptr<TDestTableView> TDestTableUIPackage::NewView() {
    if (!table_) throw Error(std::string(kClassName) + " is not bound to a page.");
    const TWizardEnvironment& environment = Environment();
    // The view takes the destination database from the session factory's context and the
    // create-table dialog from the window set of the environment.
    return std::make_unique<TDestTableView>(
        TDestTableView::Controls{*table_, *createTable_, *refreshTables_, *loadType_, *updateKeyLabel_, *updateKey_},
        environment.factory.Context().DestDB(), environment.windows.CreateTableDialog(), environment.services);
}

// The base keeps the environment for this package, and each sub-package needs its own copy for its
// NewView.
void TTableDestUIPackage::SetEnvironment(const TWizardEnvironment& environment) {
    TPartUIPackage::SetEnvironment(environment);
    schema_.SetEnvironment(environment);
    table_.SetEnvironment(environment);
}

void TTableDestUIPackage::BindControls(QWidget& form) {
    schema_.BindControls(form);
    table_.BindControls(form);
}

}  // namespace tabvane
