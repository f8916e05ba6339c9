/*
 * Binds the destination page's controls by name and builds the schema and table views from them.
 * Each NewView needs BindControls to have run and the environment to be set, because it reads the
 * destination database and services from that environment. The one-table package forwards both
 * steps to its schema and table parts.
 */
#include "uilogic/wizard/DestPackages.h"

#include "db/DBObjectFactory.h"
#include "platform/Error.h"
#include "session/ConvertSessionObjectFactory.h"
#include "uilogic/wizard/ControlForm.h"
#include "uilogic/wizard/DestNames.h"
#include "uilogic/wizard/DestSchemaGroup.h"
#include "uilogic/wizard/DestTableGroup.h"
#include "uilogic/wizard/WizardNames.h"

namespace tabvane {
void TDestSchemaUIPackage::BindControls(TControlForm& form) {
    label_ = form.Label(dest_names::kLblDestSchema);
    box_ = form.Choice(dest_names::kCbbDestSchema);
    // The table-list grid reaches the schema view as a plain pointer, unlike the label and box,
    // which are dereferenced.
    tables_ = form.Grid(wizard_names::kGrdTableList, false);
}

std::unique_ptr<TDestSchemaView> TDestSchemaUIPackage::NewView() {
    // box_ stands for the whole bind here, since BindControls sets it together with the label and
    // grid.
    if (!box_) throw Error(std::string(kClassName) + " is not bound to a page.");
    const TWizardEnvironment& environment = Environment();
    return std::make_unique<TDestSchemaView>(*label_, *box_, tables_.get(),
                                             environment.factory.Context().DestDB().GetDictionary(),
                                             environment.services);
}

void TDestTableUIPackage::BindControls(TControlForm& form) {
    table_ = form.Choice(dest_names::kCbbDestTable);
    createTable_ = form.Button(dest_names::kBtnNewTable);
    refreshTables_ = form.Button(dest_names::kBtnRefreshTables);
    loadType_ = form.Choice(dest_names::kCbbLoadType);
    updateKeyLabel_ = form.Label(dest_names::kLblUpdateKey);
    updateKey_ = form.Choice(dest_names::kCbbUpdateKey);
    showTableData_ = form.Button(dest_names::kBtnShowTableData, false);
    showTableCount_ = form.Button(dest_names::kBtnShowTableCount, false);
}

std::unique_ptr<TDestTableView> TDestTableUIPackage::NewView() {
    // As in the schema package, table_ marks a finished BindControls; the six controls of the
    // view's Controls struct are then dereferenced.
    if (!table_) throw Error(std::string(kClassName) + " is not bound to a page.");
    const TWizardEnvironment& environment = Environment();
    // The view also receives the destination database and the dialog returned by the window
    // service's CreateTableDialog.
    return std::make_unique<TDestTableView>(
        TDestTableView::Controls{*table_, *createTable_, *refreshTables_, *loadType_, *updateKeyLabel_, *updateKey_},
        environment.factory.Context().DestDB(), environment.windows.CreateTableDialog(), environment.services);
}

void TTableDestUIPackage::SetEnvironment(const TWizardEnvironment& environment) {
    // The parts are members, not factory-made packages, so this package must pass the environment
    // on itself before either part's NewView can work.
    TPartUIPackage::SetEnvironment(environment);
    schema_.SetEnvironment(environment);
    table_.SetEnvironment(environment);
}

void TTableDestUIPackage::BindControls(TControlForm& form) {
    schema_.BindControls(form);
    table_.BindControls(form);
}

}  // namespace tabvane
