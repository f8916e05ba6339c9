/*
 * Schema group of a source page: the view fills the schema box from the source dictionary and
 * sends a change notice when the user chooses a schema or clicks Show Views. The controller copies
 * Schema and ShowViews from the model into the view with events suspended, and reads them back
 * without touching the events.
 */
#include "uilogic/wizard/SourceSchemaGroup.h"

#include "db/DBDictionary.h"
#include "session/TableSourceOptions.h"
#include "uilogic/UIServices.h"
#include "uilogic/wizard/SourcePackages.h"

namespace tabvane {

TSourceSchemaView::TSourceSchemaView(TLabelControl& label, TChoiceControl& box, TCheckControl& showViews,
                                     TDBDictionary& dictionary, UIServices& services)
    : label_(label), box_(box), showViews_(showViews), services_(services) {
    if (!dictionary.SupportsSchemas()) {
        label_.SetVisible(false);
        box_.SetVisible(false);
    }
    // The box is filled even when it is hidden; if the dictionary returns an empty list, Validate
    // passes with no schema chosen.
    box_.SetItems(dictionary.GetSchemas());
    SelectSchema(dictionary.CurrentSchema.empty() ? dictionary.GetDefaultSchema() : dictionary.CurrentSchema);
    // The handlers are attached only after the initial fill and selection, so setting up the view
    // cannot send a notice.
    box_.OnUserChange([this] { Changed(this); });
    showViews_.OnClick([this] { Changed(this); });
}

void TSourceSchemaView::SelectSchema(const std::string& name) {
    const int position = PositionOf(box_.Items(), name);
    box_.SetIndex(position);
    // An empty name quietly chooses none. A name absent from the list, for example "sales", gives
    // a negative position, so nothing is chosen and the message is shown.
    if (!name.empty() && position < 0) services_.ShowMessage("Source DB Schema: \"" + name + "\" not exists.");
}

bool TSourceSchemaView::Validate() {
    if (box_.Items().empty() || !box_.Text().empty()) return true;
    services_.ShowMessage("choice or input schema name");
    box_.Focus();
    return false;
}

void TSourceSchemaController::CreateView() {
    TSourceSchemaUIPackage& package = BoundPackage<TSourceSchemaUIPackage>();
    SetView(package.NewView());
}

TSourceSchemaView& TSourceSchemaController::SchemaView() const { return static_cast<TSourceSchemaView&>(*View()); }

TSourceSchemaOptions& TSourceSchemaController::SchemaModel() const {
    return ModelAs<TSourceSchemaOptions>();
}

void TSourceSchemaController::ModelToView() {
    const SuspendedEvents quiet(View());
    SchemaView().SelectSchema(SchemaModel().Schema);
    SchemaView().SetShowViews(SchemaModel().ShowViews);
}

void TSourceSchemaController::ViewToModel() {
    SchemaModel().Schema = SchemaView().Schema();
    SchemaModel().ShowViews = SchemaView().ShowViews();
}

}  // namespace tabvane
