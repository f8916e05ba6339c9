// The object tree of each side on the emulators: binding, schemas,
// selection, the tree's commands and its failures.
#include "db/DBLogon.h"
#include "db/DBObjectFactory.h"
#include "dialects/db2/DB2DBLogonOption.h"
#include "ui/DBObjectView.h"
#include "ui/QtUIServices.h"
#include "ui/support/WindowTestBed.h"
#include "ui/support/Widgets.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QComboBox>
#include <QLabel>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>

namespace tabvane {
namespace {

// Builds a source view (true) and a target view (false). Both sides are connected before binding.
// Each view's callbacks append a line to viewed, so tests can compare the exact order of windows
// the views asked for.
class ObjectTree : public testing::Test {
protected:
    // The bed and viewed are declared before the views, so bed.services exists and Commands can
    // capture this safely here.
    ObjectTree()
        : source(true, bed.services, Commands(), nullptr), target(false, bed.services, Commands(), nullptr) {
        bed.ConnectBothSides();
        source.Bind(bed.Source());
        target.Bind(bed.Dest());
    }

    // Three callbacks, in order: view data gets a title and statement, create table gets the
    // side's factory, and view structure gets schema and table separately. Each writes one line
    // such as "struct of DB2INST1.ORDERS".
    TObjectViewCommands Commands() {
        return {[this](const std::string& title, const std::string& sql) { viewed.push_back(title + " | " + sql); },
                [this](TDBObjectFactory& factory) { viewed.push_back("create table on " + factory.GetDBType()); },
                [this](TDBObjectFactory&, const std::string& schema, const std::string& table) {
                    viewed.push_back("struct of " + schema + "." + table);
                }};
    }

    // Lists the names under child group of the root: 0 holds Tables, 1 holds Views. It assumes a
    // bound tree, because topLevelItem(0) is null once the tree is cleared.
    static std::vector<std::string> Children(const TDBObjectView& view, int group) {
        std::vector<std::string> names;
        const QTreeWidgetItem* node = view.Tree().topLevelItem(0)->child(group);
        for (int i = 0; i < node->childCount(); ++i) names.push_back(node->child(i)->text(0).toStdString());
        return names;
    }
    static std::string Root(const TDBObjectView& view) {
        return view.Tree().topLevelItem(0)->text(0).toStdString();
    }

    test::WindowTestBed bed;
    std::vector<std::string> viewed;
    TDBObjectView source;
    TDBObjectView target;
};

// Binding names the root after the database, selects the default schema in the box, and sets it as
// the dictionary's current schema. Tables and views then go under two expanded groups.
TEST_F(ObjectTree, BindingListsTheDefaultSchemasTablesAndViews) {
    EXPECT_EQ(Root(source), "SourceDb");
    EXPECT_EQ(source.SchemaBox().currentText().toStdString(), "dbo");
    EXPECT_GE(source.SchemaBox().findText("sales"), 0);
    EXPECT_TRUE(source.SchemaLabel().isVisibleTo(&source));
    EXPECT_EQ(Children(source, 0), (std::vector<std::string>{"Customers", "Orders"}));
    EXPECT_EQ(Children(source, 1), std::vector<std::string>{"BigOrders"});
    EXPECT_EQ(source.Tree().topLevelItem(0)->child(0)->text(0), "Tables");
    EXPECT_EQ(source.Tree().topLevelItem(0)->child(1)->text(0), "Views");
    EXPECT_TRUE(source.Tree().topLevelItem(0)->isExpanded());
    EXPECT_EQ(bed.Source().GetDictionary().CurrentSchema, "dbo");

    EXPECT_EQ(Root(target), "TARGETDB");
    EXPECT_EQ(target.SchemaBox().currentText().toStdString(), "DB2INST1");
    EXPECT_EQ(Children(target, 0), (std::vector<std::string>{"OLD_ORDERS", "ORDERS"}));
    EXPECT_EQ(Children(target, 1), std::vector<std::string>{"ORDER_IDS"});
    // Casting ints back to Item relies on every item from RefreshItem to ViewTableDataItem having
    // consecutive values.
    for (int item = TDBObjectView::RefreshItem; item <= TDBObjectView::ViewTableDataItem; ++item) {
        EXPECT_TRUE(target.Action(static_cast<TDBObjectView::Item>(item))->isEnabled()) << item;
    }
    EXPECT_EQ(target.Action(TDBObjectView::CreateTableItem)->toolTip(), "Create New Table");
    EXPECT_EQ(target.Action(TDBObjectView::RefreshItem)->toolTip(), "Refresh Object Tree");
}

// The box text and ChangeSchema are both set. The root then takes the schema's name, and the
// groups list only that schema's objects, here one table and no views.
TEST_F(ObjectTree, ChangingTheSchemaRenamesTheRootAndListsItsTables) {
    source.SchemaBox().setCurrentText("sales");
    source.ChangeSchema("sales");
    EXPECT_EQ(Root(source), "sales");
    EXPECT_EQ(Children(source, 0), std::vector<std::string>{"Regions"});
    EXPECT_TRUE(Children(source, 1).empty());
    EXPECT_EQ(bed.Source().GetDictionary().CurrentSchema, "sales");
}

// The first argument of SelectObject picks the view group (true) or the table group (false). A
// table enables drop and structure and becomes CurrentTable. A view disables both and clears
// CurrentTable to an empty string.
TEST_F(ObjectTree, SelectingATableEnablesDropAndStructAndSetsTheCurrentTable) {
    ASSERT_TRUE(target.SelectObject(false, "ORDERS"));
    EXPECT_TRUE(target.Action(TDBObjectView::DropTableItem)->isEnabled());
    EXPECT_TRUE(target.Action(TDBObjectView::ViewTableStructItem)->isEnabled());
    EXPECT_EQ(bed.Dest().GetDictionary().CurrentTable, "ORDERS");
    ASSERT_TRUE(target.SelectObject(true, "ORDER_IDS"));
    EXPECT_FALSE(target.Action(TDBObjectView::DropTableItem)->isEnabled());
    EXPECT_FALSE(target.Action(TDBObjectView::ViewTableStructItem)->isEnabled());
    EXPECT_EQ(bed.Dest().GetDictionary().CurrentTable, "");
}

// Table commands on a view, and view data on the Tables group node, only show a message. No
// question is asked, no statement runs and no window opens.
TEST_F(ObjectTree, TableCommandsOnAViewOrGroupSayWhatToSelect) {
    ASSERT_TRUE(target.SelectObject(true, "ORDER_IDS"));
    // The statement log is cleared so the empty check covers only the commands below.
    bed.target.ClearLog();
    target.DropTable();
    target.ViewTableStruct();
    target.Tree().setCurrentItem(target.Tree().topLevelItem(0)->child(0));
    target.ViewTableData();
    EXPECT_EQ(bed.services.messages, (std::vector<std::string>{"Please select a table.", "Please select a table.",
                                                               "Please select a DB2 table or view."}));
    EXPECT_TRUE(bed.services.questions.empty());
    EXPECT_TRUE(bed.target.Statements().empty());
    EXPECT_TRUE(viewed.empty());
}

// Cancelling leaves the table with its one row. Confirming runs one quoted, schema-qualified drop
// and refreshes the Tables group. Both attempts ask the same question.
TEST_F(ObjectTree, DropTableAsksAndDropsOnOk) {
    ASSERT_TRUE(target.SelectObject(false, "OLD_ORDERS"));
    bed.services.confirmAnswer = false;
    target.DropTable();
    EXPECT_EQ(bed.target.RowCount("DB2INST1", "OLD_ORDERS"), 1) << "Cancel drops nothing";
    bed.services.confirmAnswer = true;
    bed.target.ClearLog();
    target.DropTable();
    EXPECT_EQ(bed.services.irreversibleQuestions, std::vector<std::string>(2, "Drop table DB2INST1.OLD_ORDERS?"));
    EXPECT_EQ(bed.target.Statements(), std::vector<std::string>{"drop table \"DB2INST1\".\"OLD_ORDERS\""});
    EXPECT_EQ(Children(target, 0), std::vector<std::string>{"ORDERS"});
}

// Logging on as "etl" makes the default schema ETL, which has no entry in the box, so the box text
// is empty. Tables from every schema are then listed with schema-qualified names.
TEST_F(ObjectTree, DropTableQualifiesAndNamesTheSchema) {
    // A second OLD_ORDERS in another schema, and a user whose own schema
    // (the default, ETL) does not exist: the box cannot show it.
    bed.target.Execute("create table STAGING.OLD_ORDERS (ID INTEGER)");
    bed.target.Execute("insert into STAGING.OLD_ORDERS values (7)");
    dynamic_cast<TDB2DBLogonOption&>(bed.Dest().GetLogon().GetLogonOption()).Username = "etl";
    ASSERT_TRUE(bed.Dest().GetLogon().LogonWithOption("Dest"));
    ASSERT_EQ(bed.Dest().GetDictionary().GetDefaultSchema(), "ETL");
    target.Bind(bed.Dest());
    EXPECT_EQ(target.SchemaBox().currentText(), "");
    std::vector<std::string> tables = Children(target, 0);
    // Sorted because the order of names across schemas is not asserted.
    std::sort(tables.begin(), tables.end());
    EXPECT_EQ(tables, (std::vector<std::string>{"DB2INST1.OLD_ORDERS", "DB2INST1.ORDERS", "STAGING.OLD_ORDERS"}))
        << "every node shows the schema it is in";

    // The STAGING node is found by its shown text, since two nodes share the table name.
    QTreeWidgetItem* staging = nullptr;
    const QTreeWidgetItem* group = target.Tree().topLevelItem(0)->child(0);
    for (int i = 0; i < group->childCount(); ++i) {
        if (group->child(i)->text(0) == "STAGING.OLD_ORDERS") staging = group->child(i);
    }
    ASSERT_TRUE(staging);
    target.Tree().setCurrentItem(staging);
    bed.services.confirmAnswer = false;
    // Goes through the toolbar action rather than DropTable, so both paths are covered.
    target.Action(TDBObjectView::DropTableItem)->trigger();
    EXPECT_EQ(bed.services.irreversibleQuestions, std::vector<std::string>{"Drop table STAGING.OLD_ORDERS?"})
        << "asked with Cancel as the default button";
    EXPECT_EQ(bed.target.RowCount("STAGING", "OLD_ORDERS"), 1);

    bed.services.confirmAnswer = true;
    bed.target.ClearLog();
    target.Action(TDBObjectView::DropTableItem)->trigger();
    EXPECT_EQ(bed.target.Statements(), std::vector<std::string>{"drop table \"STAGING\".\"OLD_ORDERS\""});
    EXPECT_EQ(bed.target.RowCount("DB2INST1", "OLD_ORDERS"), 1) << "the other schema's table is untouched";
    tables = Children(target, 0);
    std::sort(tables.begin(), tables.end());
    EXPECT_EQ(tables, (std::vector<std::string>{"DB2INST1.OLD_ORDERS", "DB2INST1.ORDERS"}));

    // Every statement from the tree names the node's schema.
    ASSERT_TRUE(target.SelectObject(false, "OLD_ORDERS"));
    // View data's title is the side prefix plus the statement, and the statement itself follows
    // the bar.
    target.ViewTableData();
    target.ViewTableStruct();
    EXPECT_EQ(viewed, (std::vector<std::string>{
                          "Target DB2: select * from \"DB2INST1\".\"OLD_ORDERS\" | select * from \"DB2INST1\".\"OLD_ORDERS\"",
                          "struct of DB2INST1.OLD_ORDERS"}));
}

// Uses the real desktop services. The zero-delay timer fires once the message box's modal loop
// runs, records its text and default button, and presses Return. Cancel is the default, so the
// answer is false.
TEST(DropQuestion, EnterOnTheDesktopsBoxCancels) {
    QtUIServices desktop;
    QString shown;
    bool cancelIsDefault = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // A failed ASSERT here returns only from the lambda, not from the test.
        ASSERT_TRUE(box);
        shown = box->text();
        cancelIsDefault = box->defaultButton() == box->button(QMessageBox::Cancel);
        QTest::keyClick(box, Qt::Key_Return);
    });
    EXPECT_FALSE(desktop.ConfirmIrreversible("Drop table STAGING.OLD_ORDERS?"));
    EXPECT_EQ(shown, "Drop table STAGING.OLD_ORDERS?");
    EXPECT_TRUE(cancelIsDefault);
}

// A source view's data uses bracket quoting, and the create-table callback receives the target
// factory, whose type is DB2.
TEST_F(ObjectTree, ViewCommandsOpenTheirWindowsWithTitlesAndStatements) {
    ASSERT_TRUE(source.SelectObject(true, "BigOrders"));
    source.ViewTableData();
    ASSERT_TRUE(target.SelectObject(false, "ORDERS"));
    target.Action(TDBObjectView::ViewTableStructItem)->trigger();
    target.Action(TDBObjectView::CreateTableItem)->trigger();
    EXPECT_EQ(viewed, (std::vector<std::string>{
                          "Source SQL Server: select * from [dbo].[BigOrders] | select * from [dbo].[BigOrders]",
                          "struct of DB2INST1.ORDERS", "create table on DB2"}));
}

// A failing catalog query on refresh is reported once as an error, and the tree keeps its earlier
// tables.
TEST_F(ObjectTree, ADictionaryFailureIsShownAndTheTreeKeepsWhatItHad) {
    bed.target.FailCatalogQueries();
    target.Action(TDBObjectView::RefreshItem)->trigger();
    ASSERT_EQ(bed.services.errors.size(), 1u);
    EXPECT_EQ(Children(target, 0), (std::vector<std::string>{"OLD_ORDERS", "ORDERS"}));
}

// Clearing empties the tree and the schema box and disables Refresh. A later drop finds no table
// node and reports that one must be selected.
TEST_F(ObjectTree, ClearingEmptiesTheTreeAndDisablesTheItems) {
    target.Clear();
    EXPECT_EQ(target.Tree().topLevelItemCount(), 0);
    EXPECT_EQ(target.SchemaBox().count(), 0);
    EXPECT_FALSE(target.Action(TDBObjectView::RefreshItem)->isEnabled());
    target.DropTable();
    EXPECT_EQ(bed.services.messages, std::vector<std::string>{"Please select a table."});
}

}  // namespace
}  // namespace tabvane
