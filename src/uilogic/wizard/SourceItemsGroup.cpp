/*
 * The tickable table list of a source set page and its controller. The view fills the grid from
 * names, ticks rows by name, reads back the ticked names and answers the select-all and
 * select-none buttons. The controller moves the ticked names between the view and the model's
 * Items in both directions, with view events held back while it ticks. Validate refuses an empty
 * choice.
 */
#include "uilogic/wizard/SourceItemsGroup.h"

#include "session/SchemaChoiceOptions.h"
#include "uilogic/UIServices.h"
#include "uilogic/wizard/SourceSetPackages.h"

#include <algorithm>

namespace tabvane {

TSourceItemsView::TSourceItemsView(TItemGridControl& grid, TButtonControl& selectAll, TButtonControl& selectNone,
                                   UIServices& services)
    : grid_(grid), services_(services) {
    // The handlers capture this, so the buttons must not outlive the view.
    selectAll.OnClick([this] { SelectAll(); });
    selectNone.OnClick([this] { SelectNone(); });
}

void TSourceItemsView::ListTables(const std::vector<std::string>& names) {
    grid_.ListTickedNames(kIncludeColumn, kTableColumn, names);
}

void TSourceItemsView::TickOnly(const std::vector<std::string>& names) {
    // A row is ticked only when its table name is in names, and every other row is unticked; names
    // with no row are ignored.
    for (int row = 0; row < grid_.RowCount(); ++row) {
        const std::string name = grid_.Cell(row, kTableColumn);
        grid_.SetChecked(row, kIncludeColumn, std::find(names.begin(), names.end(), name) != names.end());
    }
}

std::vector<std::string> TSourceItemsView::TickedNames() const {
    // The names come in the grid's row order, not the order in which they were ticked.
    std::vector<std::string> names;
    for (int row = 0; row < grid_.RowCount(); ++row) {
        if (grid_.Checked(row, kIncludeColumn)) names.push_back(grid_.Cell(row, kTableColumn));
    }
    return names;
}

void TSourceItemsView::TickEvery(bool ticked) {
    for (int row = 0; row < grid_.RowCount(); ++row) grid_.SetChecked(row, kIncludeColumn, ticked);
}

bool TSourceItemsView::Validate() {
    // At least one ticked row is needed; otherwise the user is told and the grid takes focus.
    if (!TickedNames().empty()) return true;
    services_.ShowMessage("Please select items.");
    grid_.Focus();
    return false;
}

void TSourceItemsController::CreateView() { SetView(BoundPackage<TSourceItemsUIPackage>().NewView()); }

TSourceItemsView& TSourceItemsController::ItemsView() const { return static_cast<TSourceItemsView&>(*View()); }

TSourceItemsOptions& TSourceItemsController::ItemsModel() const {
    return ModelAs<TSourceItemsOptions>();
}

void TSourceItemsController::ModelToView() {
    // Events stay suspended while the guard lives, so ticking from the model raises no change
    // notices back into it.
    const SuspendedEvents quiet(View());
    ItemsView().TickOnly(ItemsModel().Items);
}

// Items is replaced outright by the ticked names in grid order, and unticked names are dropped.
void TSourceItemsController::ViewToModel() { ItemsModel().Items = ItemsView().TickedNames(); }

}  // namespace tabvane
