// Sessions of every convert type run end to end on the server emulators,
// the way a command-line run does it: saved to a session file, loaded by
// the session object factory, run by its executor with the log outputer.
#include "app/DBConvertCmdLineProcessor.h"
#include "e2e/SessionRun.h"
#include "session/SetSessions.h"
#include "session/NToNItemMapOptions.h"
#include "session/QuerySourceOptions.h"
#include "session/TableSourceOptions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tabvane {
namespace {

using test::Fixture;
using test::FixtureValue;
using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;
using test::Lines;
using test::RowsOf;
using test::WritesOf;

// Similar tables of the shape of dbo.Orders, each with rows of its own.
void AddSimilarTable(Fixture& fixture, const std::string& name, int firstId, int rows) {
    // Each table gets rows numbered from 1, so its IDs run from firstId to firstId + rows - 1 and
    // each name is the table's name and the row number. Every row has the same date and amount.
    fixture.AddTable("dbo", name)
        .Columns("ID int not null, Name nvarchar(50), Ordered datetime, Amount decimal(10,2)")
        .Rows(rows, [&](int i) -> std::vector<FixtureValue> {
            // For example, Orders2 has firstId 20, so row 3 becomes ID 22 named "Orders2 3", the
            // last row SimilarTablesToOneTable expects.
            return {firstId + i - 1, name + " " + std::to_string(i), "2024-03-05 10:11:12", "1.50"};
        });
}

class SessionRunTest : public test::SessionRunFixture {
protected:
    // The source is the sample source plus the tables below. The target is the sample target,
    // whose DB2INST1.ORDERS these tests load.
    SessionRunTest() : SessionRunFixture(Sources(), test::SampleTarget()) {}

    static Fixture Sources() {
        Fixture fixture = test::SampleSource();
        // With firstId t * 10 and three rows each, Orders1 holds IDs 10 to 12 and Orders5 holds 50
        // to 52. No two tables share an ID, so rows loaded into one ORDERS stay apart.
        for (int t = 1; t <= 5; ++t) AddSimilarTable(fixture, "Orders" + std::to_string(t), t * 10, 3);
        // Row i gets ID i, so the 200 rows run from ID 1 to 200. APartOfTheRowsIsRows51To150
        // relies on this.
        fixture.AddTable("dbo", "Big").Columns("ID int not null, Name nvarchar(20)").Rows(200, [](int i) {
            return std::vector<FixtureValue>{i, "n" + std::to_string(i)};
        });
        return fixture;
    }

    // The destination DB2INST1.ORDERS with a load type, every column
    // mapped by name (dates "auto detect").
    void MapAllOrderColumns(TConvertSession& session, const std::string& loadType) {
        TSourceOptions& source = session.SourceSet().Source();
        // The columns are mapped by position: AddColumn pairs each source index with its name, and
        // the fields added below pair with them in the same order.
        source.MapColumns = true;
        const Lines columns = {"ID", "Name", "Ordered", "Amount"};
        for (int i = 0; i < 4; ++i) source.AddColumn(i, columns[static_cast<std::size_t>(i)]);
        TTableDestOptions& dest = TableDest(session);
        dest.SetSchemaName("DB2INST1");
        dest.SetDestTableName("ORDERS");
        dest.SetLoadTypeName(loadType);
        dest.SetUpdateKeyName("ID");
        dest.AfterLoad();
        // The field names are upper case, as in the DB2 table, while the source columns keep their
        // SQL Server case.
        for (const char* field : {"ID", "NAME", "ORDERED", "AMOUNT"}) dest.AddField({field, "auto detect", ""});
    }

    // A session of a set convert type over tables of dbo.
    std::unique_ptr<TConvertSession> SetSession(const std::string& convertType, const Lines& tables) {
        // The tables are chosen from dbo. The caller still has to give the destination, as
        // SimilarTables and TablesToTables do.
        auto session = sides_.NewSession(convertType);
        test::ChooseSourceTables(*session, "dbo", tables);
        return session;
    }

    // A Similar Tables To 1 Table session over the tables into ORDERS.
    std::unique_ptr<TConvertSession> SimilarTables(const Lines& tables, const std::string& loadType) {
        // "TableSetToTable" is the convert type that loads many similar tables into the one ORDERS
        // table.
        auto session = SetSession("TableSetToTable", tables);
        MapAllOrderColumns(*session, loadType);
        return session;
    }

    // A Tables To Tables session over the tables into schema DB2INST1.
    std::unique_ptr<TConvertSession> TablesToTables(const Lines& tables, const std::string& loadType) {
        // "TableSetToTableSet" maps each table to a table of its own in DB2INST1. Tests that need
        // a particular map set its Items themselves.
        auto session = SetSession("TableSetToTableSet", tables);
        test::LoadIntoSchema(*session, "DB2INST1", loadType);
        return session;
    }

};

// A datetime source loads its fractions of a second.
const std::string kInsertOrder =
    "insert into \"DB2INST1\".\"ORDERS\" (\"ID\",\"NAME\",\"ORDERED\",\"AMOUNT\") \r\n"
    "  values (?,?,TIMESTAMP_FORMAT(?,'YYYY-MM-DD HH24:MI:SS.FF6'),?)  ";

TEST_F(SessionRunTest, TableToTable) {
    auto session = sides_.NewSession("TableToTable");
    auto& source = dynamic_cast<TTableSourceOptions&>(session->SourceSet().Source());
    source.SetSchemaName("dbo");
    source.SetItemName("Orders");
    MapAllOrderColumns(*session, "Append");
    // The saved file's extension .uld is the one the other Table To Table runs use.
    EXPECT_EQ(Run(*session, "orders.uld"), ExitStatus::Success);

    EXPECT_THAT(RowsOf(sides_.target, "DB2INST1", "ORDERS"),
                ElementsAre(Lines{"1", "Alice", "2024-03-05 10:11:12", "12.50"}, Lines{"2", "Bob", "NULL", "7.25"},
                            Lines{"3", "Carol", "2024-01-02 00:00:00", "0.10"}));
    // The select lists the mapped columns in bracketed form and in the mapped order.
    EXPECT_THAT(sides_.source.Statements(), Contains("select [ID],[Name],[Ordered],[Amount] from [dbo].[Orders]"));
    const std::string& insert = kInsertOrder;
    // Bob's NULL date is bound as NULL rather than formatted. The other dates gain six zero
    // fractional digits to match the FF6 format. One commit follows the last insert.
    EXPECT_THAT(WritesOf(sides_.target),
                ElementsAre(insert + "[1, 'Alice', '2024-03-05 10:11:12.000000', 12.50]", insert + "[2, 'Bob', NULL, 7.25]",
                            insert + "[3, 'Carol', '2024-01-02 00:00:00.000000', 0.10]", "commit"));
    // For a table destination the log adds a Verified line: the row count after the load (3)
    // equals the rows before it (0) plus the records committed (3).
    EXPECT_THAT(logLines_, ElementsAre("Start Convert", "From Table: dbo.Orders", "To Table: \"DB2INST1\".\"ORDERS\"",
                                       "3 records    Elapsed: 00:00:00", "Records: 3 read, 3 committed, 0 rejected, 0 lost.",
                                       "Verified: \"DB2INST1\".\"ORDERS\" holds 3 rows, as expected (0 before the load "
                                       "+ 3 committed).",
                                       "Total Convert Records: 3", "End Convert"));
}

// Columns chosen in another order than the table's, and not all of them:
// each lands in the field it was mapped to, and a date detected from the
// sample is detected from its own column.
TEST_F(SessionRunTest, TableColumnsInAnotherOrderLandInTheirFields) {
    auto session = sides_.NewSession("TableToTable");
    auto& source = dynamic_cast<TTableSourceOptions&>(session->SourceSet().Source());
    source.SetItemName("Orders");
    source.MapColumns = true;
    // The mapping order is Amount, Ordered, ID, and Name is left out. The select and the bound
    // values follow that order, not the table's.
    source.AddColumn(3, "Amount");
    source.AddColumn(2, "Ordered");
    source.AddColumn(0, "ID");
    TTableDestOptions& dest = TableDest(*session);
    // No schema is set here, yet the select reads [dbo].[Orders] and the rows are checked in
    // DB2INST1.ORDERS.
    dest.SetDestTableName("ORDERS");
    dest.SetLoadTypeName("Append");
    dest.AfterLoad();
    dest.AddField({"AMOUNT", "", ""});
    dest.AddField({"ORDERED", "auto detect", ""});
    dest.AddField({"ID", "", ""});
    EXPECT_EQ(Run(*session, "reordered.uld"), ExitStatus::Success);
    EXPECT_THAT(sides_.source.Statements(), Contains("select [Amount],[Ordered],[ID] from [dbo].[Orders]"));
    EXPECT_THAT(WritesOf(sides_.target).front(),
                HasSubstr("values (?,TIMESTAMP_FORMAT(?,'YYYY-MM-DD HH24:MI:SS.FF6'),?)  "
                          "[12.50, '2024-03-05 10:11:12.000000', 1]"));
    // NAME was never mapped, so every row holds NULL there. The detected dates still come from the
    // Ordered column.
    EXPECT_THAT(RowsOf(sides_.target, "DB2INST1", "ORDERS"),
                ElementsAre(Lines{"1", "NULL", "2024-03-05 10:11:12", "12.50"}, Lines{"2", "NULL", "NULL", "7.25"},
                            Lines{"3", "NULL", "2024-01-02 00:00:00", "0.10"}));
}

TEST_F(SessionRunTest, QueryToTable) {
    // Row 1 exists before the run, with AMOUNT 0, so that the upsert must update it instead of
    // inserting a duplicate.
    sides_.target.Execute("insert into DB2INST1.ORDERS (ID, NAME, AMOUNT) values (1, 'Old', 0)");
    auto session = sides_.NewSession("QueryToTable");
    dynamic_cast<TQuerySourceOptions&>(session->SourceSet().Source())
        .SetQueryText("select Name, ID\r\nfrom dbo.Orders\nwhere ID < 3;");
    TSourceOptions& source = session->SourceSet().Source();
    source.MapColumns = true;
    source.AddColumn(1, "ID");
    source.AddColumn(0, "Name");
    TTableDestOptions& dest = TableDest(*session);
    dest.SetDestTableName("ORDERS");
    dest.SetLoadTypeName("Upsert");
    dest.SetUpdateKeyName("ID");
    dest.AfterLoad();
    dest.AddField({"ID", "", ""});
    dest.AddField({"NAME", "", ""});
    EXPECT_EQ(Run(*session, "query.ulq"), ExitStatus::Success);

    // The merge on ID replaces row 1's name and keeps its AMOUNT of 0.00, because AMOUNT is not
    // mapped. Row 2 is new, so its AMOUNT is NULL.
    EXPECT_THAT(RowsOf(sides_.target, "DB2INST1", "ORDERS"),
                ElementsAre(Lines{"1", "Alice", "NULL", "0.00"}, Lines{"2", "Bob", "NULL", "NULL"}));
    EXPECT_THAT(sides_.source.Statements(), Contains("select Name, ID\r\nfrom dbo.Orders\r\nwhere ID < 3"));
    const Lines writes = WritesOf(sides_.target);
    // Two MERGE statements, one per row, and one commit.
    ASSERT_EQ(writes.size(), 3u);
    EXPECT_THAT(writes[0], HasSubstr("[1, 'Alice']"));
    EXPECT_THAT(writes[0], testing::StartsWith("MERGE INTO \"DB2INST1\".\"ORDERS\""));
    EXPECT_THAT(writes[1], HasSubstr("[2, 'Bob']"));
    EXPECT_EQ(writes[2], "commit");
    EXPECT_THAT(logLines_, ElementsAre("Start Convert",
                                       "From Query: select Name, ID\r\nfrom dbo.Orders\r\nwhere ID < 3",
                                       "To Table: \"DB2INST1\".\"ORDERS\"", "2 records    Elapsed: 00:00:00",
                                       "Records: 2 read, 2 committed, 0 rejected, 0 lost.", "Total Convert Records: 2",
                                       "End Convert"));
}

TEST_F(SessionRunTest, SimilarTablesToOneTable) {
    // Row 99 exists only to show that Replace empties the table. Six rows remain, none of them row
    // 99.
    sides_.target.Execute("insert into DB2INST1.ORDERS (ID, NAME) values (99, 'replaced')");
    auto session = SimilarTables({"Orders1", "Orders2"}, "Replace");
    EXPECT_EQ(Run(*session, "similar.uls"), ExitStatus::Success);

    const auto rows = RowsOf(sides_.target, "DB2INST1", "ORDERS");
    ASSERT_EQ(rows.size(), 6u) << "the earlier row was replaced";
    EXPECT_EQ(rows[0], (Lines{"10", "Orders1 1", "2024-03-05 10:11:12", "1.50"}));
    EXPECT_EQ(rows[5], (Lines{"22", "Orders2 3", "2024-03-05 10:11:12", "1.50"}));
    // One writer for both tables: the table emptied once, one final commit.
    const Lines writes = WritesOf(sides_.target);
    // Nine writes: a truncate, then a delete, then three inserts for each of the two tables, then
    // one commit.
    ASSERT_EQ(writes.size(), 9u);
    EXPECT_THAT(writes[0], testing::StartsWith("truncate table \"DB2INST1\".\"ORDERS\" -> "));
    EXPECT_EQ(writes[1], "delete from \"DB2INST1\".\"ORDERS\"");
    EXPECT_EQ(writes[2], kInsertOrder + "[10, 'Orders1 1', '2024-03-05 10:11:12.000000', 1.50]");
    EXPECT_EQ(writes[7], kInsertOrder + "[22, 'Orders2 3', '2024-03-05 10:11:12.000000', 1.50]");
    EXPECT_EQ(writes[8], "commit");
    EXPECT_THAT(logLines_, Contains("Total Convert Records: 6"));
    EXPECT_THAT(Summary(), ElementsAre("Total 2 tables", "Converted 2 tables", "Succeeded 2 tables",
                                       "Failed (partly) 0 tables"));
}

// A table map into the schema DB2INST1: Orders into the existing ORDERS by
// its stored field map, Order Details into a table created from its SQL
// Server definition, whose index follows its rows.
TEST_F(SessionRunTest, TablesToTablesCreatesATableFromItsSourceDefinition) {
    auto session = TablesToTables({"Orders", "Order Details"}, "Append");
    auto& map = dynamic_cast<TNToNItemMapOptions&>(session->ItemMap());
    // The third item is unchecked, so Customers is not converted. The summary counts only 2
    // tables.
    map.Items = {{true, "Orders", "ORDERS"}, {true, "Order Details", kToBeCreated}, {false, "Customers", "X"}};
    dynamic_cast<TTableItemMapDestColumnOptions&>(map.DestColumns())
        .FieldsMaps.Add("Orders", "-1;ID;ID;;0|-1;Name;NAME;;0|0;Ordered;;;0|-1;Amount;AMOUNT;;0");
    EXPECT_EQ(Run(*session, "all.ula"), ExitStatus::Success);

    EXPECT_THAT(RowsOf(sides_.target, "DB2INST1", "ORDERS"),
                ElementsAre(Lines{"1", "Alice", "NULL", "12.50"}, Lines{"2", "Bob", "NULL", "7.25"},
                            Lines{"3", "Carol", "NULL", "0.10"}));
    EXPECT_THAT(RowsOf(sides_.target, "DB2INST1", "Order Details"),
                ElementsAre(Lines{"1", "Tea", "2"}, Lines{"2", "Coffee", "1"}));
    const Lines writes = WritesOf(sides_.target);
    // Nine writes: Orders' three inserts and commit, the create table, Order Details' two inserts
    // and commit, then the index.
    ASSERT_EQ(writes.size(), 9u);
    EXPECT_THAT(writes[2], HasSubstr("[3, 'Carol', 0.10]"));
    EXPECT_EQ(writes[3], "commit");
    EXPECT_THAT(writes[4], testing::StartsWith("create table \"DB2INST1\".\"Order Details\" (\r\n"
                                               "\"OrderID\" integer not null ,\r\n"));
    EXPECT_THAT(writes[5], HasSubstr("[1, 'Tea', 2]"));
    EXPECT_EQ(writes[7], "commit");
    // The index comes after the commit of the rows, as the last write.
    EXPECT_EQ(writes[8], "create index IX_Qty_OrderDetails on \"DB2INST1\".\"Order Details\" (\"Qty\")");
    EXPECT_THAT(Summary(), ElementsAre("Total 2 tables", "Converted 2 tables", "Succeeded 2 tables",
                                       "Failed (partly) 0 tables"));
    // The map now names the created table and keeps the map it made.
    const auto& after = dynamic_cast<TNToNItemMapOptions&>(ran_->ItemMap());
    // The kToBeCreated placeholder has been replaced by the created table's name in the session
    // that ran.
    EXPECT_EQ(after.Items[1], (TItemMapItem{true, "Order Details", "Order Details"}));
    const auto& columns = dynamic_cast<TTableItemMapDestColumnOptions&>(
        const_cast<TNToNItemMapOptions&>(after).DestColumns());
    EXPECT_EQ(columns.FieldsMaps.Value("Order Details"),
              "-1;OrderID;OrderID;;0|-1;Product;Product;;0|-1;Qty;Qty;;0");
    const std::string saved = sides_.home.File("after.ula");
    ran_->SaveToFile(saved);
    // The saved line holds only the two checked items: the unchecked Customers item is not
    // written.
    EXPECT_THAT(test::ReadAll(saved), HasSubstr("TableMaps=-1;Orders;ORDERS|-1;Order Details;Order Details\r\n"));
    // A second run finds the table and applies the map it stored.
    sides_.target.Execute("delete from DB2INST1.ORDERS");
    sides_.target.Execute("delete from DB2INST1.\"Order Details\"");
    auto again = sides_.LoadSession(saved);
    EXPECT_EQ(Run(*again, "again.ula"), ExitStatus::Success);
    EXPECT_EQ(sides_.target.RowCount("DB2INST1", "Order Details"), 2);
    // Seven writes: three plus two inserts and one commit per table. The table already exists now,
    // so the second run neither creates it nor makes its index.
    EXPECT_EQ(WritesOf(sides_.target).size(), 7u) << "five rows and two commits: no table created, no index made";
}

// ---- The edge cases of a run ----

TEST_F(SessionRunTest, AnItemThatCannotBeConfiguredFailsAloneAndIsListed) {
    // The second table has no stored field map for its existing table.
    auto session = TablesToTables({"Orders1", "Orders2", "Orders3"}, "Append");
    auto& map = dynamic_cast<TNToNItemMapOptions&>(session->ItemMap());
    map.Items = {{true, "Orders1", "ORDERS"}, {true, "Orders2", "ORDERS"}, {true, "Orders3", "ORDERS"}};
    auto& fieldsMaps = dynamic_cast<TTableItemMapDestColumnOptions&>(map.DestColumns()).FieldsMaps;
    for (const char* table : {"Orders1", "Orders3"}) fieldsMaps.Add(table, "-1;ID;ID;;0|-1;Name;NAME;;0");
    EXPECT_EQ(Run(*session, "unmapped.ula"), ExitStatus::Failed);
    // Six rows means both mapped tables loaded their three rows each around the failed item.
    EXPECT_EQ(sides_.target.RowCount("DB2INST1", "ORDERS"), 6);
    EXPECT_THAT(logLines_, Contains("ConvertSessionExecutor.Convert ConvertSession.ConfigOne(1) Exception"));
    EXPECT_THAT(logLines_, Contains("The session holds no field map for the source table Orders2 into DB: TARGETDB, "
                                    "Table: DB2INST1.ORDERS. Map its fields on the item mapping page and save the "
                                    "session."));
    // An item that fails before it is set up is listed by its index in the map, starting from 0,
    // not by its table.
    EXPECT_THAT(Summary(), ElementsAre("Total 3 tables", "Converted 3 tables", "Succeeded 2 tables",
                                       "Failed (partly) 1 tables", "Failed (partly) tables:", "Item on index: 1"));
}

TEST_F(SessionRunTest, AMissingSourceTableFailsItsItemSayingSo) {
    auto session = SimilarTables({"Orders1", "Missing"}, "Append");
    EXPECT_EQ(Run(*session, "missing.uls"), ExitStatus::Failed);
    // Only Orders1's three rows arrive. The failing table does not undo them.
    EXPECT_EQ(sides_.target.RowCount("DB2INST1", "ORDERS"), 3);
    // The server's own reason, not a guess at one.
    EXPECT_THAT(logLines_, Contains(AllOf(StartsWith("The source DB: SourceDb, Table: dbo.Missing cannot be read: "),
                                          HasSubstr("Invalid object name 'dbo.Missing'"))));
}

TEST_F(SessionRunTest, AStopDuringTheSecondOfFiveEndsTheRunAfterIt) {
    auto session = SimilarTables({"Orders1", "Orders2", "Orders3", "Orders4", "Orders5"}, "Append");
    // Counts the message pump's calls. Each record in these runs pumps once, as the stop point
    // below assumes.
    int records = 0;
    const ExitStatus outcome = Run(*session, "stop.uls", [&](TSessionExecutor& executor) {
        // After the first record of the second table.
        SetMessagePump([&records, &executor] {
            // The 4th call comes after Orders1's three records and the first record of Orders2.
            if (++records == 4) executor.Stop();
        });
    });
    // A stop gives Partly, not Failed. Orders3 to Orders5 are never started: 2 of 5 converted.
    EXPECT_EQ(outcome, ExitStatus::Partly);
    EXPECT_THAT(logLines_, Contains("Stopped"));
    EXPECT_THAT(Summary(), ElementsAre("Total 5 tables", "Converted 2 tables", "Succeeded 1 tables",
                                       "Failed (partly) 1 tables", "Failed (partly) tables:",
                                       "DB: SourceDb, Table: dbo.Orders2"));
    // Four rows means Orders1's three rows and the one Orders2 record written before the stop are
    // committed, not rolled back.
    EXPECT_EQ(sides_.target.RowCount("DB2INST1", "ORDERS"), 4) << "what was converted before the stop is kept";
    EXPECT_EQ(WritesOf(sides_.target).back(), "commit");
}

TEST_F(SessionRunTest, StructOnlyCreatesTablesAndConvertsNoRows) {
    // The destination is the create placeholder, so this run has a table to create.
    auto session = TablesToTables({"Order Details"}, "Struct Only");
    dynamic_cast<TNToNItemMapOptions&>(session->ItemMap()).Items = {{true, "Order Details", kToBeCreated}};
    EXPECT_EQ(Run(*session, "struct.ula"), ExitStatus::Success);
    EXPECT_EQ(sides_.target.RowCount("DB2INST1", "Order Details"), 0);
    const Lines writes = WritesOf(sides_.target);
    // Only the create table and its index, with no commit among the writes, because no rows are
    // loaded.
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_THAT(writes[0], testing::StartsWith("create table \"DB2INST1\".\"Order Details\""));
    EXPECT_EQ(writes[1], "create index IX_Qty_OrderDetails on \"DB2INST1\".\"Order Details\" (\"Qty\")");
    EXPECT_THAT(logLines_, ElementsAre("Start Convert", "Total Convert Records: 0", "End Convert"));
}

TEST_F(SessionRunTest, APartOfTheRowsIsRows51To150) {
    // The table is created first because Table To Table loads into an existing table. Unlike Order
    // Details, it is not made from its source definition.
    sides_.target.Execute("create table DB2INST1.BIG (ID INTEGER NOT NULL, NAME VARCHAR(20))");
    auto session = TableToTable("Big", "BIG", "Append", {"ID", "NAME"});
    // "Part" skips SkipRows rows and then loads LoadRows rows. With 50 skipped and 100 loaded, IDs
    // 51 to 150 arrive.
    session->RowsSelect().LoadRowsType = "Part";
    session->RowsSelect().LoadRows = 100;
    session->RowsSelect().SkipRows = 50;
    EXPECT_EQ(Run(*session, "part.uld"), ExitStatus::Success);
    const auto rows = RowsOf(sides_.target, "DB2INST1", "BIG");
    ASSERT_EQ(rows.size(), 100u);
    EXPECT_EQ(rows.front(), (Lines{"51", "n51"}));
    EXPECT_EQ(rows.back(), (Lines{"150", "n150"}));
    EXPECT_THAT(logLines_, Contains("Total Convert Records: 100"));
}

// The last table of a similar-tables session fails: the records of the
// earlier tables, reported as converted, stay in the table, and the run's
// outcome says it failed.
TEST_F(SessionRunTest, AFailingLastTableKeepsTheEarlierTablesRecords) {
    // Broken has no Amount column, which MapAllOrderColumns maps. Its conversion fails when the
    // data is read, not when the item is set up.
    sides_.source.Execute("create table dbo.Broken (ID int, Name nvarchar(50), Ordered datetime)");
    sides_.source.Execute("insert into dbo.Broken values (90, 'b', null)");
    auto session = SimilarTables({"Orders1", "Orders2", "Broken"}, "Append");
    // Unlike a stop, a table that fails makes the outcome Failed, even though the earlier tables
    // succeeded.
    EXPECT_EQ(Run(*session, "broken.uls"), ExitStatus::Failed);
    EXPECT_EQ(sides_.target.RowCount("DB2INST1", "ORDERS"), 6);
    EXPECT_THAT(logLines_, Contains("ConvertSessionExecutor.Convert GridDataConverter.Execute Exception"));
    EXPECT_THAT(logLines_, Contains("The source column \"Amount\" no longer exists in DB: SourceDb, Table: "
                                    "dbo.Broken. Map the columns of this item again."));
    EXPECT_THAT(Summary(), ElementsAre("Total 3 tables", "Converted 3 tables", "Succeeded 2 tables",
                                       "Failed (partly) 1 tables", "Failed (partly) tables:",
                                       "DB: SourceDb, Table: dbo.Broken"));
    // The writer still commits at the end, so Orders1's and Orders2's six rows stay.
    EXPECT_EQ(WritesOf(sides_.target).back(), "commit");
    EXPECT_THAT(logLines_, Contains("Total Convert Records: 6"));
}

TEST_F(SessionRunTest, ALostTransactionFailsTheItemAndLeavesNoTransactionOpen) {
    auto session = sides_.NewSession("TableToTable");
    auto& source = dynamic_cast<TTableSourceOptions&>(session->SourceSet().Source());
    source.SetSchemaName("dbo");
    source.SetItemName("Orders");
    MapAllOrderColumns(*session, "Append");
    // The emulator loses the transaction at the second write. The first record's insert is in the
    // same unit of work, so it is lost as well.
    sides_.target.LoseTransactionAtWrite(2);
    EXPECT_EQ(Run(*session, "lost.uld"), ExitStatus::Failed);
    EXPECT_EQ(sides_.target.RowCount("DB2INST1", "ORDERS"), 0) << "the lost unit of work is not half kept";
    EXPECT_THAT(logLines_, Contains("Convert Failed"));
    // Keeps the last begin, commit or rollback the target logged. Only a rollback as the final
    // event shows the writer closed its transaction.
    std::string lastTransactionEvent;
    for (const std::string& line : sides_.target.LogLines()) {
        if (line == "begin" || line.starts_with("commit") || line.starts_with("rollback")) lastTransactionEvent = line;
    }
    EXPECT_EQ(lastTransactionEvent, "rollback") << "the writer's last transaction is ended, not left open";
}

}  // namespace
}  // namespace tabvane



