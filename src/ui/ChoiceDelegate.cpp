/*
 * Implements the combo-box cell editor: each editor receives the current choice list when it is
 * created, is set from the cell's edit-role text, and writes its current text back to the model.
 */
#include "ui/ChoiceDelegate.h"

#include <QComboBox>

namespace tabvane {

QWidget* ChoiceDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const {
    auto* box = new QComboBox(parent);
    box->setEditable(editable_);
    box->addItems(choices_);
    return box;
}

void ChoiceDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* box = static_cast<QComboBox*>(editor);
    const QString value = index.data(Qt::EditRole).toString();
    const int found = box->findText(value);
    // A value not in the list is typed into an editable box; in a fixed box findText gives -1,
    // which clears the selection.
    if (found < 0 && editable_) {
        box->setEditText(value);
    } else {
        box->setCurrentIndex(found);
    }
}

void ChoiceDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    model->setData(index, static_cast<QComboBox*>(editor)->currentText(), Qt::EditRole);
}

}  // namespace tabvane
