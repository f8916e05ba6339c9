/*
 * Keeps the destination schema box in step with the target dictionary and the optional table grid,
 * and moves the chosen schema between the model and the box. The view fills and selects itself at
 * construction. The controller copies the model in with view events suspended, and reads the box
 * text back out.
 */
#include "ui/wizard/DestSchemaGroup.h"

#include "db/DBDictionary.h"
#include "session/TableDestOptions.h"
#include "ui/wizard/DestPackages.h"
#include "uilogic/wizard/DestNames.h"

namespace tabvane {

TDestSchemaView::TDestSchemaView(TLabelControl& label, TChoiceControl& box, TGridControl* tables,
                                 TDBDictionary& dictionary)
    : box_(box), tables_(tables), dictionary_(dictionary) {
    // The box is hidden, not emptied. It is still filled and selected below, so Schema() reads the
    // default even when schemas are unsupported.
    if (!dictionary_.SupportsSchemas()) {
        label.SetVisible(false);
        box_.SetVisible(false);
    }
    box_.SetItems(dictionary_.GetSchemas());
    SelectSchema(dictionary_.GetDefaultSchema());
    RegisterEvent(dest_names::kCbbDestSchemaOnChange, [this] {
        FillTables();
        Changed(this);
    });
    // A user change goes through the registered event, which refills the table list before the
    // change notice is sent.
    box_.OnUserChange([this] { RaiseEvent(dest_names::kCbbDestSchemaOnChange); });
}

void TDestSchemaView::SelectSchema(const std::string& name) {
    const std::vector<std::string> schemas = box_.Items();
    int position = PositionOf(schemas, name);
    // Example: with items {"dbo","sales"}, the name "hr" gives -1, so position 0 picks "dbo". An
    // empty name keeps -1 and chooses nothing.
    if (position < 0 && !name.empty() && !schemas.empty()) position = 0;
    box_.SetIndex(position);
    FillTables();
}

void TDestSchemaView::FillTables() {
    if (!tables_) return;
    const std::vector<std::string> names = dictionary_.GetTables(box_.Text());
    // Names go into column 1 from row 1. For three tables the grid gets four rows and fills rows 1
    // to 3. Row 0 and column 0 are not written here.
    tables_->SetRowCount(static_cast<int>(names.size()) + 1);
    for (std::size_t i = 0; i < names.size(); ++i) tables_->SetCell(static_cast<int>(i) + 1, 1, names[i]);
}

void TDestSchemaController::CreateView() { SetView(BoundPackage<TDestSchemaUIPackage>().NewView()); }

TDestSchemaView& TDestSchemaController::SchemaView() const { return static_cast<TDestSchemaView&>(*View()); }

TDestSchemaOptions& TDestSchemaController::SchemaModel() const {
    return ModelAs<TDestSchemaOptions>();
}

void TDestSchemaController::ModelToView() {
    // Events are suspended while the stored schema is selected, so copying the model in does not
    // report a change back.
    const SuspendedEvents quiet(View());
    SchemaView().SelectSchema(SchemaModel().Schema);
}

void TDestSchemaController::ViewToModel() { SchemaModel().Schema = SchemaView().Schema(); }

}  // namespace tabvane
