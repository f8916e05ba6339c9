/*
 * Checks the engine's data reader, made by the object factory over an emulated SQL Server
 * connection (or a DB2 emulator in the last two cases), the way the conversion reads a source. The
 * fixture registers the product classes and both emulators, loads a 25-row Orders table and
 * connects, and TableReader sets a reader up as the product does. Each test opens the reader,
 * walks rows with GotoIndex, HasNext and Next, and compares rendered values, totals and the
 * statements the emulator logged. Samples via OpenFirst, failed counts, scripts with several
 * statements and column precisions each get a case of their own.
 */
#include "app/ClassRegistration.h"
#include "e2e/EmulatorTestSupport.h"
#include "engine/DBConvertObjectFactory.h"
#include "engine/UniDBReader.h"
#include "support/TempFolder.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

namespace tabvane {
namespace {

using test::Connect;
using test::Fixture;
using test::FixtureValue;

// A SQL Server source with one table of every kind of value the readers
// render, read the way the conversion reads it.
class ReaderTest : public testing::Test {
protected:
    ReaderTest() {
        // Classes and both emulators are registered before any connection or reader is made from
        // them.
        RegisterProductClasses();
        source_.Register();
        target_.Register();
        Fixture fixture;
        // Orders has one row with every column set, then 24 rows where only ID is set, so IDs run
        // 1 to 25 (the ordered read below sees exactly 1..25).
        fixture.AddTable("dbo", "Orders")
            .Columns("ID int, Code binary(2), Ordered datetime, Day date, "
                     "Note nvarchar(max), Price decimal(12,2)")
            .Row({1, FixtureValue::Bytes(std::string("\x0A\xFF", 2)), "2024-03-05 10:11:12.345", "2024-03-05", "first",
                  "12.50"})
            .Rows(24, [](int i) -> std::vector<FixtureValue> {
                return {i + 1, nullptr, nullptr, nullptr, nullptr, nullptr};
            });
        source_.Load(fixture);
        connection_ = Connect(source_);
        // The factory works through connection_, which the fixture owns for as long as the factory
        // lives.
        factory_.SetConnection(connection_.get());
    }

    std::unique_ptr<TDBReader> TableReader(const std::string& sql) {
        auto reader = factory_.NewDataReader();
        // Fixed date/time text gives the rendered forms the expected strings below are written in.
        reader->SetFixedDateTimeText(true);  // as the product reads
        reader->SourceType = "Table";
        reader->SchemaName = "dbo";
        reader->TableName = "Orders";
        reader->SQL = sql;
        return reader;
    }

    test::TempHome home_;
    test::SqlServerEmulator source_;
    test::Db2Emulator target_;
    std::unique_ptr<Connection> connection_;
    TDBConvertObjectFactory factory_;
};

TEST_F(ReaderTest, ValuesAreRenderedInFixedForms) {
    // SQL Server refuses ORDER BY inside the count's derived table: the
    // total is then unknown, and the rows are all read regardless.
    auto reader = TableReader("select * from [dbo].[Orders] where ID < 100");
    reader->Open();
    // GotoIndex(1) puts the reader on the first record; Value and IsNull read the current record.
    reader->GotoIndex(1);
    // 25 = the full row plus 24 sparse rows, all with ID below 100.
    EXPECT_EQ(reader->TotalRows(), 25);
    EXPECT_FALSE(reader->TotalUnknown());
    // A datetime keeps its milliseconds (.345 is stored as SQL Server's
    // nearest tick, .347).
    const std::vector<std::string> expected = {"1", "0AFF", "2024-03-05 10:11:12.347", "2024-03-05", "first",
                                               "12.50"};
    for (int i = 0; i < reader->ColumnCount(); ++i) {
        EXPECT_EQ(reader->Value(i), expected[i]) << reader->FieldName(i);
        EXPECT_FALSE(reader->IsNull(i)) << reader->FieldName(i);
    }
    reader->Next();
    // Starts at column 1 because ID is the only column set on the sparse rows; a null renders as
    // an empty string.
    for (int i = 1; i < reader->ColumnCount(); ++i) {
        EXPECT_TRUE(reader->IsNull(i)) << reader->FieldName(i);
        EXPECT_EQ(reader->Value(i), "") << reader->FieldName(i);
    }
    EXPECT_EQ(reader->SourceDescription(), "From Table: dbo.Orders");
    EXPECT_EQ(reader->BadFileName(), home_.Documents() + "/Tabvane/orders_bad.csv");
}

TEST_F(ReaderTest, EveryRowStreamsThroughFetchBoundaries) {
    auto reader = TableReader("select ID from [dbo].[Orders] order by ID");
    reader->Open();
    int count = 0;
    // RecordIndex counts from 1, so it follows the loop count exactly.
    for (reader->GotoIndex(1); reader->HasNext(); reader->Next()) {
        ++count;
        EXPECT_EQ(reader->Value(0), std::to_string(count));
        EXPECT_EQ(reader->RecordIndex(), count);
    }
    EXPECT_EQ(count, 25);
    reader->Close();
    // After Close the reader reports no rows and no columns.
    EXPECT_EQ(reader->TotalRows(), 0);
    EXPECT_EQ(reader->ColumnCount(), 0);
}

TEST_F(ReaderTest, SampleOfATableRunsTheLimitedStatement) {
    auto reader = TableReader("select * from [dbo].[Orders]");
    reader->OpenFirst(10);
    // OpenFirst rewrites the statement into its limited form and stores that text back in SQL.
    EXPECT_EQ(reader->SQL, "select top 10 * from [dbo].[Orders]");
    EXPECT_EQ(reader->RecordIndex(), 0) << "the sample leaves the index alone";
    EXPECT_EQ(reader->ColumnCount(), 6);
    EXPECT_TRUE(reader->HasNext());
}

// A sample is not counted: it stops where the source ends, and a count
// scans the whole source. The shape of its result stays at hand after
// Close when it ran the whole text as one statement.
TEST_F(ReaderTest, ASampleIsNotCountedAndKeepsItsResultsShape) {
    struct Case {
        const char* sourceType;
        const char* sql;
        bool keepsShape;
    };
    for (const Case& sample : {Case{"Table", "select ID, Price from [dbo].[Orders]", true},
                               Case{"Query", "select ID, Price from [dbo].[Orders] where ID > 20", true},
                               Case{"Query", "select ID from [dbo].[Orders];\r\nselect ID, Price from [dbo].[Orders]",
                                    false}}) {
        SCOPED_TRACE(sample.sql);
        source_.ClearLog();
        auto reader = TableReader(sample.sql);
        reader->SourceType = sample.sourceType;
        reader->OpenFirst(10);
        // -1 marks a total that was not counted.
        EXPECT_EQ(reader->TotalRows(), -1);
        int rows = 0;
        // The Query with ID > 20 yields IDs 21 to 25, five rows; the other two hit the cap of 10.
        for (; rows < 10 && reader->HasNext(); reader->Next()) ++rows;
        EXPECT_EQ(rows, std::string(sample.sql).find("ID > 20") != std::string::npos ? 5 : 10);
        reader->Close();
        // No count( statement reached the source for any of the three samples.
        for (const std::string& statement : source_.Statements()) EXPECT_EQ(statement.find("count("), std::string::npos);
        // The stored shape is looked up by statement text: the sample's own SQL finds it, while
        // the two-statement script keeps none.
        const std::vector<ColumnInfo>* columns = reader->ResultColumnsOf(reader->SQL);
        ASSERT_EQ(columns != nullptr, sample.keepsShape);
        if (!columns) continue;
        ASSERT_EQ(columns->size(), 2u);
        EXPECT_EQ((*columns)[0].name, "ID");
        EXPECT_EQ((*columns)[0].type, TFieldType::ftInteger);
        EXPECT_EQ((*columns)[1].name, "Price");
        EXPECT_EQ(reader->ResultColumnsOf("select ID from [dbo].[Orders]"), nullptr) << "another text";
    }
}

TEST_F(ReaderTest, FailedCountMakesTheTotalUnknown) {
    test::RecordingAppender log;
    GetGlobalLogger().AddAppender(log);
    // With counts failing, Open logs the failed count statement at debug level and leaves the
    // total unknown instead of failing.
    source_.FailCountStatements();
    auto reader = TableReader("select ID from [dbo].[Orders]");
    reader->Open();
    // The appender is removed right after Open, so only Open's log lines are counted.
    GetGlobalLogger().RemoveAppender(log);
    EXPECT_EQ(reader->TotalRows(), -1);
    EXPECT_TRUE(reader->TotalUnknown());
    EXPECT_EQ(log.CountStartingWith("[debug]\tcount query error: select count(1) from (select ID from "
                                    "[dbo].[Orders]) a\r\n"),
              1);
    int rows = 0;
    for (reader->GotoIndex(1); reader->HasNext(); reader->Next()) ++rows;
    EXPECT_EQ(rows, 25) << "an unknown total still reads every row";
}

// SQL Server takes no count beside open rows: the reader counts right
// before the statement that holds them runs, after a script's statements
// before it, and every statement is taken.
TEST_F(ReaderTest, TheTotalIsCountedBeforeTheRowsOpen) {
    auto reader = TableReader(
        "update [dbo].[Orders] set Price = 1 where ID = 2; select ID from [dbo].[Orders] where Price is not null");
    source_.ClearLog();
    reader->Open();
    // After the update, ID 1 (12.50) and ID 2 (now 1) are the only rows with a price, hence 2.
    EXPECT_EQ(reader->TotalRows(), 2);
    // The logged order shows the count runs after the script's update and just before the select
    // whose rows it counts.
    EXPECT_EQ(source_.Statements(),
              (std::vector<std::string>{"update [dbo].[Orders] set Price = 1 where ID = 2",
                                        "select count(*) from (select ID from [dbo].[Orders] where Price is not "
                                        "null) t",
                                        "select ID from [dbo].[Orders] where Price is not null"}));
    // No statement errored, so the count never ran while rows were open.
    for (const test::LogEntry& entry : source_.Log()) EXPECT_EQ(entry.error, "") << entry.text;
    int rows = 0;
    for (reader->GotoIndex(1); reader->HasNext(); reader->Next()) ++rows;
    EXPECT_EQ(rows, 2);
}

TEST_F(ReaderTest, GotoIndexOnlyMovesForward) {
    auto reader = TableReader("select ID from [dbo].[Orders] order by ID");
    reader->Open();
    reader->GotoIndex(5);
    EXPECT_EQ(reader->Value(0), "5");
    // Moving back is ignored: the reader stays on record 5.
    reader->GotoIndex(3);
    EXPECT_EQ(reader->RecordIndex(), 5);
}

TEST_F(ReaderTest, FractionsOfASecondAreReadWithTheColumnsPrecision) {
    Fixture fixture;
    fixture.AddTable("dbo", "Times")
        .Columns("ID int, DT datetime, D2 datetime2(2), D7 datetime2(7), T7 time(7), T0 time(0)")
        .Row({1, "2024-03-05 10:11:12", "2024-03-05 10:11:12", "2024-03-05 10:11:12", "10:11:12", "10:11:12"})
        .Row({2, "2024-03-05 10:11:12.347", "2024-03-05 10:11:12.5", "2024-03-05 10:11:12.1234567",
              "10:11:12.0000001", "10:11:12"});
    source_.Load(fixture);
    auto reader = TableReader("select * from [dbo].[Times] order by ID");
    reader->Open();
    reader->GotoIndex(1);
    // Whole seconds keep their plain form; a timestamp always shows its fraction.
    const std::vector<std::vector<std::string>> expected = {
        {"1", "2024-03-05 10:11:12", "2024-03-05 10:11:12", "2024-03-05 10:11:12.0000000", "10:11:12", "10:11:12"},
        {"2", "2024-03-05 10:11:12.347", "2024-03-05 10:11:12.50", "2024-03-05 10:11:12.1234567", "10:11:12.0000001",
         "10:11:12"}};
    for (const auto& row : expected) {
        ASSERT_TRUE(reader->HasNext());
        for (int i = 0; i < reader->ColumnCount(); ++i) EXPECT_EQ(reader->Value(i), row[i]) << reader->FieldName(i);
        reader->Next();
    }
}

TEST_F(ReaderTest, TimestampFractionsAreZeroPadded) {
    Fixture fixture;
    // The DB2 emulator serves as a source here, read through a factory and connection of the
    // test's own.
    fixture.AddTable("DB2INST1", "T").Columns("ID integer, STAMP timestamp").Row({1, "2024-03-05 10:11:12.005000"});
    target_.Load(fixture);
    auto connection = Connect(target_);
    TDBConvertObjectFactory factory;
    factory.SetConnection(connection.get());
    auto reader = factory.NewDataReader();
    reader->SetFixedDateTimeText(true);  // as the product reads
    reader->SourceType = "Table";
    reader->TableName = "T";
    reader->SQL = "select * from \"T\"";
    reader->Open();
    // The six-digit fraction keeps its leading zeros.
    EXPECT_EQ(reader->Value(1), "2024-03-05 10:11:12.005000");
}

TEST_F(ReaderTest, Db2ReaderCountsWithItsOwnStatementOnVersion6) {
    test::Db2Emulator::DefaultOptions();
    Fixture fixture;
    fixture.AddTable("DB2INST1", "T").Columns("ID integer").Rows(3, [](int i) -> std::vector<FixtureValue> {
        return {i};
    });
    auto options = test::Db2Emulator::DefaultOptions();
    // The test's name calls this version string version 6; the reader must then count with the
    // statement checked below.
    options.versionNumber = "06010000";
    test::Db2Emulator old(options);
    old.Register();
    old.Load(fixture);
    auto connection = Connect(old);
    TDBConvertObjectFactory factory;
    factory.SetConnection(connection.get());
    auto reader = factory.NewDataReader();
    reader->SetFixedDateTimeText(true);  // as the product reads
    // On this DB2 connection the factory hands back a TDB2Reader rather than the SQL Server
    // reader.
    EXPECT_EQ(reader->ClassName(), "TDB2Reader");
    reader->SourceType = "Table";
    reader->TableName = "T";
    reader->SQL = "select * from \"T\"";
    reader->Open();
    EXPECT_EQ(reader->TotalRows(), 3);
    bool counted = false;
    for (const std::string& statement : old.Statements()) {
        // This count wraps the query in a derived table with no alias, unlike the SQL Server forms
        // with a or t seen above.
        if (statement == "select count(1) from (select * from \"T\")") counted = true;
    }
    EXPECT_TRUE(counted);
}

}  // namespace
}  // namespace tabvane
