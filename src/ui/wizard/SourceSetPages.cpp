/*
 * Builds the first page of the set wizards: the schema row over a read-only list of tables with
 * Include and Table columns, and Select All/None under it. NewItemListGrid makes such list grids,
 * with one column per caption and single-row selection.
 */
#include "ui/wizard/SourceSetPages.h"

#include "ui/wizard/SourcePages.h"
#include "uilogic/wizard/WizardNames.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace tabvane {

QTableWidget* NewItemListGrid(QWidget& parent, const char* name, const std::vector<const char*>& captions) {
    // The column count comes from the captions, so an empty list gives a grid with no columns. The
    // grid starts with no rows.
    auto* grid = new QTableWidget(0, static_cast<int>(captions.size()), &parent);
    grid->setObjectName(name);
    QStringList labels;
    for (const char* caption : captions) labels << caption;
    grid->setHorizontalHeaderLabels(labels);
    grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 8);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Single selection together with SelectRows means only one whole row can be selected at a
    // time.
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setAlternatingRowColors(true);
    return grid;
}

TSelectSourceDBSchemaDlg::TSelectSourceDBSchemaDlg(QWidget* parent)
    : TWizardPage(kClassName, parent) {
    auto* form = new QGridLayout;
    const auto [schema, showViews] = AddSourceSchemaRow(*this, *form);
    // Column 1 has no stretch here, so column 3, which is empty, takes the spare width.
    form->setColumnStretch(3, 1);
    Content().addLayout(form);
    Content().addSpacing(6);
    QTableWidget* tables = NewItemListGrid(*this, wizard_names::kGrdTableList, {"Include", "Table"});
    // The Include column is kept narrow, and the Table column, the last one, stretches to fill the
    // rest.
    tables->setColumnWidth(0, 64);
    Content().addWidget(tables, 1);
    Content().addLayout(NewSelectButtons(*this));
    AddBackNextCancel();
    // AddBackNextCancel always creates Back, so this page hides it afterwards, finding it by its
    // object name.
    Button(wizard_names::kBtnBack)->hide();
    setTabOrder(schema, showViews);
    setTabOrder(showViews, tables);
}

}  // namespace tabvane
