#pragma once

#include "uilogic/DBGridSelectOptions.h"

#include <QTableView>

#include <functional>

class QAction;
class QMenu;

namespace tabvane {

class TQueryRowsModel;
class WindowServices;

// The result grid of an SQL window: read-only rows of a query, numbered in
// the left column, whose width only grows (digits × font points + 11 for
// the highest number shown, 30 at least). A click on a column title
// selects the column, on a record's number the record, on a cell the cell,
// on the corner everything; "Copy" (popup, Ctrl+C) puts the selection on
// the clipboard as TDBGridSelectOptions writes it. The popup also has
// "Font" and "Paste", which is always disabled: the grid never changes
// data.
class TPanDBGrid : public QTableView {
    Q_OBJECT
public:
    TPanDBGrid(TQueryRowsModel& model, WindowServices& services, QWidget* parent = nullptr);

    TDBGridSelectOptions& SelectOptions() { return selectOptions_; }
    int IndicatorWidth() const { return indicatorWidth_; }
    // New rows: nothing selected, columns no wider than 200 pixels.
    void RowsChanged();
    // Puts the selection on the clipboard (every record fetched first when
    // the selection needs them), with a busy cursor.
    void CopyToClipboard();
    // "Font": the font dialog; the grid takes the font chosen.
    void ChooseFont();
    QMenu& Popup() const { return *popup_; }

    // Called with the row and column of a clicked cell.
    std::function<void(int row, int column)> onCellClicked;

private:
    void SelectColumn(int column);
    void SelectRecord(int row);
    void SelectCell(const QModelIndex& index);
    void SelectEverything();
    void GrowIndicator();

    TQueryRowsModel& model_;
    WindowServices& services_;
    TDBGridSelectOptions selectOptions_;
    int indicatorWidth_ = 30;
    QMenu* popup_;
};

}  // namespace tabvane
