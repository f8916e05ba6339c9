/*
 * Builds and drives the destination schema group. The view fills the schema box from the target
 * dictionary and lists the chosen schema's tables in the optional grid. The controller moves the
 * schema between the session's options and that view: CreateView makes the view first, ModelToView
 * chooses the session's schema with the view's events held, and ViewToModel reads back either the
 * box's choice or the remembered absent name.
 */
#include "uilogic/wizard/DestSchemaGroup.h"

#include "db/DBDictionary.h"
#include "session/TableDestOptions.h"
#include "uilogic/UIServices.h"
#include "uilogic/wizard/DestNames.h"
#include "uilogic/wizard/DestPackages.h"

namespace tabvane {

TDestSchemaView::TDestSchemaView(TLabelControl& label, TChoiceControl& box, TGridControl* tables,
                                 TDBDictionary& dictionary, UIServices& services)
    : box_(box), tables_(tables), dictionary_(dictionary), services_(services) {
    // Only the box and its label are hidden; the schema list is still loaded below, so Schema()
    // and the table list work the same way.
    if (!dictionary_.SupportsSchemas()) {
        label.SetVisible(false);
        box_.SetVisible(false);
    }
    const std::vector<std::string> schemas = dictionary_.GetSchemas();
    box_.SetItems(schemas);
    const int position = PositionOf(schemas, dictionary_.GetDefaultSchema());
    // PositionOf gives -1 for a default the list lacks, and then the first schema is chosen; for
    // example, schemas {a, b} with default c give index 0. An empty list keeps -1.
    box_.SetIndex(position < 0 && !schemas.empty() ? 0 : position);
    FillTables();
    // The table list is refilled before the change notice, so the notice follows the new schema's
    // tables.
    RegisterEvent(dest_names::kCbbDestSchemaOnChange, [this] {
        FillTables();
        Changed(this);
    });
    box_.OnUserChange([this] { RaiseEvent(dest_names::kCbbDestSchemaOnChange); });
}

void TDestSchemaView::SelectSchema(const std::string& name) {
    const std::vector<std::string> schemas = box_.Items();
    const int position = PositionOf(schemas, name);
    box_.SetIndex(position);
    // Cleared first, so a name the list holds, or an empty name, drops any earlier absent schema.
    absentSchema_.clear();
    // A missing name is kept only when it is non-empty and the list has entries. With an empty
    // list, Schema() falls back to the box's text.
    if (position < 0 && !name.empty() && !schemas.empty()) {
        absentSchema_ = name;
        services_.ShowMessage("Target DB Schema: \"" + name + "\" not exists.");
    }
    FillTables();
}

std::string TDestSchemaView::Schema() const {
    // A chosen box entry wins. With no entry chosen and an absent name kept, that name is
    // returned: session schema "x" missing from the list gives "x".
    return box_.Index() >= 0 || absentSchema_.empty() ? box_.Text() : absentSchema_;
}

void TDestSchemaView::FillTables() {
    // A page without a table list has nothing to fill.
    if (!tables_) return;
    const std::vector<std::string> names = dictionary_.GetTables(Schema());
    // The names go in rows 1 to n of column 1, so n names need n + 1 rows. Row 0 is never written
    // here.
    tables_->SetRowCount(static_cast<int>(names.size()) + 1);
    for (std::size_t i = 0; i < names.size(); ++i) tables_->SetCell(static_cast<int>(i) + 1, 1, names[i]);
}

void TDestSchemaController::CreateView() { SetView(BoundPackage<TDestSchemaUIPackage>().NewView()); }

TDestSchemaView& TDestSchemaController::SchemaView() const { return static_cast<TDestSchemaView&>(*View()); }

TDestSchemaOptions& TDestSchemaController::SchemaModel() const {
    return ModelAs<TDestSchemaOptions>();
}

void TDestSchemaController::ModelToView() {
    // Holds the view's events for this scope while the session's schema is chosen.
    const SuspendedEvents quiet(View());
    SchemaView().SelectSchema(SchemaModel().Schema);
}

void TDestSchemaController::ViewToModel() { SchemaModel().Schema = SchemaView().Schema(); }

}  // namespace tabvane
