#pragma once

#include <QStringList>
#include <QStyledItemDelegate>

namespace tabvane {

// A combo box as a cell's editor, offering the choices given. A fixed box
// shows no choice for a value that is not among them (and writes back
// nothing unless the user picks one); an editable box lets the user type a
// value of his own and shows such a value as typed.
class ChoiceDelegate : public QStyledItemDelegate {
public:
    ChoiceDelegate(bool editable, QObject* parent) : QStyledItemDelegate(parent), editable_(editable) {}

    const QStringList& Choices() const { return choices_; }
    void SetChoices(const QStringList& choices) { choices_ = choices; }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    bool editable_;
    QStringList choices_;
};

}  // namespace tabvane
