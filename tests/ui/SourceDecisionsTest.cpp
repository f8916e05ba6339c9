// The source page's decisions taken by its views and controllers on fake
// controls over the emulated SQL Server: which schemas and tables are
// listed, what a choice stores in the session's source options, and which
// input is refused with which message. No widget is made.
#include "db/DBObjectFactory.h"
#include "session/EmulatedSides.h"
#include "session/QuerySourceOptions.h"
#include "session/SchemaChoiceOptions.h"
#include "session/TableSourceOptions.h"
#include "ui/support/FakeControls.h"
#include "ui/support/FakeGrids.h"
#include "ui/support/RecordingUIServices.h"
#include "uilogic/wizard/SourceControllers.h"
#include "uilogic/wizard/SourceSetControllers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tabvane {
namespace {

using test::FakeButton;
using test::FakeCheck;
using test::FakeChoice;
using test::FakeLabel;
using test::FakeText;
using Names = std::vector<std::string>;

// Tests the source page's controllers on fake controls without making any widget. SourceTables
// sets up two tables and a view in dbo, plus a "sales" schema with one table, and the emulated
// sides built from it supply the dictionary that the views list from. Each fixture gives a real
// controller its options model, binds views made on fake controls and the recording services, and
// counts change notices through SetOnChange. Tests act through the fakes' UserChoose and UserClick
// calls, or call load, validate and commit steps directly. They then compare the options' fields,
// the fakes' listed items and focus counts, and the recorded messages.
test::Fixture SourceTables() {
    test::Fixture fixture;
    // Orders alone has a primary key and a row, so choosing it gives a sample to read columns
    // from.
    fixture.AddTable("dbo", "Orders")
        .Columns("ID int not null, Customer nvarchar(40), Amount decimal(10,2)")
        .PrimaryKey("ID")
        .Row({1, "Alice", "12.50"});
    fixture.AddTable("dbo", "Customers").Columns("ID int not null, Name nvarchar(40)");
    // The view is listed only once "show views" is ticked.
    fixture.View("dbo", "BigOrders", "select ID, Amount from Orders where Amount > 10");
    fixture.Schema("sales");
    fixture.AddTable("sales", "Regions").Columns("Code char(2), Name nvarchar(30)");
    return fixture;
}

// A table source whose schema and table groups are made on fake controls
// and given to the real controllers.
class TableSource : public testing::Test {
protected:
    TableSource() {
        // The model is set before the views are bound, so the views have the options to read from
        // when they are attached.
        source.SetModel(options);
        source.SchemaController().BindView(
            std::make_unique<TSourceSchemaView>(schemaLabel, schemaBox, showViews, Dictionary(), services));
        source.TableController().BindView(std::make_unique<TSourceTableView>(tableBox, Dictionary(), services));
        // Counts each change notice; the tests use it to tell a user's choice apart from loading
        // or a schema change.
        source.SetOnChange([this](const void*) { ++changes; });
    }

    TDBDictionary& Dictionary() { return sides.sourceFactory.GetDictionary(); }

    // Declared ahead of options, which is built from sides.Context(); members are initialized in
    // declaration order.
    test::EmulatedSides sides{SourceTables()};
    test::RecordingUIServices services;
    TTableSourceOptions options{sides.Context()};
    TTableSourceController source;
    FakeLabel schemaLabel;
    FakeChoice schemaBox;
    FakeCheck showViews;
    FakeChoice tableBox;
    int changes = 0;
};

TEST_F(TableSource, AChosenSchemaListsItsTablesAndAChosenTableNamesTheItemAndReadsItsColumns) {
    EXPECT_TRUE(schemaBox.Visible());
    EXPECT_EQ(schemaBox.Text(), "dbo") << "the default schema is chosen";
    EXPECT_EQ(tableBox.Items(), (Names{"Customers", "Orders"}));
    // Even with tables listed, none is chosen until the user picks one.
    EXPECT_EQ(tableBox.Text(), "") << "no table is chosen for the user";

    schemaBox.UserChoose("sales");
    EXPECT_EQ(options.SchemaName(), "sales");
    EXPECT_EQ(tableBox.Items(), (Names{"Regions"}));
    // Choosing a schema stores it in the options but sends no change notice.
    EXPECT_EQ(changes, 0) << "a schema alone is no new source";

    schemaBox.UserChoose("dbo");
    showViews.UserClick();
    EXPECT_TRUE(options.SchemaOptions().ShowViews);
    EXPECT_EQ(tableBox.Items(), (Names{"Customers", "Orders", "BigOrders"})) << "views follow the tables";

    tableBox.UserChoose("Orders");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(options.TableName(), "Orders");
    EXPECT_EQ(options.ItemName, "Orders");
    // Choosing a table reads the new source's columns into OriginColumns.
    EXPECT_EQ(options.OriginColumns, (Names{"ID", "Customer", "Amount"})) << "the new source's sample is read";
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(TableSource, ASessionNamingWhatTheSourceLacksIsToldAndRefusedUntilTheUserChooses) {
    struct Case {
        const char* schema;
        const char* table;
        Names messagesOnLoad;
        const char* refusal;  // "" when Next may leave
    };
    // Each case names a schema and table as a saved session would. A missing name is reported on
    // load, and Validate then refuses the box that cannot stand.
    const Case cases[] = {
        {"dbo", "Orders", {}, ""},
        {"dbo", "", {}, "choice or input table name"},
        {"dbo", "Gone", {"Source DB Table: \"Gone\" not exists."}, "choice or input table name"},
        {"sales", "Regions", {}, ""},
        // Both are told: the schema is gone, so its table is not listed.
        {"old", "Orders",
         {"Source DB Schema: \"old\" not exists.", "Source DB Table: \"Orders\" not exists."},
         "choice or input schema name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.schema) + "." + c.table);
        // The schema is set in both places the options keep it, as a loaded session would have it.
        options.SetSchemaName(c.schema);
        options.TableOptions().Schema = c.schema;
        options.TableOptions().Table = c.table;
        services.messages.clear();
        // Loading reports each missing name but sends no change notice.
        source.LoadSessionOptions();
        EXPECT_EQ(services.messages, c.messagesOnLoad);
        EXPECT_EQ(changes, 0) << "loading a session is not the user's change";

        services.messages.clear();
        // Focus counts are reset so that only this Validate's focus call is counted.
        schemaBox.focused = tableBox.focused = 0;
        // An empty refusal string means Validate should pass and record no message.
        const bool refused = *c.refusal != '\0';
        EXPECT_EQ(source.Validate(), !refused);
        EXPECT_EQ(services.messages, refused ? Names{c.refusal} : Names{});
        if (refused) {
            // Exactly one of the two boxes takes the focus when a check refuses.
            EXPECT_EQ(schemaBox.focused + tableBox.focused, 1) << "the refused box takes the focus";
        }
    }
}

class QuerySource : public testing::Test {
protected:
    QuerySource() {
        // The query controller works on the query part of the options, not on the whole source.
        query.SetModel(options.QueryOptions());
        query.BindView(std::make_unique<TSourceQueryView>(editor, &showData, services));
        query.SetOnChange([this](const void*) { ++changes; });
    }

    test::EmulatedSides sides{SourceTables()};
    test::RecordingUIServices services;
    TQuerySourceOptions options{sides.Context()};
    TSourceQueryController query;
    FakeText editor;
    FakeButton showData;
    int changes = 0;
};

TEST_F(QuerySource, AQueryReachesTheSessionWithShowDataAndABlankOneIsRefused) {
    editor.SetText("select ID from Orders");
    // The editor's text reaches the options only through Show Data.
    EXPECT_EQ(options.QueryOptions().Sql, "") << "typing alone stores nothing";
    showData.UserClick();
    EXPECT_EQ(options.QueryOptions().Sql, "select ID from Orders");
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(query.Validate());

    // An empty text and a text of only whitespace are both refused as blank.
    for (const char* blank : {"", "  \n\t "}) {
        SCOPED_TRACE(testing::PrintToString(blank));
        editor.SetText(blank);
        services.messages.clear();
        editor.focused = 0;
        EXPECT_FALSE(query.Validate());
        EXPECT_EQ(services.messages, Names{"Please input query."});
        // The editor takes the focus once for each refusal.
        EXPECT_EQ(editor.focused, 1);
    }
}

// The tables chosen from one schema (the first page of the set shapes),
// made on fake controls and given to the real controllers.
class TableSet : public testing::Test {
protected:
    TableSet() {
        choice.SetModel(options);
        choice.SchemaController().BindView(
            std::make_unique<TSourceSchemaView>(schemaLabel, schemaBox, showViews, Dictionary(), services));
        choice.ItemsController().BindView(std::make_unique<TSourceItemsView>(tables, selectAll, selectNone, services));
        // Lists the schema's tables before any test runs, which binding alone does not do here.
        choice.ModelToView();  // as binding the page's package lists the tables
    }

    TDBDictionary& Dictionary() { return sides.sourceFactory.GetDictionary(); }
    Names Listed() const {
        Names names;
        // The names come from the table column; Ticked reads the include column of the same rows.
        for (int row = 0; row < tables.RowCount(); ++row) names.push_back(tables.Cell(row, TSourceItemsView::kTableColumn));
        return names;
    }
    Names Ticked() const {
        Names names;
        for (int row = 0; row < tables.RowCount(); ++row) {
            if (tables.Checked(row, TSourceItemsView::kIncludeColumn)) names.push_back(Listed()[row]);
        }
        return names;
    }

    test::EmulatedSides sides{SourceTables()};
    test::RecordingUIServices services;
    TSchemaChoiceOptions options{sides.Context()};
    TSchemaChoiceController choice;
    FakeLabel schemaLabel;
    FakeChoice schemaBox;
    FakeCheck showViews;
    test::FakeItemGrid tables;
    FakeButton selectAll;
    FakeButton selectNone;
};

TEST_F(TableSet, AChosenSchemaListsItsTablesTickedAndTheTickedOnesAreTheChoice) {
    EXPECT_EQ(Listed(), (Names{"Customers", "Orders"}));
    EXPECT_EQ(Ticked(), Listed()) << "every table starts ticked";

    schemaBox.UserChoose("sales");
    EXPECT_EQ(Listed(), (Names{"Regions"}));
    schemaBox.UserChoose("dbo");
    showViews.UserClick();
    EXPECT_EQ(Listed(), (Names{"Customers", "Orders", "BigOrders"}));

    selectNone.UserClick();
    services.messages.clear();
    EXPECT_FALSE(choice.Validate());
    EXPECT_EQ(services.messages, Names{"Please select items."});
    EXPECT_EQ(tables.focused, 1);

    // Ticks BigOrders before Orders, but the choice still comes out in list order.
    tables.SetChecked(2, TSourceItemsView::kIncludeColumn, true);
    tables.SetChecked(1, TSourceItemsView::kIncludeColumn, true);
    EXPECT_TRUE(choice.Validate());
    // Only Commit writes the ticked tables, the schema and the view setting into the options.
    choice.Commit();
    EXPECT_EQ(options.ChosenItems(), (Names{"Orders", "BigOrders"})) << "in list order";
    EXPECT_EQ(options.SchemaOptions().Schema, "dbo");
    EXPECT_TRUE(options.SchemaOptions().ShowViews);
}

TEST_F(TableSet, ASavedChoiceTicksItsTablesAmongTheSchemasAndSelectAllTicksEveryOne) {
    // A saved choice with one listed table and one the schema lacks.
    options.Items() = {"Orders", "Gone"};
    choice.LoadSessionOptions();
    EXPECT_EQ(Listed(), (Names{"Customers", "Orders"}));
    EXPECT_EQ(Ticked(), (Names{"Orders"})) << "a table the schema lacks is not listed";

    selectAll.UserClick();
    EXPECT_EQ(Ticked(), Listed());
    // Ticking writes nothing; the options still hold the loaded choice, Gone included.
    EXPECT_EQ(options.ChosenItems(), (Names{"Orders", "Gone"})) << "ticking is no change notice";
    choice.SaveSessionOptions();
    // Saving replaces the choice with the ticked rows, so Gone is dropped and Customers is added.
    EXPECT_EQ(options.ChosenItems(), (Names{"Customers", "Orders"}));
    EXPECT_TRUE(services.messages.empty());
}

}  // namespace
}  // namespace tabvane
