/*
 * Table group of a source page: the view lists the tables of its Schema, plus its views when
 * ShowViews is set, and sends a change notice through a named event when the user picks another
 * table. The controller loads schema, Show Views and table into the view with events suspended,
 * and writes the table and ShowViews back.
 */
#include "uilogic/wizard/SourceTableGroup.h"

#include "db/DBDictionary.h"
#include "session/TableSourceOptions.h"
#include "uilogic/UIServices.h"
#include "uilogic/wizard/SourceNames.h"
#include "uilogic/wizard/SourcePackages.h"

namespace tabvane {

TSourceTableView::TSourceTableView(TChoiceControl& box, TDBDictionary& dictionary, UIServices& services)
    : box_(box), dictionary_(dictionary), services_(services) {
    RegisterEvent(source_names::kCbbSourceTableOnChange, [this] { Changed(this); });
    // A user change raises the named event, and the handler registered for it sends the notice, so
    // the same notice follows whenever that event is raised by name.
    box_.OnUserChange([this] { RaiseEvent(source_names::kCbbSourceTableOnChange); });
    FillTableList();
}

void TSourceTableView::FillTableList() {
    if (Schema.empty()) {
        Schema = dictionary_.CurrentSchema.empty() ? dictionary_.GetDefaultSchema() : dictionary_.CurrentSchema;
    }
    std::vector<std::string> names = dictionary_.GetTables(Schema);
    if (ShowViews) {
        for (const std::string& view : dictionary_.GetViews(Schema)) names.push_back(view);
    }
    // The shown text is read before the items are replaced and is chosen again if the new list
    // still has it. For example, "orders" missing from the new schema leaves nothing chosen.
    const std::string shown = box_.Text();
    box_.SetItems(names);
    box_.SetIndex(PositionOf(names, shown));
}

void TSourceTableView::SetSchema(const std::string& schema) {
    // An unchanged value skips the refill and the dictionary queries it would make.
    if (schema == Schema) return;
    Schema = schema;
    FillTableList();
}

void TSourceTableView::SetShowViews(bool showViews) {
    if (showViews == ShowViews) return;
    ShowViews = showViews;
    FillTableList();
}

void TSourceTableView::SelectTable(const std::string& name) {
    const int position = PositionOf(box_.Items(), name);
    box_.SetIndex(position);
    if (!name.empty() && position < 0) services_.ShowMessage("Source DB Table: \"" + name + "\" not exists.");
}

bool TSourceTableView::Validate() {
    if (!box_.Text().empty()) return true;
    services_.ShowMessage("choice or input table name");
    box_.Focus();
    return false;
}

void TSourceTableController::CreateView() { SetView(BoundPackage<TSourceTableUIPackage>().NewView()); }

TSourceTableView& TSourceTableController::TableView() const { return static_cast<TSourceTableView&>(*View()); }

TSourceTableOptions& TSourceTableController::TableModel() const {
    return ModelAs<TSourceTableOptions>();
}

void TSourceTableController::ModelToView() {
    const SuspendedEvents quiet(View());
    TSourceTableView& view = TableView();
    // Schema and Show Views are set before the table, so SelectTable searches the final list.
    view.SetSchema(TableModel().Schema);
    view.SetShowViews(TableModel().ShowViews);
    view.SelectTable(TableModel().Table);
}

void TSourceTableController::ViewToModel() {
    TableModel().Table = TableView().Table();
    TableModel().ShowViews = TableView().ShowViews;
}

}  // namespace tabvane
