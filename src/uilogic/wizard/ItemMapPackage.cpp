/*
 * Binds the item-mapping page's grid and its Select All and Select None buttons by their control
 * names on the form.
 */
#include "uilogic/wizard/ItemMapPackage.h"

#include "platform/Error.h"
#include "uilogic/wizard/ControlForm.h"
#include "uilogic/wizard/ItemMapNames.h"
#include "uilogic/wizard/WizardNames.h"

namespace tabvane {

TItemMapUIPackage::TItemMapUIPackage() = default;
TItemMapUIPackage::~TItemMapUIPackage() = default;

void TItemMapUIPackage::BindControls(TControlForm& form) {
    grid_ = form.ItemGrid(item_map_names::kGrdTables);
    selectAll_ = form.Button(wizard_names::kBtnSelectAll);
    selectNone_ = form.Button(wizard_names::kBtnSelectNone);
}

TItemGridControl& TItemMapUIPackage::Grid() const {
    // Thrown when BindControls has not given the package a grid.
    if (!grid_) throw Error(std::string(kClassName) + " is not bound to a page.");
    return *grid_;
}

}  // namespace tabvane
