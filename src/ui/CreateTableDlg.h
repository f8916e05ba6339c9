#pragma once

#include "schema/CreateTableDialog.h"
#include "uilogic/TableDesign.h"

#include <QDialog>

#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QTabWidget;
class QTableWidget;
class QToolButton;
class QPushButton;
class QsciScintilla;

namespace tabvane {

class TDBDictionary;
class WindowServices;

// "Create Table": the design of a table (schema, name, columns with type,
// default, Not Null, Primary Key and Auto Increament, indexes with their
// columns and kind) reviewed and edited before the table creator of the
// database creates it; "View SQL" shows the statements instead of the form
// without running anything. OK checks the design (the first problem is
// shown and focused; the dialog stays open), creates the table and its
// indexes and shows the outcome with the statements in "Sql Message"; a
// failed CREATE keeps the dialog open for correction. The read-only
// variant (ViewTableInfo) only shows a definition: OK closes it.
//
// Implements the table creation drivers' dialog; the creator is borrowed
// for one showing. The dictionary (borrowed, may be none) gives the
// schemas.
class TCreateTableDlg : public QDialog, public TCreateTableDialog {
    Q_OBJECT
public:
    TCreateTableDlg(WindowServices& services, TDBDictionary* dictionary, QWidget* parent = nullptr);

    // TCreateTableDialog.
    bool EditTableInfo(TTableCreator& creator, const TTableInfo& definition) override;
    bool EditFields(TTableCreator& creator, const std::string& tableName, const NameValueList& fields) override;
    std::string GetTableName() const override;
    // The definition shown read-only.
    void ViewTableInfo(TTableCreator& creator, const TTableInfo& definition);

    // The steps the showings are made of.
    void SetCreator(TTableCreator& creator);
    void SetSchemas();
    void SetTableName(const std::string& name);
    void LoadFields(const NameValueList& fields);
    void LoadTableInfo(const TTableInfo& definition);
    void SetViewOnly();

    // The buttons' commands.
    void Ok();
    void ViewSql();
    void ViewForm();
    void InsertColumn();
    void DeleteColumn();
    void InsertIndex();
    void DeleteIndex();

    bool Created() const { return created_; }
    bool ViewOnly() const { return viewOnly_; }
    // The rows as the grids show them.
    const TableDesign& Design() const { return design_; }
    QTableWidget& ColumnsGrid() const { return *columnsGrid_; }
    QTableWidget& IndexesGrid() const { return *indexesGrid_; }
    QTabWidget& Pages() const { return *pages_; }
    QComboBox& SchemaBox() const { return *schemaBox_; }
    QLineEdit& TableNameBox() const { return *tableName_; }
    QToolButton& ChangeViewButton() const { return *changeView_; }
    // True while the SQL shows instead of the form.
    bool SqlShown() const;
    std::string SqlText() const;

private:
    bool ShowModally();
    void FillColumns();
    void FillIndexes();
    // A grid cell changed: the row goes into the design (Not Null cleared
    // clears the row's Primary Key and Auto Increament).
    void ColumnEdited(int row, int column);
    void IndexEdited(int row, int column);
    void Focus(const DesignProblem& problem);
    // Builds the definition and runs the creator; the outcome in "Sql
    // Message". True when the table and its indexes were created.
    bool Create();
    std::string SchemaText() const;
    // The grid's selected row, -1 when none.
    static int SelectedRow(const QTableWidget& grid);
    void DeleteRow(QTableWidget& grid, bool columns);

    WindowServices& services_;
    TDBDictionary* dictionary_;
    TTableCreator* creator_ = nullptr;
    TableDesign design_;
    bool viewOnly_ = false;
    bool created_ = false;
    bool filling_ = false;
    QLabel* schemaLabel_;
    QComboBox* schemaBox_;
    QLineEdit* tableName_;
    QStackedWidget* views_;
    QTabWidget* pages_;
    QTableWidget* columnsGrid_;
    QTableWidget* indexesGrid_;
    QsciScintilla* sqlView_;
    QToolButton* changeView_;
    QAction* viewSqlAction_;
    QAction* viewFormAction_;
    QList<QToolButton*> rowButtons_;
};

// "Sql Message": the outcome of creating a table ("Table created." or
// "Table create failed." with the database's message) above the
// statements, and "Close".
class TSqlMessageForm : public QDialog {
    Q_OBJECT
public:
    TSqlMessageForm(const std::string& message, const std::string& detail, const std::string& sql,
                    QWidget* parent = nullptr);
};

}  // namespace tabvane
