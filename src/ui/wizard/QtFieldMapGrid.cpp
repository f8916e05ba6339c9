/*
 * Adapts the field-mapping table to TFieldMapGrid. Each destination cell keeps the chosen field's
 * index in a custom role and shows that field's name, so replacing the destination list through
 * SetDestList re-derives the texts. Two delegates owned by the grid edit the destination and
 * format columns with drop-downs. A user's destination choice goes through DestChosenByUser, which
 * stores it and then runs the registered handler.
 */
#include "ui/wizard/QtFieldMapGrid.h"

#include "ui/QtText.h"
#include "ui/SlotGuard.h"
#include "uilogic/wizard/FieldMapNames.h"

#include <QComboBox>
#include <QStyledItemDelegate>
#include <QTableWidget>

namespace tabvane {
namespace {

// Item role holding a destination cell's index into destList_, or -1 for no field.
constexpr int kDestIndexRole = Qt::UserRole + 1;

// Edits a destination field cell in a drop-down of the grid's field list
// (the first entry "" for no field).
class DestFieldDelegate : public QStyledItemDelegate {
public:
    explicit DestFieldDelegate(QtFieldMapGrid& grid) : grid_(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* box = new QComboBox(parent);
        box->setObjectName(field_map_names::kCbbFieldEditor);
        box->addItem(QString());
        // Entry 0 is blank, so the combo index and the destination index differ by one: index -1
        // shows as entry 0 and index 2 as entry 3.
        for (const std::string& field : grid_.DestList()) box->addItem(Q(field));
        return box;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        static_cast<QComboBox*>(editor)->setCurrentIndex(grid_.DestIndex(index.row()) + 1);
    }
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
        const int chosen = static_cast<QComboBox*>(editor)->currentIndex() - 1;
        // Reopening the editor and leaving the choice unchanged runs no handler.
        if (chosen == grid_.DestIndex(index.row())) return;
        // The model is not written here; DestChosenByUser sets the index and the text itself.
        grid_.DestChosenByUser(index.row(), chosen);
    }

private:
    QtFieldMapGrid& grid_;
};

// Edits a format cell in an editable drop-down of the format names.
class FormatDelegate : public QStyledItemDelegate {
public:
    explicit FormatDelegate(QtFieldMapGrid& grid) : grid_(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* box = new QComboBox(parent);
        box->setObjectName(field_map_names::kCbbFormatEditor);
        box->setEditable(true);
        for (const std::string& format : grid_.Formats()) box->addItem(Q(format));
        return box;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        static_cast<QComboBox*>(editor)->setEditText(index.data().toString());
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        // The typed or chosen format is stored trimmed, so " dd/mm/yyyy " is kept without its
        // spaces.
        model->setData(index, static_cast<QComboBox*>(editor)->currentText().trimmed());
    }

private:
    QtFieldMapGrid& grid_;
};

QTableWidgetItem* NewCell(int column) {
    auto* item = new QTableWidgetItem;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Include is a checkbox cell, the source column is read-only, and every other column is
    // editable.
    if (column == TFieldMapGrid::kInclude) {
        flags |= Qt::ItemIsUserCheckable;
        item->setCheckState(Qt::Unchecked);
    } else if (column != TFieldMapGrid::kSourceColumn) {
        flags |= Qt::ItemIsEditable;
    }
    // New destination cells start with no field chosen.
    if (column == TFieldMapGrid::kDestField) item->setData(kDestIndexRole, -1);
    item->setFlags(flags);
    return item;
}

}  // namespace

QtFieldMapGrid::QtFieldMapGrid(QTableWidget& table)
    : QtControl(table),
      table_(table),
      destDelegate_(std::make_unique<DestFieldDelegate>(*this)),
      formatDelegate_(std::make_unique<FormatDelegate>(*this)) {
    // The table does not take ownership of its delegates, so the grid keeps them in unique_ptrs
    // for its own lifetime.
    table_.setItemDelegateForColumn(kDestField, destDelegate_.get());
    table_.setItemDelegateForColumn(kFormat, formatDelegate_.get());
}

QtFieldMapGrid::~QtFieldMapGrid() {
    // Detaching the delegates first keeps the table from using them after the members holding them
    // are destroyed.
    table_.setItemDelegateForColumn(kDestField, nullptr);
    table_.setItemDelegateForColumn(kFormat, nullptr);
}

int QtFieldMapGrid::RowCount() const { return table_.rowCount(); }

void QtFieldMapGrid::SetRowCount(int count) {
    const int before = table_.rowCount();
    table_.setRowCount(count);
    // Only rows added by growth get fresh cells; existing rows keep their values, and rows removed
    // by shrinking take their items with them.
    for (int row = before; row < count; ++row) {
        for (int column = 0; column < table_.columnCount(); ++column) table_.setItem(row, column, NewCell(column));
    }
}

bool QtFieldMapGrid::Include(int row) const {
    const QTableWidgetItem* item = table_.item(row, kInclude);
    return item && item->checkState() == Qt::Checked;
}

void QtFieldMapGrid::SetInclude(int row, bool include) {
    if (QTableWidgetItem* item = table_.item(row, kInclude)) item->setCheckState(include ? Qt::Checked : Qt::Unchecked);
}

std::string QtFieldMapGrid::Text(int row, int column) const {
    const QTableWidgetItem* item = table_.item(row, column);
    return item ? S(item->text()) : std::string();
}

void QtFieldMapGrid::SetText(int row, int column, const std::string& text) {
    if (QTableWidgetItem* item = table_.item(row, column)) item->setText(Q(text));
}

void QtFieldMapGrid::SetDestList(const std::vector<std::string>& fields) {
    destList_ = fields;
    for (int row = 0; row < table_.rowCount(); ++row) {
        // An index past the new list's end is reset to no field. With 5 old fields and 3 new ones,
        // index 4 becomes -1, while index 1 now names the new list's second field.
        if (DestIndex(row) >= static_cast<int>(destList_.size())) SetDestIndex(row, -1);
        ShowDest(row);
    }
}

int QtFieldMapGrid::DestIndex(int row) const {
    const QTableWidgetItem* item = table_.item(row, kDestField);
    return item ? item->data(kDestIndexRole).toInt() : -1;
}

void QtFieldMapGrid::SetDestIndex(int row, int index) {
    QTableWidgetItem* item = table_.item(row, kDestField);
    if (!item) return;
    // Out-of-range indexes, negative or too large, are stored as -1, so the role never points
    // outside destList_.
    item->setData(kDestIndexRole, index >= 0 && index < static_cast<int>(destList_.size()) ? index : -1);
    ShowDest(row);
}

void QtFieldMapGrid::ShowDest(int row) {
    QTableWidgetItem* item = table_.item(row, kDestField);
    if (!item) return;
    const int index = item->data(kDestIndexRole).toInt();
    item->setText(index >= 0 ? Q(destList_[static_cast<std::size_t>(index)]) : QString());
}

void QtFieldMapGrid::DestChosenByUser(int row, int index) {
    SetDestIndex(row, index);
    // A copy, so the handler can replace destChosen_ while it runs; the handler receives the row,
    // not the index.
    const std::function<void(int)> handler = destChosen_;
    if (handler) RunGuarded([&] { handler(row); });
}

void QtFieldMapGrid::SetFormatList(const std::vector<std::string>& formats) { formats_ = formats; }

int QtFieldMapGrid::ColumnWidth(int column) const { return table_.columnWidth(column); }

void QtFieldMapGrid::SetColumnWidth(int column, int width) { table_.setColumnWidth(column, width); }

bool QtFieldMapGrid::ColumnVisible(int column) const { return !table_.isColumnHidden(column); }

void QtFieldMapGrid::SetColumnVisible(int column, bool visible) { table_.setColumnHidden(column, !visible); }

int QtFieldMapGrid::SelectedRow() const {
    const QList<QTableWidgetSelectionRange> ranges = table_.selectedRanges();
    // The top row of the first selected range, or -1 when nothing is selected.
    return ranges.isEmpty() ? -1 : ranges.front().topRow();
}

void QtFieldMapGrid::SelectRow(int row) {
    if (row < 0 || row >= table_.rowCount()) return;
    // The current cell is set as well, so keyboard navigation continues from the selected row.
    table_.setCurrentCell(row, kSourceColumn);
    table_.selectRow(row);
}

}  // namespace tabvane
