/*
 * Implements a dialog that designs a table's columns and indexes and creates the table through a
 * TTableCreator. design_ holds the design: FillColumns and FillIndexes rebuild the grids from it,
 * and the cellChanged handlers copy edits back, with filling_ keeping the rebuilds from echoing
 * back. The creator is lent for a single showing through EditTableInfo or EditFields, which set
 * it, list the schemas, load the design and show the dialog. OK validates the design, has the
 * creator run the statements and reports the outcome in TSqlMessageForm. View SQL builds the same
 * definition to preview the statements.
 */
#include "ui/ChoiceDelegate.h"
#include "ui/CreateTableDlg.h"

#include "db/DBDictionary.h"
#include "platform/Error.h"
#include "schema/TableCreator.h"
#include "ui/QtText.h"
#include "ui/SlotGuard.h"
#include "ui/SqlEditors.h"
#include "ui/WindowServices.h"

#include <Qsci/qsciscintilla.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace tabvane {
namespace {

// The fixed index-kind editor offers only these two values.
const QStringList kIndexKinds = {"UNIQUE", "NON_UNIQUE"};

QTableWidgetItem* TextItem(const std::string& text) { return new QTableWidgetItem(Q(text)); }

QTableWidgetItem* CheckItem(bool checked) {
    auto* item = new QTableWidgetItem;
    // ItemIsEditable is left out, so the cell can only be toggled; CellChecked reads its state
    // back.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    return item;
}

std::string CellText(const QTableWidget& grid, int row, int column) {
    const QTableWidgetItem* item = grid.item(row, column);
    // A cell with no item reads as empty text, so the handlers can read any cell.
    return item ? S(item->text()) : std::string();
}

bool CellChecked(const QTableWidget& grid, int row, int column) {
    const QTableWidgetItem* item = grid.item(row, column);
    return item && item->checkState() == Qt::Checked;
}

QTableWidget* NewGrid(QWidget* parent, const char* name, const QStringList& titles) {
    // The column count comes from the titles; the dialog later addresses these columns by casting
    // ColumnField and IndexField values to int, so the title order must follow those values.
    auto* grid = new QTableWidget(0, static_cast<int>(titles.size()), parent);
    grid->setObjectName(name);
    grid->setHorizontalHeaderLabels(titles);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Rows are 10 pixels taller than the font so that the check boxes and combo editors fit.
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 10);
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

QToolButton* RowButton(QWidget* parent, const char* name, const char* hint, QStyle::StandardPixmap icon) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setAutoRaise(true);
    return button;
}

// A page of a grid with its insert and delete buttons on the right.
QWidget* GridPage(QWidget* parent, QTableWidget* grid, QToolButton* insert, QToolButton* remove) {
    auto* page = new QWidget(parent);
    // The grid and buttons are created with the dialog as parent and are moved onto the page here,
    // so the page's layout manages them.
    grid->setParent(page);
    insert->setParent(page);
    remove->setParent(page);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(insert);
    buttons->addWidget(remove);
    buttons->addStretch(1);
    auto* layout = new QHBoxLayout(page);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);
    return page;
}

}  // namespace

// ---- the dialog

TCreateTableDlg::TCreateTableDlg(WindowServices& services, TDBDictionary* dictionary, QWidget* parent)
    : QDialog(parent), services_(services), dictionary_(dictionary) {
    setObjectName("TCreateTableDlg");
    setWindowTitle("Create Table");

    schemaLabel_ = new QLabel("Schema", this);
    schemaLabel_->setObjectName("lblSchema");
    schemaBox_ = new QComboBox(this);
    schemaBox_->setObjectName("cbbSchema");
    schemaBox_->setMinimumWidth(180);
    schemaLabel_->setBuddy(schemaBox_);
    auto* tableLabel = new QLabel("Table Name", this);
    tableLabel->setObjectName("lblTableName");
    tableName_ = new QLineEdit(this);
    tableName_->setObjectName("edtTableName");
    tableLabel->setBuddy(tableName_);

    // The same ColumnField order applies here: Name, Type, Default, Not Null, Primary Key, Auto
    // Increment.
    columnsGrid_ = NewGrid(this, "grdColumns",
                           {"Field Name", "Data Type", "Default ", "Not Null", "Primary Key", "Auto Increament"});
    columnsGrid_->setColumnWidth(static_cast<int>(ColumnField::Name), 170);
    columnsGrid_->setColumnWidth(static_cast<int>(ColumnField::Type), 150);
    columnsGrid_->setColumnWidth(static_cast<int>(ColumnField::Default), 110);
    columnsGrid_->setColumnWidth(static_cast<int>(ColumnField::NotNull), 70);
    columnsGrid_->setColumnWidth(static_cast<int>(ColumnField::PrimaryKey), 90);
    // The type editor is editable, so a type missing from the creator's list can still be typed;
    // its choices stay empty until SetCreator fills them.
    auto* types = new ChoiceDelegate(true, columnsGrid_);
    columnsGrid_->setItemDelegateForColumn(static_cast<int>(ColumnField::Type), types);
    indexesGrid_ = NewGrid(this, "grdIndexes", {"Index Name", "Columns", "Index Type"});
    indexesGrid_->setColumnWidth(static_cast<int>(IndexField::Name), 200);
    indexesGrid_->setColumnWidth(static_cast<int>(IndexField::Columns), 260);
    // The kind editor is fixed, so only UNIQUE or NON_UNIQUE can be picked from it.
    auto* kinds = new ChoiceDelegate(false, indexesGrid_);
    kinds->SetChoices(kIndexKinds);
    indexesGrid_->setItemDelegateForColumn(static_cast<int>(IndexField::Kind), kinds);

    QToolButton* insertColumn = RowButton(this, "btnInsertColumn", "Insert Column", QStyle::SP_FileDialogNewFolder);
    QToolButton* deleteColumn = RowButton(this, "btnDeleteColumn", "Delete Column", QStyle::SP_DialogDiscardButton);
    QToolButton* insertIndex = RowButton(this, "btnInsertIndex", "Insert Column", QStyle::SP_FileDialogNewFolder);
    QToolButton* deleteIndex = RowButton(this, "btnDeleteIndex", "Delete Column", QStyle::SP_DialogDiscardButton);
    // SetViewOnly hides these four buttons as a group, so they are kept here.
    rowButtons_ = {insertColumn, deleteColumn, insertIndex, deleteIndex};
    pages_ = new QTabWidget(this);
    pages_->setObjectName("pcTable");
    QWidget* columnsPage = GridPage(pages_, columnsGrid_, insertColumn, deleteColumn);
    columnsPage->setObjectName("tsColumns");
    QWidget* indexesPage = GridPage(pages_, indexesGrid_, insertIndex, deleteIndex);
    indexesPage->setObjectName("tsIndexes");
    pages_->addTab(columnsPage, "Columns");
    pages_->addTab(indexesPage, "Indexes");

    auto* design = new QWidget(this);
    design->setObjectName("pnlDesign");
    auto* designLayout = new QVBoxLayout(design);
    designLayout->setContentsMargins(0, 0, 0, 0);
    designLayout->addWidget(pages_);
    sqlView_ = new QsciScintilla(this);
    sqlView_->setObjectName("pnlSql");
    SetUpSqlEditor(*sqlView_);
    // The SQL page only previews statements built from the design; editing it would change
    // nothing.
    sqlView_->setReadOnly(true);
    views_ = new QStackedWidget(this);
    views_->setObjectName("stkView");
    views_->addWidget(design);
    views_->addWidget(sqlView_);

    changeView_ = new QToolButton(this);
    changeView_->setObjectName("btnChangeView");
    // In this mode a click on the button runs the caption's action, while the arrow opens the
    // menu.
    changeView_->setPopupMode(QToolButton::MenuButtonPopup);
    changeView_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto* viewMenu = new QMenu(changeView_);
    viewSqlAction_ = viewMenu->addAction("View SQL");
    viewSqlAction_->setObjectName("actViewSql");
    viewFormAction_ = viewMenu->addAction("View Form");
    viewFormAction_->setObjectName("actViewForm");
    changeView_->setMenu(viewMenu);
    changeView_->setText("View SQL");
    connect(viewSqlAction_, &QAction::triggered, this, Guarded([this] { ViewSql(); }));
    connect(viewFormAction_, &QAction::triggered, this, Guarded([this] { ViewForm(); }));
    // The button repeats what its caption names.
    connect(changeView_, &QToolButton::clicked, this, Guarded([this] {
                if (changeView_->text() == "View SQL") {
                    ViewSql();
                } else {
                    ViewForm();
                }
            }));

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QDialogButtonBox::Ok);
    ok->setObjectName("OKBtn");
    ok->setText("OK");
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
    cancel->setObjectName("CancelBtn");
    cancel->setText("Cancel");
    // Only clicked is wired for OK and the box's accepted signal is not connected, so the dialog
    // closes on OK only when Ok() calls accept.
    connect(ok, &QPushButton::clicked, this, Guarded([this] { Ok(); }));
    // Cancel clears created_, so ShowModally reports false.
    connect(buttons, &QDialogButtonBox::rejected, this, [this] {
        created_ = false;
        reject();
    });

    auto* names = new QGridLayout;
    names->addWidget(schemaLabel_, 0, 0);
    names->addWidget(schemaBox_, 0, 1);
    names->addWidget(tableLabel, 0, 2);
    names->addWidget(tableName_, 0, 3);
    names->setColumnStretch(3, 1);
    names->setHorizontalSpacing(8);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(changeView_);
    bottom->addStretch(1);
    bottom->addWidget(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(names);
    layout->addWidget(views_, 1);
    layout->addLayout(bottom);

    connect(insertColumn, &QToolButton::clicked, this, Guarded([this] { InsertColumn(); }));
    connect(deleteColumn, &QToolButton::clicked, this, Guarded([this] { DeleteColumn(); }));
    connect(insertIndex, &QToolButton::clicked, this, Guarded([this] { InsertIndex(); }));
    connect(deleteIndex, &QToolButton::clicked, this, Guarded([this] { DeleteIndex(); }));
    // cellChanged also fires for the dialog's own setItem and setCheckState calls, which is why
    // the handlers check filling_.
    connect(columnsGrid_, &QTableWidget::cellChanged, this,
            Guarded([this](int row, int column) { ColumnEdited(row, column); }));
    connect(indexesGrid_, &QTableWidget::cellChanged, this,
            Guarded([this](int row, int column) { IndexEdited(row, column); }));
    setTabOrder(schemaBox_, tableName_);
    setTabOrder(tableName_, pages_);
    setFixedSize(820, 520);
}

// ---- showing

bool TCreateTableDlg::EditTableInfo(TTableCreator& creator, const TTableInfo& definition) {
    // The creator has to be set before loading, since the load methods throw without one;
    // SetSchemas comes before LoadTableInfo because it clears the list that LoadTableInfo adds the
    // definition's schema to.
    SetCreator(creator);
    SetSchemas();
    LoadTableInfo(definition);
    return ShowModally();
}

bool TCreateTableDlg::EditFields(TTableCreator& creator, const std::string& tableName, const NameValueList& fields) {
    SetCreator(creator);
    SetSchemas();
    SetTableName(tableName);
    LoadFields(fields);
    return ShowModally();
}

void TCreateTableDlg::ViewTableInfo(TTableCreator& creator, const TTableInfo& definition) {
    // viewOnly_ must be set before loading, so LoadTableInfo shows the stored names and
    // FillColumns locks every cell.
    SetViewOnly();
    EditTableInfo(creator, definition);
}

bool TCreateTableDlg::ShowModally() {
    // created_ starts false on each showing, and the form page is shown first.
    created_ = false;
    ViewForm();
    tableName_->setFocus();
    services_.ShowModal(*this);
    // The creator is lent for one showing.
    creator_ = nullptr;
    return created_;
}

std::string TCreateTableDlg::GetTableName() const { return S(tableName_->text()); }

void TCreateTableDlg::SetCreator(TTableCreator& creator) {
    creator_ = &creator;
    QStringList types;
    for (const std::string& type : creator.TypeList()) types.append(Q(type));
    // The type column always has a ChoiceDelegate installed by the constructor, so the static_cast
    // holds.
    static_cast<ChoiceDelegate*>(columnsGrid_->itemDelegateForColumn(static_cast<int>(ColumnField::Type)))
        ->SetChoices(types);
    columnsGrid_->setColumnHidden(static_cast<int>(ColumnField::AutoIncrement), !creator.SupportsIdentity());
    columnsGrid_->setColumnHidden(static_cast<int>(ColumnField::Default), !creator.SupportsDefault());
    columnsGrid_->setColumnHidden(static_cast<int>(ColumnField::NotNull), !creator.SupportsNotNull());
    // Tab 1 is the Indexes page; it is hidden when the creator supports no indexes.
    pages_->setTabVisible(1, creator.SupportsIndexes());
}

void TCreateTableDlg::SetSchemas() {
    // Without a dictionary, or when it has no schemas, the schema controls are hidden and the list
    // is left empty, so SchemaText returns empty text.
    const bool schemas = dictionary_ && dictionary_->SupportsSchemas();
    schemaLabel_->setVisible(schemas);
    schemaBox_->setVisible(schemas);
    schemaBox_->clear();
    if (!schemas) return;
    for (const std::string& schema : dictionary_->GetSchemas()) schemaBox_->addItem(Q(schema));
    const std::string current =
        dictionary_->CurrentSchema.empty() ? dictionary_->GetDefaultSchema() : dictionary_->CurrentSchema;
    // MatchFixedString matches without regard to case; a schema not in the list gives -1, which
    // leaves nothing selected.
    schemaBox_->setCurrentIndex(schemaBox_->findText(Q(current), Qt::MatchFixedString));
}

void TCreateTableDlg::SetTableName(const std::string& name) {
    // The name is converted by the creator when one is set; otherwise it is shown as given.
    tableName_->setText(Q(creator_ ? creator_->ConvertTableName(name) : name));
}

void TCreateTableDlg::LoadFields(const NameValueList& fields) {
    if (!creator_) throw Error("The create-table dialog has no table creator.");
    design_.LoadFields(*creator_, fields);
    FillColumns();
    FillIndexes();
    pages_->setCurrentIndex(0);
}

void TCreateTableDlg::LoadTableInfo(const TTableInfo& definition) {
    if (!creator_) throw Error("The create-table dialog has no table creator.");
    // A schema the list does not hold is added: the table is created where
    // the definition says, never in whatever schema the list showed last.
    if (!definition.SchemaName.empty()) {
        if (schemaBox_->findText(Q(definition.SchemaName), Qt::MatchFixedString) < 0) {
            schemaBox_->addItem(Q(definition.SchemaName));
        }
        schemaBox_->setCurrentIndex(schemaBox_->findText(Q(definition.SchemaName), Qt::MatchFixedString));
    }
    // The names of a table that exists are shown as the database has them:
    // a name is always written quoted, so what shows is what is created.
    if (viewOnly_) {
        tableName_->setText(Q(definition.TableName));
    } else {
        SetTableName(definition.TableName);
    }
    // The same view-only choice picks between the names as stored and the names converted for
    // creation.
    design_.LoadTableInfo(*creator_, definition, viewOnly_ ? TableDesign::Names::AsStored : TableDesign::Names::ToCreate);
    FillColumns();
    FillIndexes();
    pages_->setCurrentIndex(0);
}

void TCreateTableDlg::SetViewOnly() {
    viewOnly_ = true;
    for (QToolButton* button : rowButtons_) button->hide();
    // Besides hiding the buttons and blocking edit triggers, the check boxes need their flags
    // stripped, which FillColumns does when viewOnly_ is set.
    for (QTableWidget* grid : {columnsGrid_, indexesGrid_}) grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableName_->setReadOnly(true);
    schemaBox_->setEnabled(false);
    FillColumns();
}

// ---- the grids

void TCreateTableDlg::FillColumns() {
    // filling_ stays true for the whole rebuild, so the cellChanged signals raised by each setItem
    // do not reach design_.
    filling_ = true;
    columnsGrid_->setRowCount(static_cast<int>(design_.columns.size()));
    for (int row = 0; row < columnsGrid_->rowCount(); ++row) {
        const DesignColumn& column = design_.columns[static_cast<std::size_t>(row)];
        columnsGrid_->setItem(row, static_cast<int>(ColumnField::Name), TextItem(column.name));
        columnsGrid_->setItem(row, static_cast<int>(ColumnField::Type), TextItem(column.type));
        columnsGrid_->setItem(row, static_cast<int>(ColumnField::Default), TextItem(column.defaultValue));
        columnsGrid_->setItem(row, static_cast<int>(ColumnField::NotNull), CheckItem(column.notNull));
        columnsGrid_->setItem(row, static_cast<int>(ColumnField::PrimaryKey), CheckItem(column.primaryKey));
        columnsGrid_->setItem(row, static_cast<int>(ColumnField::AutoIncrement), CheckItem(column.autoIncrement));
        if (viewOnly_) {
            for (int field = 0; field < columnsGrid_->columnCount(); ++field) {
                QTableWidgetItem* item = columnsGrid_->item(row, field);
                // Clearing ItemIsUserCheckable stops toggling and clearing ItemIsEditable stops
                // text edits; every cell has an item because the loop above created all six.
                item->setFlags(item->flags() & ~(Qt::ItemIsEditable | Qt::ItemIsUserCheckable));
            }
        }
    }
    filling_ = false;
}

void TCreateTableDlg::FillIndexes() {
    filling_ = true;
    indexesGrid_->setRowCount(static_cast<int>(design_.indexes.size()));
    for (int row = 0; row < indexesGrid_->rowCount(); ++row) {
        const DesignIndex& index = design_.indexes[static_cast<std::size_t>(row)];
        indexesGrid_->setItem(row, static_cast<int>(IndexField::Name), TextItem(index.name));
        indexesGrid_->setItem(row, static_cast<int>(IndexField::Columns), TextItem(index.columns));
        indexesGrid_->setItem(row, static_cast<int>(IndexField::Kind), TextItem(index.kind));
    }
    filling_ = false;
}

void TCreateTableDlg::ColumnEdited(int row, int field) {
    // Edits made during a rebuild, or on a row the design does not hold, are ignored.
    if (filling_ || row < 0 || row >= static_cast<int>(design_.columns.size())) return;
    DesignColumn& column = design_.columns[static_cast<std::size_t>(row)];
    switch (static_cast<ColumnField>(field)) {
        case ColumnField::Name:
            column.name = CellText(*columnsGrid_, row, field);
            break;
        case ColumnField::Type:
            column.type = CellText(*columnsGrid_, row, field);
            break;
        case ColumnField::Default:
            column.defaultValue = CellText(*columnsGrid_, row, field);
            break;
        case ColumnField::NotNull:
            // Not Null goes through the design and not the field, because the design may change
            // other fields of the row along with it.
            design_.SetNotNull(static_cast<std::size_t>(row), CellChecked(*columnsGrid_, row, field));
            break;
        case ColumnField::PrimaryKey:
            column.primaryKey = CellChecked(*columnsGrid_, row, field);
            break;
        case ColumnField::AutoIncrement:
            column.autoIncrement = CellChecked(*columnsGrid_, row, field);
            break;
    }
    // After a Not Null change, the row's Primary Key and Auto Increment boxes are reset from the
    // design under filling_, so they show what SetNotNull left there without firing this handler
    // again.
    if (static_cast<ColumnField>(field) == ColumnField::NotNull) {
        filling_ = true;
        columnsGrid_->item(row, static_cast<int>(ColumnField::PrimaryKey))
            ->setCheckState(column.primaryKey ? Qt::Checked : Qt::Unchecked);
        columnsGrid_->item(row, static_cast<int>(ColumnField::AutoIncrement))
            ->setCheckState(column.autoIncrement ? Qt::Checked : Qt::Unchecked);
        filling_ = false;
    }
}

void TCreateTableDlg::IndexEdited(int row, int field) {
    if (filling_ || row < 0 || row >= static_cast<int>(design_.indexes.size())) return;
    DesignIndex& index = design_.indexes[static_cast<std::size_t>(row)];
    const std::string text = CellText(*indexesGrid_, row, field);
    switch (static_cast<IndexField>(field)) {
        case IndexField::Name:
            index.name = text;
            break;
        case IndexField::Columns:
            index.columns = text;
            break;
        case IndexField::Kind:
            index.kind = text;
            break;
    }
}

int TCreateTableDlg::SelectedRow(const QTableWidget& grid) {
    // With no selection this returns -1 even when a current cell exists, so an insert then follows
    // the design's rule for -1 and a delete asks the user to pick a row.
    if (!grid.selectionModel()->hasSelection()) return -1;
    return grid.currentRow();
}

void TCreateTableDlg::InsertColumn() {
    // The design decides where the new column goes and returns its index; once the grid is
    // rebuilt, the cursor is put on that row's Name cell.
    const int row = static_cast<int>(design_.InsertColumn(SelectedRow(*columnsGrid_)));
    FillColumns();
    columnsGrid_->setCurrentCell(row, static_cast<int>(ColumnField::Name));
}

void TCreateTableDlg::InsertIndex() {
    const int row = static_cast<int>(design_.InsertIndex(SelectedRow(*indexesGrid_)));
    FillIndexes();
    indexesGrid_->setCurrentCell(row, static_cast<int>(IndexField::Name));
}

void TCreateTableDlg::DeleteRow(QTableWidget& grid, bool columns) {
    // An empty grid does nothing and shows no message.
    if (grid.rowCount() == 0) return;
    const int row = SelectedRow(grid);
    if (row < 0 || row >= grid.rowCount()) {
        services_.ShowMessage(columns ? "Please select the COLUMN you want to delete."
                                      : "Please select the INDEX you want to delete.");
        return;
    }
    if (columns) {
        // Grid rows map one to one onto design rows because the Fill methods build one row per
        // element, so the grid row can index the design.
        design_.columns.erase(design_.columns.begin() + row);
        FillColumns();
    } else {
        design_.indexes.erase(design_.indexes.begin() + row);
        FillIndexes();
    }
}

void TCreateTableDlg::DeleteColumn() { DeleteRow(*columnsGrid_, true); }

void TCreateTableDlg::DeleteIndex() { DeleteRow(*indexesGrid_, false); }

// ---- OK, View SQL

std::string TCreateTableDlg::SchemaText() const { return S(schemaBox_->currentText()); }

void TCreateTableDlg::Focus(const DesignProblem& problem) {
    using F = DesignProblem::Focus;
    // The grid cases first switch to the tab that holds the problem, so the focused cell is
    // visible.
    switch (problem.focus) {
        case F::TableName:
            tableName_->setFocus();
            break;
        case F::ColumnsGrid:
            pages_->setCurrentIndex(0);
            columnsGrid_->setFocus();
            break;
        case F::ColumnCell:
            pages_->setCurrentIndex(0);
            FillColumns();  // a refused Primary Key was cleared
            columnsGrid_->setCurrentCell(problem.row, problem.field);
            columnsGrid_->setFocus();
            break;
        case F::IndexCell:
            pages_->setCurrentIndex(1);
            indexesGrid_->setCurrentCell(problem.row, problem.field);
            indexesGrid_->setFocus();
            break;
    }
}

void TCreateTableDlg::Ok() {
    // In view-only mode OK just closes the dialog; created_ stays false from ShowModally.
    if (viewOnly_) {
        accept();
        return;
    }
    created_ = false;
    if (!creator_) throw Error("The create-table dialog has no table creator.");
    // A design problem sends the user back to the form, focuses the place it names and shows its
    // message, leaving the dialog open.
    if (const std::optional<DesignProblem> problem = design_.Validate(*creator_, GetTableName())) {
        ViewForm();
        Focus(*problem);
        services_.ShowMessage(problem->message);
        return;
    }
    // A failed create keeps the dialog open so the design can be corrected.
    if (!Create()) return;
    created_ = true;
    accept();
}

bool TCreateTableDlg::Create() {
    // The definition is local, so the creator's pointer to it is cleared again further down,
    // before the definition goes out of scope.
    TTableInfo definition = design_.BuildTableInfo(SchemaText(), GetTableName());
    creator_->SetTableInfo(&definition);
    bool created = false;
    std::string failure;
    try {
        created = creator_->CreateTableAndIndexes();
    } catch (const std::exception& error) {
        // The database refused a statement: the user corrects the design
        // and tries again.
        failure = error.what();
    }
    // The SQL is read even after a failure, so the message shows the statements that were tried.
    const std::string sql = creator_->GetSql();
    creator_->SetTableInfo(nullptr);
    // The detail is the exception text and is empty when nothing was thrown.
    TSqlMessageForm message(created ? "Table created." : "Table create failed.", failure, sql, this);
    services_.ShowModal(message);
    return created;
}

void TCreateTableDlg::ViewSql() {
    // Without a creator there is nothing to build, so the view does not change.
    if (!creator_) return;
    TTableInfo definition = design_.BuildTableInfo(SchemaText(), GetTableName());
    creator_->SetTableInfo(&definition);
    std::string sql;
    try {
        creator_->BuildSql();
        sql = creator_->GetSql();
    } catch (...) {
        // On any failure the creator's pointer to the local definition is cleared before the
        // exception moves on.
        creator_->SetTableInfo(nullptr);
        throw;
    }
    creator_->SetTableInfo(nullptr);
    sqlView_->setText(Q(sql));
    views_->setCurrentWidget(sqlView_);
    changeView_->setText("View SQL");
}

void TCreateTableDlg::ViewForm() {
    // Index 0 is the design page added first in the constructor.
    views_->setCurrentIndex(0);
    changeView_->setText("View Form");
}

bool TCreateTableDlg::SqlShown() const { return views_->currentWidget() == sqlView_; }

std::string TCreateTableDlg::SqlText() const { return S(sqlView_->text()); }

// ---- "Sql Message"

TSqlMessageForm::TSqlMessageForm(const std::string& message, const std::string& detail, const std::string& sql,
                                 QWidget* parent)
    : QDialog(parent) {
    setObjectName("TSqlMessageForm");
    setWindowTitle("Sql Message");
    auto* text = new QLabel(Q(message), this);
    text->setObjectName("lblMessage");
    QFont bold = text->font();
    bold.setBold(true);
    text->setFont(bold);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    // The reason label is added only for a non-empty detail, so a successful create shows just the
    // message and the SQL.
    if (!detail.empty()) {
        auto* reason = new QLabel(Q(detail), this);
        reason->setObjectName("lblDetail");
        reason->setWordWrap(true);
        reason->setTextInteractionFlags(Qt::TextSelectableByMouse);
        layout->addWidget(reason);
    }
    auto* statements = new QPlainTextEdit(this);
    statements->setObjectName("memSql");
    statements->setReadOnly(true);
    // A fixed-width font with no wrapping keeps each statement on its own lines as built.
    statements->setLineWrapMode(QPlainTextEdit::NoWrap);
    statements->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    statements->setPlainText(Q(sql));
    layout->addWidget(statements, 1);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* close = buttons->addButton(QDialogButtonBox::Close);
    close->setObjectName("btnClose");
    close->setText("Close");
    close->setDefault(true);
    // The Close button has the reject role, so it closes the form through rejected.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(780, 380);
}

}  // namespace tabvane
