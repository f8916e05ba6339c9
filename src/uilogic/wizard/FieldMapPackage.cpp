/*
 * Finds the field-map controls of a page or dialog by name and builds the table view on them.
 * BindControls must run before NewTableView, which throws while the grid is unbound. The view only
 * borrows the controls, which this package owns.
 */
#include "uilogic/wizard/FieldMapPackage.h"

#include "platform/Error.h"
#include "uilogic/wizard/ControlForm.h"
#include "uilogic/wizard/FieldMapNames.h"
#include "uilogic/wizard/FieldMapView.h"
#include "uilogic/wizard/WizardNames.h"

namespace tabvane {

TFieldMapUIPackage::TFieldMapUIPackage() = default;
TFieldMapUIPackage::~TFieldMapUIPackage() = default;

void TFieldMapUIPackage::BindControls(TControlForm& form) {
    // The map-columns box is optional; when it is empty, get() hands the view a null box, which
    // the view accepts.
    mapColumns_ = form.Check(field_map_names::kCbMapColumns, false);
    grid_ = form.FieldMapGrid(field_map_names::kGrdFields);
    selectAll_ = form.Button(wizard_names::kBtnSelectAll);
    selectNone_ = form.Button(wizard_names::kBtnSelectNone);
}

std::unique_ptr<TTableFieldMapView> TFieldMapUIPackage::NewTableView(bool supportsNullIf) {
    if (!grid_) throw Error(std::string(kClassName) + " is not bound to a page.");
    return std::make_unique<TTableFieldMapView>(*grid_, *selectAll_, *selectNone_, mapColumns_.get(), supportsNullIf,
                                                Environment().services);
}

}  // namespace tabvane
