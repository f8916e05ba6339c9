/*
 * Builds the destination-table page in code: schema and table boxes, tool buttons, load type, a
 * hidden update key, and the column-mapping grid. Each control gets its object name from the
 * shared name tables. NewFieldMapGrid also sets up a mapping grid on its own for other pages. A
 * grid layout holds the upper fields, and the page's content layout stacks them above the grid.
 */
#include "ui/wizard/SetTableDlg.h"

#include "ui/wizard/SourcePages.h"
#include "uilogic/wizard/DestNames.h"
#include "uilogic/wizard/FieldMapNames.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>

namespace tabvane {
namespace {

QToolButton* NewToolButton(QWidget& parent, const char* name, const char* hint, QStyle::StandardPixmap icon) {
    auto* button = new QToolButton(&parent);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setIcon(parent.style()->standardIcon(icon));
    // With autoRaise off the button keeps its frame.
    button->setAutoRaise(false);
    return button;
}

QComboBox* NewBox(QWidget& parent, const char* name, QLabel* label) {
    auto* box = new QComboBox(&parent);
    box->setObjectName(name);
    // The box is sized to fit at least 20 characters.
    box->setMinimumContentsLength(20);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The buddy links the label to the box it names.
    label->setBuddy(box);
    return box;
}

QLabel* NewLabel(QWidget& parent, const char* name, const char* text) {
    auto* label = new QLabel(text, &parent);
    label->setObjectName(name);
    return label;
}

}  // namespace

QTableWidget* NewFieldMapGrid(QWidget& parent, const std::vector<const char*>& captions) {
    // The grid starts with no rows and one column per caption.
    auto* grid = new QTableWidget(0, static_cast<int>(captions.size()), &parent);
    grid->setObjectName(field_map_names::kGrdFields);
    QStringList labels;
    for (const char* caption : captions) labels << caption;
    grid->setHorizontalHeaderLabels(labels);
    grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The last column shown (the format, or the field when the format
    // column is hidden) takes the rest of the grid's width.
    grid->horizontalHeader()->setStretchLastSection(true);
    // The row height is the font height plus 10 pixels, so a 16-pixel font gives 26-pixel rows.
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 10);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // AnyKeyPressed lets typing in a selected cell start editing it.
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                          QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    const int widths[] = {58, 170, 170, 170, 90};
    // The loop is bounded by both the column count and the five widths. Fewer captions use only
    // the first widths, and columns past the fifth keep the default width.
    for (int column = 0; column < grid->columnCount() && column < 5; ++column) {
        grid->setColumnWidth(column, widths[column]);
    }
    return grid;
}

TSetTableDlg::TSetTableDlg(QWidget* parent) : TWizardPage(kClassName, parent) {
    auto* form = new QGridLayout;
    form->setHorizontalSpacing(10);
    QLabel* schemaLabel = NewLabel(*this, dest_names::kLblDestSchema, "Schema");
    QComboBox* schema = NewBox(*this, dest_names::kCbbDestSchema, schemaLabel);
    QLabel* tableLabel = NewLabel(*this, dest_names::kLblDestTable, "Table");
    QComboBox* table = NewBox(*this, dest_names::kCbbDestTable, tableLabel);
    QToolButton* newTable =
        NewToolButton(*this, dest_names::kBtnNewTable, "Create New Table", QStyle::SP_FileDialogNewFolder);
    QToolButton* refresh =
        NewToolButton(*this, dest_names::kBtnRefreshTables, "Refresh Tables", QStyle::SP_BrowserReload);
    QLabel* loadTypeLabel = NewLabel(*this, dest_names::kLblLoadType, "Load Type ");
    QComboBox* loadType = NewBox(*this, dest_names::kCbbLoadType, loadTypeLabel);
    loadType->addItems({"Append", "Replace", "Update", "Upsert"});
    // Index 0 is "Append".
    loadType->setCurrentIndex(0);
    QLabel* keyLabel = NewLabel(*this, dest_names::kLblUpdateKey, "Update Key");
    QComboBox* key = NewBox(*this, dest_names::kCbbUpdateKey, keyLabel);
    // The update key's label and box start hidden.
    keyLabel->hide();
    key->hide();

    auto* tableRow = new QHBoxLayout;
    tableRow->setSpacing(4);
    // The stretch factor 1 gives the table box the row's spare width, leaving the buttons at their
    // own size.
    tableRow->addWidget(table, 1);
    tableRow->addWidget(newTable);
    tableRow->addWidget(refresh);
    form->addWidget(schemaLabel, 0, 0);
    form->addWidget(schema, 0, 1);
    form->addWidget(tableLabel, 1, 0);
    form->addLayout(tableRow, 1, 1);
    form->addWidget(loadTypeLabel, 2, 0);
    form->addWidget(loadType, 2, 1);
    // The update key sits in columns 2 and 3 of the load-type row.
    form->addWidget(keyLabel, 2, 2);
    form->addWidget(key, 2, 3);
    form->setColumnMinimumWidth(2, 70);
    // Column 4 is empty; its stretch takes the extra width so columns 0 to 3 keep their natural
    // sizes.
    form->setColumnStretch(4, 1);
    Content().addLayout(form);
    Content().addSpacing(6);
    Content().addWidget(NewSectionLabel(*this, dest_names::kLblColumnsMap, "Columns Map"));
    QTableWidget* grid =
        NewFieldMapGrid(*this, {"Include", "File Column", "Table Field", "Date/Number Format", "NULLIF"});
    // Stretch 1 gives the grid the page's spare height.
    Content().addWidget(grid, 1);
    Content().addLayout(NewSelectButtons(*this));
    AddBackNextCancel();
    // Tab order runs through the upper controls into the grid.
    setTabOrder(schema, table);
    setTabOrder(table, newTable);
    setTabOrder(newTable, refresh);
    setTabOrder(refresh, loadType);
    setTabOrder(loadType, key);
    setTabOrder(key, grid);
}

}  // namespace tabvane
