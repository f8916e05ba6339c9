/*
 * Adapts a QTableWidget to the item-grid interface. Per-column setup (button flag, icon, list
 * drop-down) is stored on the table widget itself, as dynamic properties and column delegates, so
 * the static setup calls need no adapter. SetRowCount reads that setup to decorate each new row.
 * Cell items are made lazily by ItemAt, which decides from the column's delegate whether the cell
 * may be edited. Cell clicks and "..." button clicks go through RunCellHandler to the handlers
 * given to OnCellClick and OnCellButton.
 */
#include "ui/wizard/QtItemGrid.h"

#include "ui/ChoiceDelegate.h"
#include "ui/QtText.h"
#include "ui/SlotGuard.h"
#include "uilogic/wizard/ItemMapNames.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QToolButton>
#include <QTableWidget>

namespace tabvane {
namespace {

// One property per column: the shared prefix followed by the column number, so column 3 gets the
// prefix with "3" appended.
QByteArray ButtonProperty(int column) { return item_map_names::kItemGridButton + QByteArray::number(column); }
QByteArray IconProperty(int column) { return item_map_names::kItemGridIcon + QByteArray::number(column); }

// The drop-down of a list column; nullptr for any other column.
ChoiceDelegate* ListDelegate(const QTableWidget& table, int column) {
    // The cast gives nullptr both for a column with no delegate and for a column whose delegate is
    // of another kind, so only a ChoiceDelegate column counts as a list column.
    return dynamic_cast<ChoiceDelegate*>(table.itemDelegateForColumn(column));
}

}  // namespace

QtItemGrid::QtItemGrid(QTableWidget& table) : QtControl(table), table_(table) {
    // Receiver() is the connection's context object, so the lambda runs only while that object
    // exists.
    QObject::connect(&table_, &QTableWidget::cellClicked, &Receiver(),
                     [this](int row, int column) { RunCellHandler(clickHandler_, row, column); });
}

void QtItemGrid::MakeButtonColumn(QTableWidget& table, int column) {
    table.setProperty(ButtonProperty(column).constData(), true);
}

void QtItemGrid::MakeIconColumn(QTableWidget& table, int column, const QIcon& icon) {
    table.setProperty(IconProperty(column).constData(), icon);
}

void QtItemGrid::RunCellHandler(const CellHandler& handler, int row, int column) {
    // An empty handler makes a click a no-op; a set handler runs inside RunGuarded.
    if (!handler) return;
    const CellHandler copy = handler;  // the handler may replace itself
    RunGuarded([&] { copy(row, column); });
}

void QtItemGrid::AddCellParts(int row) {
    for (int column = 0; column < table_.columnCount(); ++column) {
        // A column never passed to MakeButtonColumn has no such property, and the resulting
        // invalid QVariant converts to false.
        if (table_.property(ButtonProperty(column).constData()).toBool()) {
            auto* cell = new QWidget;
            auto* layout = new QHBoxLayout(cell);
            layout->setContentsMargins(0, 0, 1, 0);
            // The stretch before the button pushes it to the cell's right edge.
            layout->addStretch(1);
            auto* button = new QToolButton(cell);
            // The name holds the row and column, so row 2, column 4 gives "btnCell2_4".
            button->setObjectName(QString("btnCell%1_%2").arg(row).arg(column));
            button->setText("...");
            button->setFixedWidth(24);
            layout->addWidget(button);
            QObject::connect(button, &QToolButton::clicked, &Receiver(),
                             [this, row, column] { RunCellHandler(buttonHandler_, row, column); });
            table_.setCellWidget(row, column, cell);
        }
        // The property is invalid unless MakeIconColumn was called for this column. ItemAt creates
        // the cell item if it is missing.
        const QVariant icon = table_.property(IconProperty(column).constData());
        if (icon.isValid()) ItemAt(row, column).setIcon(icon.value<QIcon>());
    }
}

void QtItemGrid::SelectRow(int row) {
    table_.selectRow(row);
    // The scroll happens only when column 0 of that row already has an item.
    if (QTableWidgetItem* item = table_.item(row, 0)) table_.scrollToItem(item);
}

void QtItemGrid::OnCellClick(CellHandler handler) { clickHandler_ = std::move(handler); }

void QtItemGrid::OnCellButton(CellHandler handler) { buttonHandler_ = std::move(handler); }

void QtItemGrid::MakeListColumn(QTableWidget& table, int column) {
    table.setItemDelegateForColumn(column, new ChoiceDelegate(false, &table));
}

int QtItemGrid::RowCount() const { return table_.rowCount(); }

void QtItemGrid::SetRowCount(int count) {
    const int before = table_.rowCount();
    // Negative counts are clamped to 0.
    table_.setRowCount(std::max(0, count));
    // Only rows past the old count get buttons and icons, so growing from 3 to 5 rows decorates
    // rows 3 and 4, and shrinking decorates none.
    for (int row = before; row < table_.rowCount(); ++row) AddCellParts(row);
}

std::string QtItemGrid::Cell(int row, int column) const {
    const QTableWidgetItem* item = table_.item(row, column);
    // A cell that never got an item reads as the empty string.
    return item ? S(item->text()) : std::string();
}

void QtItemGrid::SetCell(int row, int column, const std::string& text) { ItemAt(row, column).setText(Q(text)); }

QTableWidgetItem& QtItemGrid::ItemAt(int row, int column) {
    QTableWidgetItem* item = table_.item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        // Only a list column's cells are edited, through their drop-down.
        if (!IsListColumn(column)) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        // setItem hands ownership of the new item to the table.
        table_.setItem(row, column, item);
    }
    return *item;
}

void QtItemGrid::SetCellColour(int row, int column, TColour colour) {
    // TColour is taken as a QRgb value.
    ItemAt(row, column).setForeground(QColor::fromRgb(colour));
}

bool QtItemGrid::Checked(int row, int column) const {
    const QTableWidgetItem* item = table_.item(row, column);
    // A missing item reads as unchecked.
    return item && item->checkState() == Qt::Checked;
}

void QtItemGrid::SetChecked(int row, int column, bool checked) {
    QTableWidgetItem& item = ItemAt(row, column);
    // A check cell is made user-checkable but never text-editable, even in a list column.
    item.setFlags((item.flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
    item.setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

bool QtItemGrid::IsListColumn(int column) const { return ListDelegate(table_, column) != nullptr; }

std::vector<std::string> QtItemGrid::ListItems(int column) const {
    std::vector<std::string> items;
    // A column that is not a list column gives an empty vector.
    if (const ChoiceDelegate* list = ListDelegate(table_, column)) {
        for (const QString& item : list->Choices()) items.push_back(S(item));
    }
    return items;
}

void QtItemGrid::SetListItems(int column, const std::vector<std::string>& items) {
    ChoiceDelegate* list = ListDelegate(table_, column);
    // A column that is not a list column is left as it is, and the items are dropped.
    if (!list) return;
    QStringList choices;
    for (const std::string& item : items) choices << Q(item);
    list->SetChoices(choices);
}

}  // namespace tabvane
