// The column map's decisions taken by its view and controller on a fake
// grid over the emulated DB2: which field each source column is given,
// which maps are refused with which message, and what reaches the
// session's source and destination options. No widget is made.
#include "session/EmulatedSides.h"
#include "session/TableDestOptions.h"
#include "session/TableSourceOptions.h"
#include "ui/support/FakeControls.h"
#include "ui/support/FakeGrids.h"
#include "ui/support/FakeWizardWindows.h"
#include "ui/support/RecordingUIServices.h"
#include "uilogic/wizard/FieldMapController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tabvane {
namespace {

using test::FakeButton;
using test::FakeFieldMapGrid;
using Names = std::vector<std::string>;

test::Fixture TargetTables() {
    test::Fixture fixture;
    fixture.AddTable("DB2INST1", "EVENTS")
        .Columns("ID INTEGER NOT NULL, EVENT_NAME VARCHAR(40), PLACE VARCHAR(40)")
        .PrimaryKey("ID");
    return fixture;
}

// The column map of a table destination, its view made on a fake grid and
// given to the real controller; the source's columns are set by each test.
class ColumnMap : public testing::Test {
protected:
    ColumnMap() {
        dest.SetSchemaName("DB2INST1");
        dest.SetDestTableName("EVENTS");
        dest.AfterLoad();
        map.SetEnvironment(environment);
        map.SetSourceOptions(source);
        map.SetDestOptions(dest);
        map.BindView(std::make_unique<TTableFieldMapView>(grid, selectAll, selectNone, nullptr, true, services));
    }

    // The source has these columns and the map is made afresh for them.
    void SourceColumns(const Names& columns) {
        source.OriginColumns = columns;
        map.DestChanged();
    }
    Names Fields() const {
        Names fields;
        for (int row = 0; row < grid.RowCount(); ++row) fields.push_back(map.TableMapView().GetDestField(row));
        return fields;
    }
    Names NullIfs() const {
        Names texts;
        for (int row = 0; row < grid.RowCount(); ++row) texts.push_back(grid.Text(row, TFieldMapGrid::kNullIf));
        return texts;
    }

    test::EmulatedSides sides{{}, TargetTables()};
    test::RecordingUIServices services;
    test::RecordingWizardWindows windows;
    TWizardEnvironment environment{sides.sessions, services, windows};
    TTableSourceOptions source{sides.Context()};
    TTableDestOptions dest{sides.Context()};
    TTableFieldMapController map;
    FakeFieldMapGrid grid;
    FakeButton selectAll;
    FakeButton selectNone;
};

TEST_F(ColumnMap, EachColumnGetsTheFieldOfItsNameElseOfItsPositionWhenTheCountsAgree) {
    struct Case {
        Names columns;
        Names fields;
        Names nullIfs;
    };
    const Case cases[] = {
        // By name, in any letter case; ".", ":" and "\" read as "_".
        {{"Place", "id", "Event.Name"}, {"PLACE", "ID", "EVENT_NAME"}, {"NULL", "NULL", "NULL"}},
        {{"id", "Event:Name", "Town"}, {"ID", "EVENT_NAME", "PLACE"}, {"NULL", "NULL", "NULL"}},
        // As many columns as fields: by position where no name matches.
        {{"A", "B", "C"}, {"ID", "EVENT_NAME", "PLACE"}, {"NULL", "NULL", "NULL"}},
        // Fewer columns than fields: only by name; an unmapped row has no NULLIF.
        {{"Place", "Remark"}, {"PLACE", ""}, {"NULL", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.columns));
        SourceColumns(c.columns);
        EXPECT_EQ(Fields(), c.fields);
        EXPECT_EQ(NullIfs(), c.nullIfs);
        for (int row = 0; row < grid.RowCount(); ++row) EXPECT_TRUE(grid.Include(row));
    }
}

TEST_F(ColumnMap, NextIsRefusedForNoTickedRowARowWithoutFieldTwoRowsOfOneFieldOrAnUnmappedUpdateKey) {
    SourceColumns({"ID", "Name", "Place"});
    struct Row {
        bool include;
        const char* field;
    };
    struct Case {
        std::vector<Row> rows;
        const char* loadType;
        const char* refusal;  // "" when Next may leave
        int selectedRow;      // the row the refusal points at
    };
    const Case cases[] = {
        {{{false, "ID"}, {false, "EVENT_NAME"}, {false, "PLACE"}}, "Append", "please select table fields.", -1},
        {{{true, "ID"}, {true, ""}, {true, "PLACE"}}, "Append", "please config field #2", 1},
        {{{true, "PLACE"}, {true, "ID"}, {true, "PLACE"}}, "Append",
         "field #3 should not same as field #1 please change it.", 2},
        {{{true, "PLACE"}, {true, "ID"}, {false, "PLACE"}}, "Append", "", -1},  // an unticked row maps nothing
        {{{false, "ID"}, {true, "EVENT_NAME"}, {true, "PLACE"}}, "Update", "Please check Update Key: ID", -1},
        {{{false, "ID"}, {true, "EVENT_NAME"}, {true, "PLACE"}}, "Append", "", -1},
        {{{true, "ID"}, {true, "EVENT_NAME"}, {false, ""}}, "Upsert", "", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.refusal) + " " + c.loadType);
        for (std::size_t row = 0; row < c.rows.size(); ++row) {
            grid.SetInclude(static_cast<int>(row), c.rows[row].include);
            map.TableMapView().SetDestField(static_cast<int>(row), c.rows[row].field);
        }
        dest.SetLoadTypeName(c.loadType);
        dest.SetUpdateKeyName("ID");
        services.messages.clear();
        grid.SelectRow(-1);
        EXPECT_EQ(map.Validate(), *c.refusal == '\0');
        EXPECT_EQ(services.messages, *c.refusal ? Names{c.refusal} : Names{});
        EXPECT_EQ(grid.SelectedRow(), c.selectedRow);
    }
}

TEST_F(ColumnMap, TheTickedRowsReachTheSessionInGridOrderAndComeBackFromIt) {
    SourceColumns({"Remark", "ID", "Place"});
    grid.SetInclude(0, false);
    grid.SetText(2, TFieldMapGrid::kNullIf, "");
    grid.UserChooseDest(2, "EVENT_NAME");
    EXPECT_EQ(grid.Text(2, TFieldMapGrid::kNullIf), "NULL") << "a field chosen by the user writes \"NULL\" as NULL";
    map.Commit();
    EXPECT_EQ(source.SelectedColumnNames(), (Names{"ID", "Place"}));
    ASSERT_EQ(dest.FieldCount(), 2);
    EXPECT_EQ(dest.FieldName(0), "ID");
    EXPECT_EQ(dest.FieldName(1), "EVENT_NAME");
    EXPECT_EQ(dest.FieldNullIf(1), "NULL");

    grid.SetRowCount(0);
    map.LoadSessionOptions();
    EXPECT_FALSE(grid.Include(0)) << "a column the session does not select comes back unticked";
    EXPECT_EQ(Fields(), (Names{"", "ID", "EVENT_NAME"}));
    EXPECT_EQ(NullIfs()[2], "NULL");
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(ColumnMap, SelectAllAndSelectNoneTickEveryRowAndReachTheSession) {
    SourceColumns({"ID", "Name", "Place"});
    selectNone.UserClick();
    for (int row = 0; row < grid.RowCount(); ++row) EXPECT_FALSE(grid.Include(row));
    EXPECT_EQ(dest.FieldCount(), 0);
    EXPECT_FALSE(map.Validate()) << "Next is refused until a row is ticked again";

    selectAll.UserClick();
    for (int row = 0; row < grid.RowCount(); ++row) EXPECT_TRUE(grid.Include(row));
    EXPECT_EQ(source.SelectedColumnNames(), (Names{"ID", "Name", "Place"}));
    EXPECT_EQ(dest.FieldCount(), 3);
}

}  // namespace
}  // namespace tabvane
