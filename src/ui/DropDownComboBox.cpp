/*
 * An editable box, where NoInsert keeps typed text out of the list; its handler runs through
 * RunGuarded just before the base class opens the list.
 */
#include "ui/DropDownComboBox.h"

#include "ui/SlotGuard.h"

namespace tabvane {

DropDownComboBox::DropDownComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
}

void DropDownComboBox::showPopup() {
    if (beforePopup_) RunGuarded(beforePopup_);
    QComboBox::showPopup();
}

}  // namespace tabvane
