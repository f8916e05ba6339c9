/*
 * Builds the item-mapping page in code: a six-column grid whose source, destination and fields
 * columns get button, list and icon editors. The columns and select buttons the page does not use
 * are hidden.
 */
#include "ui/wizard/ItemMapDlg.h"

#include "ui/wizard/QtItemGrid.h"
#include "ui/wizard/SourcePages.h"
#include "ui/wizard/SourceSetPages.h"
#include "uilogic/wizard/ItemMapNames.h"
#include "uilogic/wizard/WizardNames.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>

namespace tabvane {

TItemMapDlg::TItemMapDlg(QWidget* parent) : TWizardPage(kClassName, parent) {
    QTableWidget* grid = NewItemListGrid(*this, item_map_names::kGrdTables,
                                         {"Include", "Source Item", "Destination Item", "Fields", "Result", "Rows"});
    grid->horizontalHeader()->setStretchLastSection(false);
    grid->verticalHeader()->show();
    grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    // The row height follows the font: its text height plus 12 pixels.
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 12);
    // Source and Destination start 240 wide and Fields 60. Column 2 then stretches to take the
    // rest, since the last section no longer stretches.
    grid->setColumnWidth(1, 240);
    grid->setColumnWidth(2, 240);
    grid->setColumnWidth(3, 60);
    grid->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    // Column indices follow the header list, from 0 for Include to 5 for Rows. Include, Result and
    // Rows stay in the grid but are hidden.
    for (int column : {0, 4, 5}) grid->setColumnHidden(column, true);
    QtItemGrid::MakeButtonColumn(*grid, 1);
    QtItemGrid::MakeListColumn(*grid, 2);
    QtItemGrid::MakeIconColumn(*grid, 3, style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    Content().addWidget(grid, 1);
    // The shared select-button row is added and its two buttons are then hidden. They remain on
    // the form under their names.
    Content().addLayout(NewSelectButtons(*this));
    Button(wizard_names::kBtnSelectAll)->hide();
    Button(wizard_names::kBtnSelectNone)->hide();
    AddBackNextCancel();
}

}  // namespace tabvane
