/*
 * Binds the field-map grid, its two select buttons and an optional map-columns check box, then
 * builds the table field-map view on them. BindControls must come first; otherwise NewTableView
 * raises an error naming the class.
 */
#include "ui/wizard/FieldMapPackage.h"

#include "platform/Error.h"
#include "ui/wizard/FormControls.h"
#include "ui/wizard/QtFieldMapGrid.h"
#include "uilogic/wizard/FieldMapNames.h"
#include "uilogic/wizard/FieldMapView.h"
#include "uilogic/wizard/WizardNames.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTableWidget>

namespace tabvane {

TFieldMapUIPackage::TFieldMapUIPackage() = default;
TFieldMapUIPackage::~TFieldMapUIPackage() = default;

void TFieldMapUIPackage::BindControls(QWidget& form) {
    // Optional. On pages without cbMapColumns, the view receives null.
    if (auto* box = FindControl<QCheckBox>(form, field_map_names::kCbMapColumns, false)) {
        mapColumns_ = std::make_unique<QtCheck>(*box);
    }
    grid_ = std::make_unique<QtFieldMapGrid>(*FindControl<QTableWidget>(form, field_map_names::kGrdFields));
    selectAll_ = std::make_unique<QtButton>(*FindControl<QAbstractButton>(form, wizard_names::kBtnSelectAll));
    selectNone_ = std::make_unique<QtButton>(*FindControl<QAbstractButton>(form, wizard_names::kBtnSelectNone));
}

std::unique_ptr<TTableFieldMapView> TFieldMapUIPackage::NewTableView(bool supportsNullIf) {
    // The grid and both buttons are required together, so a set grid_ shows the package was bound.
    if (!grid_) throw Error(std::string(kClassName) + " is not bound to a page.");
    // supportsNullIf is passed to the view unchanged, along with the services of the environment.
    return std::make_unique<TTableFieldMapView>(*grid_, *selectAll_, *selectNone_, mapColumns_.get(), supportsNullIf,
                                                Environment().services);
}

}  // namespace tabvane
