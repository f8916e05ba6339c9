// The item map's decisions (Tables To Tables) taken by its column
// controllers on a fake item grid over the emulated servers: which rows the
// chosen tables make, which destination table each row is matched with,
// what reaches the session's map, and which rows are refused with which
// message. No widget is made.
#include "session/ConvertSession.h"
#include "session/EmulatedSides.h"
#include "session/ItemDestSetOptions.h"
#include "session/ItemMapColumnOptions.h"
#include "session/ItemSourceSetOptions.h"
#include "session/NToNItemMapOptions.h"
#include "session/SchemaChoiceOptions.h"
#include "session/SchemaContainOptions.h"
#include "ui/support/FakeGrids.h"
#include "ui/support/FakeWizardWindows.h"
#include "ui/support/RecordingUIServices.h"
#include "uilogic/wizard/ItemMapColumns.h"
#include "uilogic/wizard/ItemMapPackage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tabvane {
namespace {

using test::FakeItemGrid;
using Names = std::vector<std::string>;

// Grid column indexes taken from the package, so the tests read the same cells as the controllers.
constexpr int kInclude = TItemMapUIPackage::kIncludeColumn;
constexpr int kDest = TItemMapUIPackage::kDestColumn;

// No target table matches "Customers", so that source table can only be matched with "To Be
// Created".
test::Fixture TargetTables() {
    test::Fixture fixture;
    fixture.AddTable("DB2INST1", "ORDERS").Columns("ID INTEGER NOT NULL, NAME VARCHAR(50)");
    fixture.AddTable("DB2INST1", "ORDER_DETAILS").Columns("ORDERID INTEGER, QTY INTEGER");
    return fixture;
}

// The item map of a Tables To Tables session, its source and destination
// columns made on one fake grid and given to the real controllers.
class ItemRows : public testing::Test {
protected:
    // All three controllers share the session's map as model, and each gets its own view over the
    // one fake grid, so a cell one column writes is what the others read. The table names are
    // refreshed before DestChanged; the first test reads the destination list straight after
    // construction and expects both target tables plus "To Be Created".
    ItemRows() {
        for (TItemMapColumnController* column : std::initializer_list<TItemMapColumnController*>{&source, &dest, &fields}) {
            column->SetEnvironment(environment);
            column->SetModel(Map());
            column->BindView(std::make_unique<TItemMapGridView>(grid));
        }
        Container().RefreshTableNames();
        dest.DestChanged();
    }

    // A reference dynamic_cast throws std::bad_cast if the session's parts are of other types, so
    // a session of another kind fails loudly.
    TNToNItemMapOptions& Map() { return dynamic_cast<TNToNItemMapOptions&>(session->ItemMap()); }
    TSchemaChoiceOptions& Choice() {
        return dynamic_cast<TSchemaChoiceOptions&>(dynamic_cast<TNItemSourceSetOptions&>(session->SourceSet()).Choice());
    }
    TSchemaContainOptions& Container() {
        return dynamic_cast<TSchemaContainOptions&>(dynamic_cast<TNItemDestSetOptions&>(session->DestSet()).Container());
    }
    // The user chose these tables on the source page.
    void ChooseTables(const Names& tables) {
        // The rows are rebuilt from the source choice first, and the destination column then
        // matches those rows.
        Choice().Items() = tables;
        source.SourceChanged();
        dest.MatchRows();
    }
    Names Column(int column) const {
        Names cells;
        for (int row = 0; row < grid.RowCount(); ++row) cells.push_back(grid.Cell(row, column));
        return cells;
    }

    test::EmulatedSides sides{test::SampleSource(), TargetTables()};
    test::RecordingUIServices services;
    test::RecordingWizardWindows windows;
    TWizardEnvironment environment{sides.sessions, services, windows};
    // The session made for "TableSetToTableSet"; Map, Choice and Container all reach into it.
    std::unique_ptr<TConvertSession> session = sides.NewSession("TableSetToTableSet");
    TTableItemMapSourceColumnController source;
    TTableItemMapDestColumnController dest;
    TTableItemMapFiledsConfigColumnController fields;
    FakeItemGrid grid;
};

TEST_F(ItemRows, EachChosenTableIsARowMatchedWithTheDestinationTableOfItsNameOrToBeCreated) {
    EXPECT_EQ(grid.ListItems(kDest), (Names{"ORDERS", "ORDER_DETAILS", "To Be Created"}));
    ChooseTables({"Orders", "Order Details", "Customers"});
    EXPECT_EQ(Column(TItemMapUIPackage::kSourceColumn), (Names{"Orders", "Order Details", "Customers"}));
    // In any letter case, else as the table creator names a new table.
    EXPECT_EQ(Column(kDest), (Names{"ORDERS", "ORDER_DETAILS", "To Be Created"}));
    for (int row = 0; row < grid.RowCount(); ++row) EXPECT_TRUE(grid.Checked(row, kInclude));

    grid.SetChecked(2, kInclude, false);
    // dest.ViewToModel keeps all three rows and marks the unticked one as not selected, so Items
    // has 3 entries while ItemCount counts only the 2 selected.
    dest.ViewToModel();
    ASSERT_EQ(Map().Items.size(), 3u);
    EXPECT_EQ(Map().Items[1].DestName, "ORDER_DETAILS");
    EXPECT_FALSE(Map().Items[2].Selected) << "an unticked row stays in the map, not selected";
    EXPECT_EQ(Map().ItemCount(), 2);

    // source.ViewToModel, unlike dest.ViewToModel, drops the unticked row from Items.
    source.ViewToModel();
    EXPECT_EQ(Map().Items.size(), 2u) << "the source column keeps the ticked rows only";
}

TEST_F(ItemRows, NextIsRefusedWithoutATickedRowOrForATickedRowWithoutDestination) {
    ChooseTables({"Orders", "Customers"});
    struct Case {
        bool included[2];
        const char* dest[2];
        const char* refusal;  // "" when Next may leave
        int selectedRow;
    };
    // Messages number rows from 1 while selectedRow is 0-based: the second row's refusal reads
    // "#2" and selects row 1. An unticked row without a destination is never checked, so it lets
    // Next pass.
    const Case cases[] = {
        {{false, false}, {"ORDERS", "To Be Created"}, "please select items", 0},
        {{true, true}, {"ORDERS", ""}, "please config dest table #2", 1},
        {{true, false}, {"ORDERS", ""}, "", -1},
        {{false, true}, {"", "To Be Created"}, "", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refusal);
        for (int row = 0; row < 2; ++row) {
            grid.SetChecked(row, kInclude, c.included[row]);
            grid.SetCell(row, kDest, c.dest[row]);
        }
        services.messages.clear();
        grid.selectedRow = -1;
        // The && short-circuits, so dest.Validate runs only when source.Validate passes, and at
        // most one message is recorded.
        const bool left = source.Validate() && dest.Validate();
        EXPECT_EQ(left, *c.refusal == '\0');
        EXPECT_EQ(services.messages, *c.refusal ? Names{c.refusal} : Names{});
        EXPECT_EQ(grid.selectedRow, c.selectedRow);
    }
}

TEST_F(ItemRows, ATickedRowOfAnExistingTableNeedsAFieldMapWhoseTickedEntriesNameBothSides) {
    ChooseTables({"Orders", "Customers"});
    auto& columns = dynamic_cast<TTableItemMapDestColumnOptions&>(Map().DestColumns());
    struct Case {
        const char* map;  // the stored map of "Orders"; nullptr: none
        const char* refusal;
    };
    // Entries are split by "|" and fields by ";": the tick ("-1" ticked, "0" unticked), the source
    // column and the destination field. Entries are numbered from 1, so an empty destination on
    // the second entry names "field #2 Name".
    const Case cases[] = {
        {nullptr, "please config table #1 Orders fields"},
        {"", "please config table #1 Orders fields"},
        {"-1;ID;ID;;0|-1;Name;NAME;;0", ""},
        {"-1;ID;ID;;0|0;Name;;;0", ""},  // an unticked entry needs no field
        {"-1;ID;ID;;0|-1;Name;;;0", "please config table #1 Orders field #2 Name"},
        {"-1;ID", "please config table #1 Orders field #1 ID"},
        {"maybe;ID;ID;;0", "please config table #1 Orders field #1: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.map ? c.map : "(none)");
        // The field maps are reset for each case, so an earlier case's map of "Orders" does not
        // remain.
        columns.FieldsMaps = NameValueList();
        if (c.map) columns.FieldsMaps.Set("Orders", c.map);
        services.messages.clear();
        EXPECT_EQ(fields.Validate(), *c.refusal == '\0');
        if (*c.refusal == '\0') {
            EXPECT_TRUE(services.messages.empty());
        } else {
            ASSERT_EQ(services.messages.size(), 1u);
            // rfind(prefix, 0) == 0 checks only that the message starts with the refusal; for
            // "maybe" the parser's own text follows the ": ".
            EXPECT_EQ(services.messages[0].rfind(c.refusal, 0), 0u) << services.messages[0];
        }
    }
}

}  // namespace
}  // namespace tabvane
