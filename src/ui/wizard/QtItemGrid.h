#pragma once

#include "ui/wizard/QtControls.h"
#include "uilogic/wizard/ItemGridControl.h"

class QTableWidget;
class QTableWidgetItem;
class QIcon;

namespace tabvane {

// A table widget as an item grid. The list of a list column is kept on
// the widget itself (so that every adapter of one widget sees the same
// list), and a list column edits its cells with a drop-down of that list.
// Rows added through SetRowCount get a "..." button in each button column
// and the icon of each icon column.
class QtItemGrid : public QtControl, public TItemGridControl {
public:
    explicit QtItemGrid(QTableWidget& table);

    // Makes the column a list column, edited through a drop-down list.
    static void MakeListColumn(QTableWidget& table, int column);
    // Every row's cell of the column gets a "..." button at its right.
    static void MakeButtonColumn(QTableWidget& table, int column);
    // Every row's cell of the column shows the icon.
    static void MakeIconColumn(QTableWidget& table, int column, const QIcon& icon);

    int RowCount() const override;
    void SetRowCount(int count) override;
    std::string Cell(int row, int column) const override;
    void SetCell(int row, int column, const std::string& text) override;
    void SetCellColour(int row, int column, TColour colour) override;
    bool Checked(int row, int column) const override;
    void SetChecked(int row, int column, bool checked) override;
    bool IsListColumn(int column) const override;
    std::vector<std::string> ListItems(int column) const override;
    void SetListItems(int column, const std::vector<std::string>& items) override;
    void SelectRow(int row) override;
    void OnCellClick(CellHandler handler) override;
    void OnCellButton(CellHandler handler) override;

private:
    void AddCellParts(int row);
    void RunCellHandler(const CellHandler& handler, int row, int column);

    QTableWidgetItem& ItemAt(int row, int column);

    QTableWidget& table_;
    CellHandler clickHandler_;
    CellHandler buttonHandler_;
};

}  // namespace tabvane
