// The create-table dialog on the DB2 emulator: what a creator shows,
// loading, the grids' editing rules, View SQL, OK with its checks and the
// outcome in "Sql Message", and the read-only variant.
#include "db/DBObjectFactory.h"
#include "dialects/db2/DB2TableCreator.h"
#include "ui/CreateTableDlg.h"
#include "ui/support/WindowTestBed.h"
#include "ui/support/Widgets.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>

namespace tabvane {
namespace {

using test::Child;
using test::Click;

// A database without identity columns, defaults, NOT NULL or indexes.
class PlainTableCreator : public TDB2TableCreator {
public:
    // Each override returns false, so SetCreator must hide the Default, NotNull and AutoIncrement
    // columns and the indexes tab, while the PrimaryKey column stays shown.
    bool SupportsIdentity() const override { return false; }
    bool SupportsDefault() const override { return false; }
    bool SupportsNotNull() const override { return false; }
    bool SupportsIndexes() const override { return false; }
};

// Members are built in declaration order before the constructor body runs, so the test bed, the
// DB2 creator and the dialog all exist when the body wires the creator to the target's executor.
class CreateTableDialog : public testing::Test {
protected:
    CreateTableDialog() {
        bed.ConnectBothSides();
        // The creator runs its statements through the destination side's executor, so a create
        // from the dialog reaches the emulated target and shows up in bed.target's log.
        creator->SetExecutor(&bed.Dest().GetSqlExecutor());
        // Clearing the log after connecting means Created() and Statements() later see only
        // statements that a test itself causes.
        bed.target.ClearLog();
    }

    // Entries keep the given order, for example {{"id", "integer"}, {"note", "varchar(20)"}} gives
    // two fields, id first.
    static NameValueList Fields(std::initializer_list<std::pair<const char*, const char*>> entries) {
        NameValueList fields;
        for (const auto& [name, type] : entries) fields.Add(name, type);
        return fields;
    }
    // isVisibleTo checks visibility relative to the dialog, so it works even while the dialog
    // itself is not shown.
    bool Shows(const QWidget& control) const { return control.isVisibleTo(&dialog); }
    // True when a CREATE statement reached the server.
    bool Created() const {
        // The match is case-sensitive on lowercase "create", which is how the creator writes its
        // statements, for example "create table ...".
        for (const std::string& statement : bed.target.Statements()) {
            if (statement.find("create") != std::string::npos) return true;
        }
        return false;
    }

    test::WindowTestBed bed;
    std::unique_ptr<TTableCreator> creator = NewTableCreator("DB2");
    TCreateTableDlg dialog{bed.services, &bed.Dest().GetDictionary()};
    // Each entry joins three texts with " | ", and an empty middle part when there is no
    // lblDetail, for example "Table created. |  | create table ...".
    std::vector<std::string> sqlMessages;  // "Sql Message": message | detail | statements

    void AnswerSqlMessages() {
        // The handler runs whenever a TSqlMessageForm is shown modally, records its texts and
        // closes it with btnClose so the code that showed it can go on.
        bed.services.OnModal("TSqlMessageForm", [this](QDialog& message) {
            EXPECT_EQ(message.windowTitle(), "Sql Message");
            const auto* detail = message.findChild<QLabel*>("lblDetail");
            sqlMessages.push_back(Child<QLabel>(message, "lblMessage").text().toStdString() + " | " +
                                  (detail ? detail->text().toStdString() : std::string()) + " | " +
                                  Child<QPlainTextEdit>(message, "memSql").toPlainText().toStdString());
            Click(Child<QPushButton>(message, "btnClose"));
        });
    }
};

TEST_F(CreateTableDialog, TheCreatorDecidesWhatShows) {
    dialog.SetCreator(*creator);
    dialog.SetSchemas();
    EXPECT_EQ(dialog.windowTitle(), "Create Table");
    // The header texts are compared exactly as the dialog sets them, including the trailing space.
    EXPECT_EQ(dialog.ColumnsGrid().horizontalHeaderItem(2)->text(), "Default ");
    EXPECT_EQ(dialog.ColumnsGrid().horizontalHeaderItem(5)->text(), "Auto Increament");
    // With the DB2 creator, all six grid columns are shown.
    for (int column = 0; column < 6; ++column) EXPECT_FALSE(dialog.ColumnsGrid().isColumnHidden(column)) << column;
    EXPECT_TRUE(dialog.Pages().isTabVisible(1));
    EXPECT_TRUE(Shows(dialog.SchemaBox()));
    // SetSchemas fills the schema box and chooses DB2INST1, the connection's default schema.
    EXPECT_EQ(dialog.SchemaBox().currentText(), "DB2INST1");

    PlainTableCreator plain;
    // Setting a different creator on the same dialog applies its capabilities again to the already
    // built grid.
    dialog.SetCreator(plain);
    EXPECT_TRUE(dialog.ColumnsGrid().isColumnHidden(static_cast<int>(ColumnField::AutoIncrement)));
    EXPECT_TRUE(dialog.ColumnsGrid().isColumnHidden(static_cast<int>(ColumnField::Default)));
    EXPECT_TRUE(dialog.ColumnsGrid().isColumnHidden(static_cast<int>(ColumnField::NotNull)));
    EXPECT_FALSE(dialog.ColumnsGrid().isColumnHidden(static_cast<int>(ColumnField::PrimaryKey)));
    EXPECT_FALSE(dialog.Pages().isTabVisible(1));
}

TEST_F(CreateTableDialog, ViewSqlShowsTheStatementsAndRunsNothing) {
    dialog.SetCreator(*creator);
    dialog.SetSchemas();
    dialog.SetTableName("new orders");
    dialog.LoadFields(Fields({{"id", "integer"}, {"note", "varchar(20)"}}));
    // The name given as "new orders" is read back as "NEW_ORDERS", with the space replaced and the
    // letters in upper case.
    EXPECT_EQ(dialog.GetTableName(), "NEW_ORDERS");
    // Clearing here makes the empty-log check below cover only what ViewSql did.
    bed.target.ClearLog();
    dialog.ViewSql();
    EXPECT_TRUE(dialog.SqlShown());
    EXPECT_EQ(dialog.ChangeViewButton().text(), "View SQL");
    // Both the schema and the generated table name appear double-quoted in the statement.
    EXPECT_NE(dialog.SqlText().find("create table \"DB2INST1\".\"NEW_ORDERS\""), std::string::npos) << dialog.SqlText();
    EXPECT_TRUE(bed.target.Statements().empty());
    dialog.ViewForm();
    EXPECT_FALSE(dialog.SqlShown());
    EXPECT_EQ(dialog.ChangeViewButton().text(), "View Form");
}

TEST_F(CreateTableDialog, ClearingNotNullInTheGridClearsKeyAndAutoIncrement) {
    dialog.SetCreator(*creator);
    dialog.LoadFields(Fields({{"ID", "integer"}}));
    QTableWidget& grid = dialog.ColumnsGrid();
    // All three flags are checked first, and the next line confirms that the design model follows
    // the grid's check states.
    for (ColumnField field : {ColumnField::NotNull, ColumnField::PrimaryKey, ColumnField::AutoIncrement}) {
        grid.item(0, static_cast<int>(field))->setCheckState(Qt::Checked);
    }
    EXPECT_TRUE(dialog.Design().columns[0].primaryKey);
    // Unchecking NotNull alone must also uncheck PrimaryKey and AutoIncrement, both in the grid
    // and in the design.
    grid.item(0, static_cast<int>(ColumnField::NotNull))->setCheckState(Qt::Unchecked);
    EXPECT_EQ(grid.item(0, static_cast<int>(ColumnField::PrimaryKey))->checkState(), Qt::Unchecked);
    EXPECT_EQ(grid.item(0, static_cast<int>(ColumnField::AutoIncrement))->checkState(), Qt::Unchecked);
    EXPECT_FALSE(dialog.Design().columns[0].autoIncrement);
}

TEST_F(CreateTableDialog, RowsAreInsertedAndDeletedWhereSelected) {
    dialog.SetCreator(*creator);
    dialog.LoadFields(Fields({{"A", "integer"}, {"B", "integer"}}));
    // With no row selected, delete only shows a message and removes nothing.
    dialog.ColumnsGrid().clearSelection();
    Click(Child<QToolButton>(dialog, "btnDeleteColumn"));
    EXPECT_EQ(bed.services.messages.back(), "Please select the COLUMN you want to delete.");
    dialog.ColumnsGrid().selectRow(0);
    // Insert with row 0 selected puts a blank column at index 1 and makes it the current row.
    Click(Child<QToolButton>(dialog, "btnInsertColumn"));
    ASSERT_EQ(dialog.Design().columns.size(), 3u);
    EXPECT_EQ(dialog.Design().columns[1].name, "");
    EXPECT_EQ(dialog.ColumnsGrid().currentRow(), 1);
    // After the insert, row 2 holds "B", so this delete leaves "A" first.
    dialog.ColumnsGrid().selectRow(2);
    Click(Child<QToolButton>(dialog, "btnDeleteColumn"));
    ASSERT_EQ(dialog.Design().columns.size(), 2u);
    EXPECT_EQ(dialog.Design().columns[0].name, "A");

    // With an empty index grid, delete shows no message, so the count stays at the one message
    // from the column delete.
    dialog.DeleteIndex();
    EXPECT_EQ(bed.services.messages.size(), 1u) << "an empty grid deletes nothing";
    // InsertIndex adds a row, and once the selection is cleared, delete asks for a selection
    // instead.
    dialog.InsertIndex();
    dialog.IndexesGrid().clearSelection();
    dialog.DeleteIndex();
    EXPECT_EQ(bed.services.messages.back(), "Please select the INDEX you want to delete.");
}

TEST_F(CreateTableDialog, ACheckKeepsTheDialogOpenWithTheFocusOnTheProblem) {
    // The handler runs while EditFields holds the dialog open modally, so every click below
    // happens inside that call.
    bed.services.OnModal("TCreateTableDlg", [this](QDialog&) {
        // The table name passed to EditFields is empty, so the first OK fails the name check.
        Click(Child<QPushButton>(dialog, "OKBtn"));
        EXPECT_EQ(bed.services.messages.back(), "Please input Table Name");
        dialog.TableNameBox().setText("T");
        // Renaming the second row to ID makes a duplicate; the message counts rows from 1, and the
        // current row moves to the second copy, index 1.
        dialog.ColumnsGrid().item(1, 0)->setText("ID");
        Click(Child<QPushButton>(dialog, "OKBtn"));
        EXPECT_EQ(bed.services.messages.back(), "Duplicate column name \"ID\" at row 1 and row 2");
        EXPECT_EQ(dialog.ColumnsGrid().currentRow(), 1);
        // Cancel makes EditFields return false, and no create statement reaches the target.
        Click(Child<QPushButton>(dialog, "CancelBtn"));
    });
    EXPECT_FALSE(dialog.EditFields(*creator, "", Fields({{"ID", "integer"}, {"NAME", "varchar(20)"}})));
    EXPECT_FALSE(Created());
}

TEST_F(CreateTableDialog, ARefusedCreateKeepsTheDialogOpenWithTheStatements) {
    AnswerSqlMessages();
    int attempts = 0;
    bed.services.OnModal("TCreateTableDlg", [&](QDialog&) {
        dialog.ColumnsGrid().item(0, static_cast<int>(ColumnField::NotNull))->setCheckState(Qt::Checked);
        dialog.ColumnsGrid().item(0, static_cast<int>(ColumnField::PrimaryKey))->setCheckState(Qt::Checked);
        // ORDERS already exists on the target, so this create fails; the dialog must stay visible
        // and show the failure through the message form.
        Click(Child<QPushButton>(dialog, "OKBtn"));  // ORDERS exists
        ++attempts;
        EXPECT_TRUE(dialog.isVisible());
        dialog.TableNameBox().setText("ORDERS_NEW");
        Click(Child<QPushButton>(dialog, "OKBtn"));
        ++attempts;
    });
    // The table name "orders" becomes "ORDERS" in the statement, which the first recorded message
    // confirms.
    EXPECT_TRUE(dialog.EditFields(*creator, "orders", Fields({{"id", "integer"}, {"note", "varchar(20)"}})));
    EXPECT_EQ(attempts, 2);
    ASSERT_EQ(sqlMessages.size(), 2u);
    // rfind with position 0 tests for a prefix, here the failure text followed by the separator.
    EXPECT_EQ(sqlMessages[0].rfind("Table create failed. | ", 0), 0u) << sqlMessages[0];
    EXPECT_NE(sqlMessages[0].find("ORDERS"), std::string::npos) << "the database's message";
    // A failed create still lists the statement it tried.
    EXPECT_NE(sqlMessages[0].find("create table \"DB2INST1\".\"ORDERS\""), std::string::npos) << sqlMessages[0];
    // On success the detail part is empty, so two separators follow each other.
    EXPECT_EQ(sqlMessages[1].rfind("Table created. |  | create table \"DB2INST1\".\"ORDERS_NEW\"", 0), 0u)
        << sqlMessages[1];
    EXPECT_TRUE(dialog.Created());
    EXPECT_EQ(dialog.GetTableName(), "ORDERS_NEW");
    // The new table must exist in the target's catalog, not only in the dialog's state.
    EXPECT_EQ(bed.target.Query("select count(*) from syscat.tables where tabname = 'ORDERS_NEW'").rows[0][0], "1");
}

TEST_F(CreateTableDialog, TheReadOnlyVariantClosesOnOkWithoutChecks) {
    // The emulated target's ORDERS table has three columns, with the first as primary key, which
    // the checks below rely on.
    const std::unique_ptr<TTableInfo> definition = bed.Dest().GetDictionary().GetTableInfo("DB2INST1", "ORDERS");
    bed.services.OnModal("TCreateTableDlg", [this](QDialog&) {
        EXPECT_FALSE(Shows(Child<QToolButton>(dialog, "btnInsertColumn")));
        EXPECT_FALSE(Shows(Child<QToolButton>(dialog, "btnDeleteIndex")));
        EXPECT_EQ(dialog.ColumnsGrid().editTriggers(), QAbstractItemView::NoEditTriggers);
        // An empty name would fail the "Please input Table Name" check, but in the read-only
        // variant OK still accepts without any message.
        dialog.TableNameBox().setText("");  // would be refused by the checks
        Click(Child<QPushButton>(dialog, "OKBtn"));
    });
    dialog.ViewTableInfo(*creator, *definition);
    EXPECT_TRUE(dialog.ViewOnly());
    EXPECT_FALSE(dialog.Created());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(bed.services.messages.empty());
    ASSERT_EQ(dialog.Design().columns.size(), 3u);
    EXPECT_TRUE(dialog.Design().columns[0].primaryKey);
    EXPECT_EQ(dialog.SchemaBox().currentText(), "DB2INST1");
    EXPECT_FALSE(Created());
}

TEST_F(CreateTableDialog, ATypedMixedCaseNameIsTheNameViewTableStructShows) {
    AnswerSqlMessages();
    bed.services.OnModal("TCreateTableDlg", [this](QDialog&) {
        // A name typed into the box keeps its letter case and is quoted as typed, unlike the
        // upper-cased "NEW_ORDERS" made from "new orders" above.
        dialog.TableNameBox().setText("MixedCase");
        dialog.ColumnsGrid().item(0, 0)->setText("Id");
        Click(Child<QPushButton>(dialog, "OKBtn"));
    });
    ASSERT_TRUE(dialog.EditFields(*creator, "t", Fields({{"ID", "integer"}})));
    const std::vector<std::string> statements = bed.target.Statements();
    EXPECT_TRUE(std::any_of(statements.begin(), statements.end(), [](const std::string& statement) {
        // The statement breaks its line with "\r\n" before the first column, which is also quoted
        // as typed.
        return statement.rfind("create table \"DB2INST1\".\"MixedCase\" (\r\n\"Id\" integer", 0) == 0;
    })) << testing::PrintToString(statements);

    const std::unique_ptr<TTableInfo> definition = bed.Dest().GetDictionary().GetTableInfo("DB2INST1", "MixedCase");
    // A second dialog on the same dictionary shows the stored definition from a fresh state.
    TCreateTableDlg viewer{bed.services, &bed.Dest().GetDictionary()};
    std::string shownTable, shownColumn;
    bed.services.OnModal("TCreateTableDlg", [&](QDialog&) {
        shownTable = viewer.GetTableName();
        shownColumn = viewer.ColumnsGrid().item(0, 0)->text().toStdString();
        Click(Child<QPushButton>(viewer, "OKBtn"));
    });
    viewer.ViewTableInfo(*creator, *definition);
    EXPECT_EQ(shownTable, "MixedCase") << "the name as created, not as a new name would be made";
    EXPECT_EQ(shownColumn, "Id");
}

TEST_F(CreateTableDialog, ADefinitionInASchemaNotListedKeepsItsSchema) {
    // STAGING is not among the schemas that SetSchemas lists, yet LoadTableInfo must show it
    // rather than the default.
    TTableInfo definition;
    definition.SchemaName = "STAGING";
    definition.TableName = "T";
    definition.FieldNames = {"ID"};
    dialog.SetCreator(*creator);
    dialog.SetSchemas();
    dialog.LoadTableInfo(definition);
    EXPECT_EQ(dialog.SchemaBox().currentText(), "STAGING");
}

}  // namespace
}  // namespace tabvane
