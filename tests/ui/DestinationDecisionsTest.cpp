// The destination page's decisions taken by its views and controllers on
// fake controls over the emulated DB2: which tables and update keys are
// listed, which table a new source proposes, what is stored in the
// session's destination options and which input is refused with which
// message. No widget is made.
#include "access/Connection.h"
#include "db/DBObjectFactory.h"
#include "session/EmulatedSides.h"
#include "session/SchemaContainOptions.h"
#include "session/TableDestOptions.h"
#include "session/TableSourceOptions.h"
#include "ui/support/FakeControls.h"
#include "ui/support/FakeGrids.h"
#include "ui/support/FakeWizardWindows.h"
#include "ui/support/RecordingUIServices.h"
#include "uilogic/wizard/DestControllers.h"
#include "uilogic/wizard/DestSetControllers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tabvane {
namespace {

using test::FakeButton;
using test::FakeChoice;
using test::FakeLabel;
using Names = std::vector<std::string>;

// The target has ORDERS with ID as primary key and OLD_ORDERS in DB2INST1, and ORDERS_2020 in a
// separate ARCHIVE schema.
test::Fixture TargetTables() {
    test::Fixture fixture;
    fixture.AddTable("DB2INST1", "ORDERS")
        .Columns("ID INTEGER NOT NULL, CUSTOMER VARCHAR(40), AMOUNT DECIMAL(10,2)")
        .PrimaryKey("ID");
    fixture.AddTable("DB2INST1", "OLD_ORDERS").Columns("ID INTEGER, NOTE VARCHAR(20)");
    fixture.Schema("ARCHIVE");
    fixture.AddTable("ARCHIVE", "ORDERS_2020").Columns("ID INTEGER");
    return fixture;
}

// A table destination whose schema and table groups are made on fake
// controls and given to the real controllers.
class TableDestination : public testing::Test {
protected:
    // The environment and model are set before the views are bound, and right after construction
    // the tests already see the default schema and its tables, so binding fills the controls.
    TableDestination() {
        dest.SetEnvironment(environment);
        dest.SetModel(options);
        TDBObjectFactory& target = sides.destFactory;
        dest.SchemaController().BindView(
            std::make_unique<TDestSchemaView>(schemaLabel, schemaBox, nullptr, target.GetDictionary(), services));
        dest.TableController().BindView(std::make_unique<TDestTableView>(
            TDestTableView::Controls{tableBox, createTable, refreshTables, loadType, updateKeyLabel, updateKey},
            target, windows.createTable, services));
        // Every change notice is counted here and its argument is ignored, so tests check how many
        // notices an action sends.
        dest.SetOnChange([this](const void*) { ++changes; });
    }

    // The update key box and its label must be shown or hidden together, and this helper checks
    // both.
    bool UpdateKeyShown() const {
        EXPECT_EQ(updateKey.Visible(), updateKeyLabel.Visible());
        return updateKey.Visible();
    }

    test::EmulatedSides sides{test::SampleSource(), TargetTables()};
    test::RecordingUIServices services;
    test::RecordingWizardWindows windows;
    TWizardEnvironment environment{sides.sessions, services, windows};
    TTableDestOptions options{sides.Context()};
    TTableDestController dest;
    FakeLabel schemaLabel;
    FakeChoice schemaBox;
    FakeChoice tableBox;
    FakeButton createTable;
    FakeButton refreshTables;
    // The load type choices, in the order the page offers them.
    FakeChoice loadType{{"Append", "Replace", "Update", "Upsert"}};
    FakeLabel updateKeyLabel;
    FakeChoice updateKey;
    int changes = 0;
};

TEST_F(TableDestination, TheChosenTableListsItsUniqueColumnsFirstAsUpdateKeysShownForUpdateAndUpsertOnly) {
    EXPECT_EQ(schemaBox.Text(), "DB2INST1") << "the default schema is chosen";
    // Tables are listed in name order, OLD_ORDERS before ORDERS, not in the order the fixture
    // added them.
    EXPECT_EQ(tableBox.Items(), (Names{"OLD_ORDERS", "ORDERS"}));
    EXPECT_FALSE(UpdateKeyShown()) << "Append needs no key";

    tableBox.UserChoose("ORDERS");
    // ID, the primary key, comes first, and the other columns follow in table order.
    EXPECT_EQ(updateKey.Items(), (Names{"ID", "CUSTOMER", "AMOUNT"}));
    EXPECT_EQ(options.DestTableName(), "ORDERS");
    // Choosing a table stores it in the options and sends exactly one change notice.
    EXPECT_EQ(changes, 1);

    struct Case {
        const char* loadType;
        bool keyShown;
    };
    // Append comes last, so the loop leaves the load type where it started.
    for (const Case& c : {Case{"Replace", false}, Case{"Update", true}, Case{"Upsert", true}, Case{"Append", false}}) {
        SCOPED_TRACE(c.loadType);
        loadType.UserChoose(c.loadType);
        EXPECT_EQ(UpdateKeyShown(), c.keyShown);
        EXPECT_EQ(options.LoadTypeName(), c.loadType);
    }

    // Changing the schema lists that schema's tables and drops the table chosen before.
    schemaBox.UserChoose("ARCHIVE");
    EXPECT_EQ(options.SchemaName(), "ARCHIVE");
    EXPECT_EQ(tableBox.Items(), (Names{"ORDERS_2020"}));
    EXPECT_EQ(tableBox.Text(), "") << "the table of the other schema is no longer chosen";
}

TEST_F(TableDestination, NextIsRefusedWithoutTableLoadTypeOrTheKeyThatUpdateAndUpsertNeed) {
    struct Case {
        const char* table;
        const char* loadType;
        const char* key;
        const char* refusal;  // "" when Next may leave
        FakeChoice* focused;
    };
    // Each row sets the stored options, loads them and validates, giving the expected refusal
    // message and the box that must receive focus, or "" and nullptr when Next may leave.
    const Case cases[] = {
        {"", "Append", "", "select table name", &tableBox},
        {"ORDERS", "", "", "select load type", &loadType},
        {"ORDERS", "Update", "", "select update key", &updateKey},
        {"ORDERS", "Upsert", "", "select update key", &updateKey},
        {"ORDERS", "Update", "ID", "", nullptr},
        {"ORDERS", "Append", "", "", nullptr},
        {"ORDERS", "Replace", "", "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + " " + c.loadType + " " + c.key);
        options.SetDestTableName(c.table);
        options.SetLoadTypeName(c.loadType);
        options.SetUpdateKeyName(c.key);
        dest.LoadSessionOptions();
        services.messages.clear();
        // The focus counters are reset, so each case counts only the focus call its own validation
        // makes.
        for (FakeChoice* box : {&tableBox, &loadType, &updateKey}) box->focused = 0;
        EXPECT_EQ(dest.Validate(), c.focused == nullptr);
        EXPECT_EQ(services.messages, *c.refusal ? Names{c.refusal} : Names{});
        if (c.focused) {
            EXPECT_EQ(c.focused->focused, 1);
        }

        // Saving straight after loading must write back the same values, even the ones that
        // validation refused.
        dest.SaveSessionOptions();
        EXPECT_EQ(options.DestTableName(), c.table);
        EXPECT_EQ(options.LoadTypeName(), c.loadType);
        EXPECT_EQ(options.UpdateKeyName(), c.key);
    }
}

TEST_F(TableDestination, ASessionSchemaTheTargetLacksStaysTheDestinationAndTheUserIsTold) {
    options.SetSchemaName("GONE");
    options.SetDestTableName("ORDERS");
    dest.LoadSessionOptions();
    EXPECT_EQ(services.messages, Names{"Target DB Schema: \"GONE\" not exists."});
    // The missing schema is not replaced in the box by the default or any other schema.
    EXPECT_EQ(schemaBox.Text(), "") << "no other schema is shown in its place";
    // Loading the session sends no change notice.
    EXPECT_EQ(changes, 0);

    dest.SaveSessionOptions();
    EXPECT_EQ(options.SchemaName(), "GONE") << "the run writes where the summary says";

    schemaBox.UserChoose("ARCHIVE");
    EXPECT_EQ(options.SchemaName(), "ARCHIVE") << "the user's choice replaces it";
    EXPECT_EQ(tableBox.Items(), (Names{"ORDERS_2020"}));
    // Choosing a schema does not repeat the earlier message.
    EXPECT_EQ(services.messages.size(), 1u);
}

// The source's DestItemName is matched against the target tables without regard to letter case; a
// name with no match, such as "Customers", clears the choice.
TEST_F(TableDestination, ANewSourceProposesTheTableOfItsNameInAnyLetterCaseOrClearsTheChoice) {
    TTableSourceOptions source{sides.Context()};
    dest.SetSource(source);
    struct Case {
        const char* destItemName;
        const char* chosen;
        int changes;  // a chosen table is a change; none is not
    };
    const Case cases[] = {
        {"ORDERS", "ORDERS", 1},
        {"Old_Orders", "OLD_ORDERS", 1},
        {"Customers", "", 0},
        {"orders", "ORDERS", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.destItemName);
        // The count is reset so each case counts only its own notice.
        changes = 0;
        source.DestItemName = c.destItemName;
        dest.SourceChanged();
        EXPECT_EQ(tableBox.Text(), c.chosen);
        EXPECT_EQ(changes, c.changes);
        if (c.changes) {
            EXPECT_EQ(options.DestTableName(), c.chosen);
        }
    }
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(TableDestination, CancellingCreateNewTableChangesNothingAndShowDataQueriesTheChosenTable) {
    TTableSourceOptions source{sides.Context()};
    source.SetSchemaName("dbo");
    source.SetItemName("Orders");
    dest.SetSource(source);
    tableBox.UserChoose("ORDERS");
    changes = 0;
    // The fake create-table window only records that it was shown, acting like a cancel, so the
    // chosen table and the change count stay as they were.
    createTable.UserClick();
    EXPECT_EQ(windows.createTable.shown.size(), 1u);
    EXPECT_EQ(tableBox.Text(), "ORDERS");
    EXPECT_EQ(changes, 0);

    dest.ShowData();
    // The query quotes both schema and table, and the recorder adds the "target: " prefix.
    EXPECT_EQ(windows.queries, Names{"target: select * from \"DB2INST1\".\"ORDERS\""});
}

// The destination schema of a Tables To Tables session and its import
// type, made on fake controls and given to the real controllers.
class DestinationSet : public testing::Test {
protected:
    // Here a table grid is given to the schema view, so choosing a schema fills the grid's column
    // 1 with that schema's table names.
    DestinationSet() {
        contain.SetModel(options);
        contain.SchemaController().BindView(std::make_unique<TDestSchemaView>(
            schemaLabel, schemaBox, &tables, sides.destFactory.GetDictionary(), services));
        contain.BatchController().BindView(std::make_unique<TDestBatchDBView>(importType));
        contain.SetOnChange([this](const void*) { ++changes; });
    }

    // The source side is empty, because only the target's schemas and tables matter here.
    test::EmulatedSides sides{{}, TargetTables()};
    test::RecordingUIServices services;
    TSchemaContainOptions options{sides.Context()};
    TSchemaContainController contain;
    FakeLabel schemaLabel;
    FakeChoice schemaBox;
    test::FakeGrid tables;
    FakeChoice importType{{"Replace", "Append", "Struct Only"}};
    int changes = 0;
};

TEST_F(DestinationSet, AChosenSchemaListsItsTablesAndIsStoredWithTheImportType) {
    EXPECT_EQ(schemaBox.Text(), "DB2INST1");
    EXPECT_EQ(tables.ColumnTexts(1), (Names{"OLD_ORDERS", "ORDERS"}));

    schemaBox.UserChoose("ARCHIVE");
    EXPECT_EQ(tables.ColumnTexts(1), (Names{"ORDERS_2020"}));
    // The schema change sends one notice, and the options then hold the new schema's table list.
    EXPECT_EQ(changes, 1) << "the item map lists the new schema's tables";
    EXPECT_EQ(options.DestSchema(), "ARCHIVE");
    EXPECT_EQ(options.TableNames(), (Names{"ORDERS_2020"})) << "which tables must be created follows the schema";

    // Setting the import type sends no notice, and its value reaches the options only when
    // SaveSessionOptions runs.
    importType.SetText("Struct Only");
    EXPECT_EQ(changes, 1) << "the import type is no change notice";
    contain.SaveSessionOptions();
    EXPECT_EQ(options.BatchOptions().LoadType, "Struct Only");
}

TEST_F(DestinationSet, ASavedSchemaAndImportTypeAreShownAndAnUnknownImportTypeChoosesNone) {
    struct Case {
        const char* schema;
        const char* loadType;
        const char* shownSchema;
        const char* shownType;
    };
    // "Merge" is not one of the import type choices, so the box shows nothing for it.
    const Case cases[] = {
        {"ARCHIVE", "Append", "ARCHIVE", "Append"},
        {"DB2INST1", "Merge", "DB2INST1", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.schema);
        options.DestSchemaOptions().Schema = c.schema;
        options.BatchOptions().LoadType = c.loadType;
        contain.LoadSessionOptions();
        EXPECT_EQ(schemaBox.Text(), c.shownSchema);
        EXPECT_EQ(importType.Text(), c.shownType);
        // Loading saved options sends no change notice.
        EXPECT_EQ(changes, 0);
    }
}

// Which schema the group shows and what it stores: the connection's default
// at the page's start (the first schema when the target lacks it: the user
// sees it before leaving the page), a session's schema when the target has
// it, and when it lacks it the session's schema kept, no schema shown and
// the user told. Another schema is never put in place of a session's.
TEST(DestinationSchema, ASessionSchemaTheTargetLacksIsKeptAndToldNeverSwappedForAnother) {
    struct Case {
        const char* what;
        const char* user;           // the target logon's user; its name is the default schema
        const char* sessionSchema;  // nullptr: a new page, no session loaded
        const char* shown;
        const char* stored;
        Names tables;
        Names told;
    };
    // NULLID is what the box falls back to when the logon user's schema is missing.
    const char* const kFirst = "NULLID";  // the first schema the emulated target lists
    const Case cases[] = {
        {"default", "", nullptr, "DB2INST1", "DB2INST1", {"OLD_ORDERS", "ORDERS"}, {}},
        {"default the target lacks", "ghost", nullptr, kFirst, kFirst, {}, {}},
        {"session's, present", "", "ARCHIVE", "ARCHIVE", "ARCHIVE", {"ORDERS_2020"}, {}},
        {"session's, gone", "", "GONE", "", "GONE", {}, {"Target DB Schema: \"GONE\" not exists."}},
        {"session's, gone, default lacking too", "ghost", "GONE", "", "GONE", {},
         {"Target DB Schema: \"GONE\" not exists."}},
        {"session's is the default the target lacks", "ghost", "GHOST", "", "GHOST", {},
         {"Target DB Schema: \"GHOST\" not exists."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::EmulatedSides sides{{}, TargetTables()};
        // The logon is reopened with the case's user, whose name becomes the default schema; an
        // empty user keeps DB2INST1, as the first case shows.
        Connection& logon = sides.destFactory.GetConnection();
        logon.Close();
        logon.SetUserName(c.user);
        logon.Open();
        test::RecordingUIServices services;
        TSchemaContainOptions options{sides.Context()};
        TSchemaContainController contain;
        contain.SetModel(options);
        FakeLabel schemaLabel;
        FakeChoice schemaBox;
        test::FakeGrid tables;
        FakeChoice importType{{"Replace", "Append", "Struct Only"}};
        contain.SchemaController().BindView(std::make_unique<TDestSchemaView>(
            schemaLabel, schemaBox, &tables, sides.destFactory.GetDictionary(), services));
        contain.BatchController().BindView(std::make_unique<TDestBatchDBView>(importType));
        // A null session schema skips loading, so the box shows what binding alone chose for a new
        // page.
        if (c.sessionSchema) {
            options.DestSchemaOptions().Schema = c.sessionSchema;
            contain.LoadSessionOptions();
        }
        EXPECT_EQ(schemaBox.Text(), c.shown);
        EXPECT_EQ(tables.ColumnTexts(1), c.tables);
        EXPECT_EQ(services.messages, c.told);
        contain.SaveSessionOptions();
        EXPECT_EQ(options.DestSchema(), c.stored);
    }
}

}  // namespace
}  // namespace tabvane
