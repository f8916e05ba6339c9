/*
 * Builds and drives the destination table group. The view lists the tables of its Schema from the
 * target dictionary and offers update keys for the chosen table. It shows the key box only for
 * load types that need one, creates tables through the creator and checks the choices. The
 * controller copies the table options into the view, with events held, and back again, and gives
 * the view the source that new tables are modelled on.
 */
#include "uilogic/wizard/DestTableGroup.h"

#include "db/DBObjectFactory.h"
#include "log/StringHelpers.h"
#include "platform/Text.h"
#include "session/ConvertSessionObjectFactory.h"
#include "session/TableDestOptions.h"
#include "uilogic/UIServices.h"
#include "uilogic/wizard/DestNames.h"
#include "uilogic/wizard/DestPackages.h"
#include "uilogic/wizard/SourceTableCreateSource.h"

namespace tabvane {
namespace {

// The position of the name in its own letter case, else in any.
int PositionOfName(const std::vector<std::string>& items, const std::string& name) {
    const int exact = PositionOf(items, name);
    // The exact match is tried first, and an empty name keeps -1 without a case-blind search. For
    // example, items {Orders} and the name "orders" give -1 exactly, so IndexOfName is tried.
    return exact >= 0 || name.empty() ? exact : IndexOfName(items, name);
}

}  // namespace

TDestTableView::TDestTableView(const Controls& controls, TDBObjectFactory& destDB, TCreateTableDialog& dialog,
                               UIServices& services)
    : controls_(controls), dictionary_(destDB.GetDictionary()), services_(services), creator_(destDB, dialog) {
    // The schema is set before FillTables, which lists that schema's tables.
    Schema = dictionary_.GetDefaultSchema();
    FillTables();
    ShowUpdateKey();
    RegisterEvent(dest_names::kCbbDestTableOnChange, [this] {
        FillUpdateKeys();
        Changed(this);
    });
    RegisterEvent(dest_names::kCbbLoadTypeOnChange, [this] {
        ShowUpdateKey();
        Changed(this);
    });
    RegisterEvent(dest_names::kCbbUpdateKeyOnChange, [this] { Changed(this); });
    RegisterEvent(dest_names::kBtnNewTableOnClick, [this] { CreateNewTable(); });
    RegisterEvent(dest_names::kBtnRefreshTablesOnClick, [this] { RefreshTables(); });
    controls_.table.OnUserChange([this] { RaiseEvent(dest_names::kCbbDestTableOnChange); });
    controls_.loadType.OnUserChange([this] { RaiseEvent(dest_names::kCbbLoadTypeOnChange); });
    controls_.updateKey.OnUserChange([this] { RaiseEvent(dest_names::kCbbUpdateKeyOnChange); });
    controls_.createTable.OnClick([this] { RaiseEvent(dest_names::kBtnNewTableOnClick); });
    controls_.refreshTables.OnClick([this] { RaiseEvent(dest_names::kBtnRefreshTablesOnClick); });
}

TDestTableView::~TDestTableView() = default;

void TDestTableView::FillTables() {
    // Read before SetItems replaces the list. The earlier choice stays chosen when the new list
    // holds it, otherwise the index becomes -1.
    const std::string shown = Table();
    const std::vector<std::string> names = dictionary_.GetTables(Schema);
    controls_.table.SetItems(names);
    controls_.table.SetIndex(PositionOf(names, shown));
}

void TDestTableView::SetSchema(const std::string& schema) {
    if (schema == Schema) return;
    Schema = schema;
    FillTables();
}

void TDestTableView::SelectTable(const std::string& name) {
    controls_.table.SetIndex(PositionOfName(controls_.table.Items(), name));
    FillUpdateKeys();
}

void TDestTableView::FillUpdateKeys() {
    // Cleared first, so when no table is chosen the key box stays empty.
    controls_.updateKey.SetItems({});
    const std::string table = Table();
    if (table.empty()) return;
    // Unique columns come first, then each field not already listed; unique {id} with fields {id,
    // name} gives {id, name}.
    std::vector<std::string> keys = dictionary_.GetUniqueColumns(Schema, table);
    for (const std::string& field : dictionary_.GetFieldNames(Schema, table)) {
        if (PositionOf(keys, field) < 0) keys.push_back(field);
    }
    controls_.updateKey.SetItems(keys);
}

void TDestTableView::ShowUpdateKey() {
    // The label and the box are shown or hidden together.
    const bool shown = LoadTypeNeedsKey(LoadType());
    controls_.updateKeyLabel.SetVisible(shown);
    controls_.updateKey.SetVisible(shown);
}

void TDestTableView::SelectLoadType(const std::string& loadType) {
    controls_.loadType.SetIndex(PositionOf(controls_.loadType.Items(), loadType));
    ShowUpdateKey();
}

void TDestTableView::SelectUpdateKey(const std::string& key) {
    controls_.updateKey.SetIndex(PositionOfName(controls_.updateKey.Items(), key));
}

void TDestTableView::SetSource(TSourceOptions& source, TDBObjectFactory& sourceDB) {
    // The view owns the adapter and the creator gets its raw pointer. Replacing source_ frees the
    // earlier adapter once the creator points to the new one.
    source_ = std::make_unique<TSourceOptionsTableSource>(source, sourceDB);
    creator_.SetSourceOptions(source_.get());
}

void TDestTableView::CreateNewTable() {
    creator_.SetDestSchema(Schema);
    // A cancelled dialog leaves the list and the choice as they were.
    if (!creator_.Execute()) return;
    FillTables();
    // Selected after the refill, so the created name is in the list; the match can ignore letter
    // case.
    SelectTable(creator_.GetCreatedTableName());
    Changed(this);
}

void TDestTableView::RefreshTables() {
    FillTables();
    // The keys are listed again because the chosen table's columns may have changed.
    FillUpdateKeys();
}

bool TDestTableView::Refuse(const std::string& message, TControl& control) {
    services_.ShowMessage(message);
    control.Focus();
    // Always false, so Validate can return the call directly.
    return false;
}

bool TDestTableView::Validate() {
    // The first failed check wins and focuses its box. Trim makes a table name of only spaces
    // fail.
    if (Trim(Table()).empty()) return Refuse("select table name", controls_.table);
    if (LoadType().empty()) return Refuse("select load type", controls_.loadType);
    // A key is required only for load types that need one.
    if (LoadTypeNeedsKey(LoadType()) && UpdateKey().empty()) return Refuse("select update key", controls_.updateKey);
    return true;
}

// ---- TDestTableController

void TDestTableController::CreateView() { SetView(BoundPackage<TDestTableUIPackage>().NewView()); }

TDestTableView& TDestTableController::TableView() const { return static_cast<TDestTableView&>(*View()); }

TDestTableOptions& TDestTableController::TableModel() const {
    return ModelAs<TDestTableOptions>();
}

void TDestTableController::ModelToView() {
    const SuspendedEvents quiet(View());
    TDestTableView& view = TableView();
    // The schema comes first, because SelectTable searches the list that FillTables built for that
    // schema.
    view.SetSchema(TableModel().Schema);
    view.SelectTable(TableModel().Table);
    view.SelectLoadType(TableModel().LoadType());
    view.SelectUpdateKey(TableModel().UpdateKey);
}

void TDestTableController::ViewToModel() {
    TableModel().Table = TableView().Table();
    // The schema is not copied back here; it comes only from the model in ModelToView.
    TableModel().SetLoadType(TableView().LoadType());
    TableModel().UpdateKey = TableView().UpdateKey();
}

void TDestTableController::SetSource(TSourceOptions& source) {
    // The source database comes from the factory's context.
    TableView().SetSource(source, Environment().factory.Context().SourceDB());
}

void TDestTableController::ProposeTable(const std::string& name) {
    TableView().SelectTable(name);
    // The notice is raised only when a table was chosen. A missing name clears the choice without
    // one.
    if (!TableView().Table().empty()) TableView().Changed(&TableView());
}

}  // namespace tabvane
