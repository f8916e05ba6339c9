/*
 * Sets up the read-only result grid over a TQueryRowsModel and keeps a TDBGridSelectOptions in
 * step with the user's clicks, so Copy writes exactly the chosen column, record, cell or whole
 * result. Each header, cell or corner click updates selectOptions_ first and the view's own
 * selection second. The row-number column is widened by GrowIndicator when rows arrive or the font
 * changes, and it is never narrowed. The font dialog goes through WindowServices, and every slot
 * is wrapped in Guarded.
 */
#include "ui/PanDBGrid.h"

#include "ui/BusyCursor.h"
#include "ui/QtText.h"
#include "ui/QueryRowsModel.h"
#include "ui/SlotGuard.h"
#include "ui/WindowServices.h"

#include <QAbstractButton>
#include <QAction>
#include <QClipboard>
#include <QFontDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenu>

namespace tabvane {
namespace {

// The width cap in pixels that RowsChanged applies after columns are fitted to their contents.
const int kWidestColumn = 200;

}  // namespace

TPanDBGrid::TPanDBGrid(TQueryRowsModel& model, WindowServices& services, QWidget* parent)
    : QTableView(parent), model_(model), services_(services) {
    setObjectName("grdResult");
    setModel(&model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setAlternatingRowColors(true);
    // Row height follows the font: a 15-pixel line height gives 21-pixel rows. ChooseFont repeats
    // this for a new font.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Starts at the 30-pixel minimum held in indicatorWidth_.
    verticalHeader()->setMinimumWidth(indicatorWidth_);
    horizontalHeader()->setSectionsClickable(true);
    verticalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(true);
    setCornerButtonEnabled(true);

    popup_ = new QMenu(this);
    QAction* font = popup_->addAction("Font");
    font->setObjectName("actFont");
    QAction* copy = popup_->addAction("Copy");
    copy->setObjectName("actCopy");
    copy->setToolTip("Copy From Grid");
    copy->setStatusTip("Copy From Grid");
    copy->setShortcut(QKeySequence::Copy);
    // With the widget context, Ctrl+C copies only while the grid itself has focus, not anywhere in
    // the window.
    copy->setShortcutContext(Qt::WidgetShortcut);
    // Adding the action to the grid makes its shortcut work while the popup is closed.
    addAction(copy);
    QAction* paste = popup_->addAction("Paste");
    paste->setObjectName("actPaste");
    paste->setToolTip("Paste To Grid");
    paste->setStatusTip("Paste To Grid");
    // Paste gets no handler and stays disabled.
    paste->setEnabled(false);
    setContextMenuPolicy(Qt::CustomContextMenu);
    // The request position is in viewport coordinates, so it is mapped to the screen before the
    // popup opens.
    connect(this, &QWidget::customContextMenuRequested, this,
            Guarded([this](const QPoint& at) { popup_->exec(viewport()->mapToGlobal(at)); }));
    connect(font, &QAction::triggered, this, Guarded([this] { ChooseFont(); }));
    connect(copy, &QAction::triggered, this, Guarded([this] { CopyToClipboard(); }));

    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, Guarded([this](int column) { SelectColumn(column); }));
    connect(verticalHeader(), &QHeaderView::sectionClicked, this, Guarded([this](int row) { SelectRecord(row); }));
    // The cell selection is recorded before onCellClicked runs, so a callback already sees the new
    // selection options.
    connect(this, &QAbstractItemView::clicked, this, Guarded([this](const QModelIndex& index) {
                SelectCell(index);
                if (onCellClicked) onCellClicked(index.row(), index.column());
            }));
    // The view's corner button is looked up as its first QAbstractButton child; if none is found,
    // no select-all is connected.
    if (auto* corner = findChild<QAbstractButton*>()) {
        connect(corner, &QAbstractButton::clicked, this, Guarded([this] { SelectEverything(); }));
    }
    // Both signals grow the row-number column: fetchMore sends rowsInserted, and Attach and Detach
    // send modelReset.
    connect(&model_, &QAbstractItemModel::rowsInserted, this, Guarded([this] { GrowIndicator(); }));
    connect(&model_, &QAbstractItemModel::modelReset, this, Guarded([this] { GrowIndicator(); }));
}

void TPanDBGrid::RowsChanged() {
    // Old selection options refer to the previous rows, so they are cleared together with the
    // view's selection.
    selectOptions_.Clear();
    clearSelection();
    resizeColumnsToContents();
    // Columns narrower than the cap keep their fitted width; wider ones are cut to 200 pixels.
    for (int column = 0; column < model_.columnCount(); ++column) {
        if (columnWidth(column) > kWidestColumn) setColumnWidth(column, kWidestColumn);
    }
    GrowIndicator();
}

void TPanDBGrid::GrowIndicator() {
    // A font set in pixels reports a point size of -1, so the point size is then taken from
    // QFontInfo.
    const int pointSize = font().pointSize() > 0 ? font().pointSize() : QFontInfo(font()).pointSize();
    const int needed = IndicatorWidthFor(model_.rowCount(), pointSize);
    // The column only grows, so the width does not jump back and forth while rows are fetched.
    if (needed <= indicatorWidth_) return;
    indicatorWidth_ = needed;
    verticalHeader()->setMinimumWidth(indicatorWidth_);
}

void TPanDBGrid::SelectColumn(int column) {
    selectOptions_.SelectColumn(column);
    selectColumn(column);
}

void TPanDBGrid::SelectRecord(int row) {
    // The selection options receive the number shown in the row header, which the model numbers
    // from 1 (section + 1), while the view counts rows from 0.
    selectOptions_.SelectRow(row + 1);
    selectRow(row);
}

void TPanDBGrid::SelectCell(const QModelIndex& index) {
    if (!index.isValid()) return;
    // The arguments are column first, then row. A click outside any cell leaves the options
    // unchanged.
    selectOptions_.SelectCell(index.column(), index.row());
}

void TPanDBGrid::SelectEverything() {
    selectOptions_.SelectAll();
    selectAll();
}

void TPanDBGrid::CopyToClipboard() {
    const BusyCursor busy;
    // Fetches every remaining record first when the selection covers rows that may not be read
    // yet, such as a whole column or everything.
    if (selectOptions_.NeedsAllRows()) model_.FetchAll();
    // -1 means no current cell.
    const int current = currentIndex().isValid() ? currentIndex().row() : -1;
    const std::optional<std::string> text = selectOptions_.ClipboardText(model_, current);
    // With no text, the clipboard keeps whatever it held before.
    if (text) QGuiApplication::clipboard()->setText(Q(*text));
}

void TPanDBGrid::ChooseFont() {
    QFontDialog dialog(font(), this);
    dialog.setObjectName("dlgFont");
    // Shown through WindowServices so a busy cursor becomes an arrow for the dialog; a cancel
    // leaves the font unchanged.
    if (services_.ShowModal(dialog) != QDialog::Accepted) return;
    setFont(dialog.selectedFont());
    // The row height is recomputed from the chosen font, because setDefaultSectionSize does not
    // follow font changes by itself.
    verticalHeader()->setDefaultSectionSize(QFontMetrics(dialog.selectedFont()).height() + 6);
    GrowIndicator();
}

}  // namespace tabvane
