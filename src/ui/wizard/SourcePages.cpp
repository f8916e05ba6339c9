/*
 * Builds the two single-source first pages (a table picked by schema, or an SQL query) and the
 * small builders that other wizard pages reuse: a read-only sample grid, the schema row, the
 * Select All/None row and bold section captions. Each builder parents its widgets to the given
 * page and gives each one an object name from the source_names or wizard_names constants, which is
 * how the packages find it later. A page constructor fills Content() from top to bottom, then adds
 * the button row, then sets the tab order.
 */
#include "ui/wizard/SourcePages.h"

#include "ui/SqlEditors.h"
#include "uilogic/wizard/SourceNames.h"
#include "uilogic/wizard/WizardNames.h"

#include <Qsci/qsciscintilla.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tabvane {
namespace {

const char kSampleNote[] = "Max show 10 records in this grid";

// Each call makes a new italic label in the placeholder colour, always named kLblMaxShow, so both
// pages that add it have a label of that same name.
QLabel* NewNote(QWidget& parent) {
    auto* note = new QLabel(kSampleNote, &parent);
    note->setObjectName(source_names::kLblMaxShow);
    QFont font = note->font();
    font.setItalic(true);
    note->setFont(font);
    note->setForegroundRole(QPalette::PlaceholderText);
    return note;
}

}  // namespace

// The grid starts with no rows or columns; they are filled elsewhere. The vertical header stays
// visible, so rows show their numbers.
QTableWidget* NewSampleGrid(QWidget& parent, const char* name) {
    auto* grid = new QTableWidget(&parent);
    grid->setObjectName(name);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setAlternatingRowColors(true);
    grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A table of few columns fills the grid's width instead of leaving
    // an empty area beside them.
    grid->horizontalHeader()->setStretchLastSection(true);
    // Row height is the font height plus 8 pixels, so a font 16 pixels high gives rows 24 pixels
    // high.
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 8);
    return grid;
}

// Takes row 0, columns 0 to 2, of the form, so callers put their own widgets in row 1 or from
// column 3. It returns the combo box and the check box so the caller can set the tab order.
SourceSchemaRow AddSourceSchemaRow(QWidget& page, QGridLayout& form) {
    form.setHorizontalSpacing(10);
    auto* label = new QLabel("Schema", &page);
    label->setObjectName(source_names::kLblSourceSchema);
    auto* schema = new QComboBox(&page);
    schema->setObjectName(source_names::kCbbSourceSchema);
    // Keeps the combo box about 24 characters wide even before it is filled with schemas.
    schema->setMinimumContentsLength(24);
    label->setBuddy(schema);
    auto* showViews = new QCheckBox("Show Views", &page);
    showViews->setObjectName(source_names::kChkShowViews);
    form.addWidget(label, 0, 0);
    form.addWidget(schema, 0, 1);
    form.addWidget(showViews, 0, 2);
    return {schema, showViews};
}

// The returned layout has no parent, so the caller must add it to a layout, which then owns it.
// The buttons are children of the parent widget.
QHBoxLayout* NewSelectButtons(QWidget& parent) {
    auto* row = new QHBoxLayout;
    for (const auto& [name, text] :
         {std::pair{wizard_names::kBtnSelectAll, "Select All"}, {wizard_names::kBtnSelectNone, "Select None"}}) {
        auto* button = new QPushButton(text, &parent);
        button->setObjectName(name);
        // Without this, a focused button would take the Enter key away from the page's default
        // button.
        button->setAutoDefault(false);
        row->addWidget(button);
    }
    row->addStretch(1);
    return row;
}

QLabel* NewSectionLabel(QWidget& parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, &parent);
    label->setObjectName(name);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// Row 0 comes from AddSourceSchemaRow, and the table combo box goes under the schema combo box in
// row 1.
TOpenTableDlg::TOpenTableDlg(QWidget* parent) : TWizardPage(kClassName, parent) {
    auto* form = new QGridLayout;
    const auto [schema, showViews] = AddSourceSchemaRow(*this, *form);
    auto* tableLabel = new QLabel("Table", this);
    tableLabel->setObjectName(source_names::kLblSourceTable);
    auto* table = new QComboBox(this);
    table->setObjectName(source_names::kCbbSourceTable);
    table->setMinimumContentsLength(24);
    tableLabel->setBuddy(table);
    form->addWidget(tableLabel, 1, 0);
    form->addWidget(table, 1, 1);
    // Spare width is shared equally by the combo boxes' column and the empty column 3, so the
    // combo boxes never take the whole width.
    form->setColumnStretch(1, 1);
    form->setColumnStretch(3, 1);
    Content().addLayout(form);
    Content().addSpacing(6);
    // A stretch of 1 gives the grid all of the spare height.
    Content().addWidget(NewSampleGrid(*this, source_names::kGrdData), 1);
    Content().addWidget(NewNote(*this));
    AddBackNextCancel();
    // Sets the tab order to schema, Show Views, table.
    setTabOrder(schema, showViews);
    setTabOrder(showViews, table);
}

// The editor and the grid share spare height 2 to 3, so 500 spare pixels give the editor 200 and
// the grid 300.
TOpenQueryDlg::TOpenQueryDlg(QWidget* parent) : TWizardPage(kClassName, parent) {
    Content().addWidget(NewSectionLabel(*this, source_names::kLblQuery, "Query"));
    auto* editor = new QsciScintilla(this);
    editor->setObjectName(source_names::kEdtSql);
    SetUpSqlEditor(*editor);
    editor->setMinimumHeight(130);
    Content().addWidget(editor, 2);
    auto* row = new QHBoxLayout;
    auto* showData = new QPushButton("Show Data", this);
    // The "Show Data" button is named kBtnGetFields; code that handles it looks it up by that
    // name.
    showData->setObjectName(source_names::kBtnGetFields);
    showData->setAutoDefault(false);
    row->addWidget(showData);
    row->addSpacing(10);
    row->addWidget(NewNote(*this));
    row->addStretch(1);
    Content().addLayout(row);
    Content().addWidget(NewSampleGrid(*this, source_names::kGrdData), 3);
    AddBackNextCancel();
}

}  // namespace tabvane
