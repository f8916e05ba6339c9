/*
 * Wraps the item map page's table and its Select All and Select None buttons in adapters that the
 * package keeps. BindControls must run before Grid, which otherwise throws.
 */
#include "ui/wizard/ItemMapPackage.h"

#include "platform/Error.h"
#include "ui/wizard/FormControls.h"
#include "ui/wizard/QtControls.h"
#include "ui/wizard/QtItemGrid.h"
#include "uilogic/wizard/ItemMapNames.h"
#include "uilogic/wizard/WizardNames.h"

#include <QPushButton>
#include <QTableWidget>

namespace tabvane {

TItemMapUIPackage::TItemMapUIPackage() = default;
TItemMapUIPackage::~TItemMapUIPackage() = default;

void TItemMapUIPackage::BindControls(QWidget& form) {
    grid_ = std::make_unique<QtItemGrid>(*FindControl<QTableWidget>(form, item_map_names::kGrdTables));
    selectAll_ = std::make_unique<QtButton>(*FindControl<QAbstractButton>(form, wizard_names::kBtnSelectAll));
    selectNone_ = std::make_unique<QtButton>(*FindControl<QAbstractButton>(form, wizard_names::kBtnSelectNone));
}

TItemGridControl& TItemMapUIPackage::Grid() const {
    // An unbound package has no grid to return, so it raises an error naming the class instead of
    // dereferencing a null adapter.
    if (!grid_) throw Error(std::string(kClassName) + " is not bound to a page.");
    return *grid_;
}

}  // namespace tabvane
