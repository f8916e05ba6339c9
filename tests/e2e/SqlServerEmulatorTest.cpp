// The SQL Server emulator answering the statements the product sends to
// its source server, through the product's own Connection, Query, Script
// and Metadata.

#include "access/Metadata.h"
#include "access/Script.h"
#include "e2e/EmulatorTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tabvane {
namespace {

using test::AllRows;
using test::Column;
using test::ErrorOf;
using testing::ElementsAre;
using testing::HasSubstr;

// A source database: Orders with identity key, defaults, a plain, a
// unique and a composite unique index; 25 rows.
test::Fixture SourceFixture() {
    test::Fixture fixture;
    // The sales schema starts with no table. The schema listing expects it last, and
    // AnswersTheQueriesUsersWrite creates sales.Lines in it.
    fixture.Schema("sales");
    fixture.AddTable("dbo", "Orders")
        .Columns(
            "ID int identity, Name nvarchar(50) not null default 'x', Code char(10), Notes nvarchar(max), "
            "Amount decimal(10,2), Created datetime, Photo varbinary(max)")
        .PrimaryKey("ID", "PK_Orders")
        .Index("IX_Name", "Name")
        .UniqueIndex("UX_Code_Name", "Code, Name")
        .Rows(25, [](int i) -> std::vector<test::FixtureValue> {
            // Row i (1 to 25) gives ID i, Name "Name i", Code "Ci" and Amount i.5, with Notes and
            // Photo NULL. Later tests count on these numbers: amounts below 10 come from rows 1 to
            // 9, and all the amounts sum to 325 + 25 × 0.5 = 337.5.
            return {i,       "Name " + std::to_string(i), "C" + std::to_string(i),
                    nullptr, std::to_string(i) + ".5",    "2024-03-05 10:11:12.123",
                    nullptr};
        });
    // A table with one column and no rows. The metadata listing returns it before Orders.
    fixture.AddTable("dbo", "Empty").Columns("A int");
    // The view keeps rows whose Amount i.5 exceeds 20, so IDs 20 to 25. Its query with ID < 22
    // therefore answers 21 and 20.
    fixture.View("dbo", "BigOrders", "select ID, Amount from [dbo].[Orders] where Amount > 20");
    return fixture;
}

// gtest builds a new fixture for each test, so every test gets a freshly loaded emulator and its
// own connection. A change made by one test, such as the truncate, never reaches another.
class SqlServerEmulatorTest : public testing::Test {
protected:
    void SetUp() override {
        // The emulator is registered and loaded with the fixture before the connection is made.
        // Each test therefore starts from the fixture's 25 Orders rows.
        server.Register();
        server.Load(SourceFixture());
        connection = test::Connect(server);
    }

    test::SqlServerEmulator server;
    std::unique_ptr<Connection> connection;
};

TEST_F(SqlServerEmulatorTest, AnswersTheLogonProbeAndTheVersionQueries) {
    // The fixed clock makes getdate() answer a known instant, checked below as text and as its
    // hour.
    const ScopedClock clock = test::FixedClock();
    Query probe(connection.get());
    probe.SetSql("select getdate()");
    probe.Open();
    EXPECT_EQ(probe.Field(0).type, TFieldType::ftDateTime);
    EXPECT_EQ(probe.AsText(0), "2024-07-20 12:00:00");
    EXPECT_EQ(probe.AsDateTime(0).hour, 12);
    probe.Close();  // SQL Server takes no other statement while its result is pending

    // The banner comes from the emulator's options. ServerVersion reports the default options'
    // version separately.
    EXPECT_THAT(Column(*connection, "select @@version"), ElementsAre(server.Options().versionBanner));
    EXPECT_EQ(connection->ServerVersion(), "15.00.2000");
    // SourceDb, the fixture's database, follows the four system databases. Error texts later name
    // objects as SourceDb.dbo.Orders.
    EXPECT_THAT(Column(*connection, "SELECT name AS DATABASENAME FROM master.dbo.sysdatabases"),
                ElementsAre("master", "tempdb", "model", "msdb", "SourceDb"));
}

// Builds its own emulator from changed defaults, without the fixture's tables.
TEST(SqlServerEmulatorOptions, AnswersWithTheConfiguredBanner) {
    // The dictionary reads the server year from the banner: 2000 here.
    test::EmulatorOptions options = test::SqlServerEmulator::DefaultOptions();
    options.versionBanner = "Microsoft SQL Server  2000 - 8.00.2039 (Intel X86) \n\tMay  3 2005 23:18:38 ";
    // The banner and the version field are set independently. The connection's ServerVersion
    // follows the field, not the banner.
    options.serverVersion = "08.00.2039";
    test::SqlServerEmulator old(options);
    old.Register();
    const auto connection = test::Connect(old);
    EXPECT_THAT(Column(*connection, "select @@version"), ElementsAre(options.versionBanner));
    EXPECT_EQ(connection->ServerVersion(), "08.00.2039");
}

TEST_F(SqlServerEmulatorTest, ShowsItsSchemasWithoutTheRoleSchemas) {
    // Role schemas begin with "db_", which the filter drops. The built-in schemas come first, then
    // the fixture's sales.
    EXPECT_THAT(
        Column(*connection, "select SCHEMA_NAME from INFORMATION_SCHEMA.SCHEMATA where left(schema_name,3)<>'db_'"),
        ElementsAre("dbo", "guest", "INFORMATION_SCHEMA", "sys", "sales"));
}

TEST_F(SqlServerEmulatorTest, DescribesColumnsInInformationSchema) {
    // The dictionary's column query, names pasted as the product pastes them
    // (the table's letter case does not matter on SQL Server).
    const auto rows = AllRows(*connection,
                              "SELECT COLUMN_NAME, DATA_TYPE, COLUMN_DEFAULT, IS_NULLABLE, NUMERIC_PRECISION, "
                              "NUMERIC_SCALE, CHARACTER_MAXIMUM_LENGTH FROM INFORMATION_SCHEMA.COLUMNS WHERE "
                              "TABLE_SCHEMA='dbo' and TABLE_NAME ='orders'");
    using R = std::vector<std::string>;
    // Rows follow column order. A max type reports length -1, a default keeps its parenthesised
    // SQL text, and numeric types report precision and scale but no length.
    EXPECT_THAT(rows, ElementsAre(R{"ID", "int", "NULL", "NO", "10", "0", "NULL"},
                                  R{"Name", "nvarchar", "('x')", "NO", "NULL", "NULL", "50"},
                                  R{"Code", "char", "NULL", "YES", "NULL", "NULL", "10"},
                                  R{"Notes", "nvarchar", "NULL", "YES", "NULL", "NULL", "-1"},
                                  R{"Amount", "decimal", "NULL", "YES", "10", "2", "NULL"},
                                  R{"Created", "datetime", "NULL", "YES", "NULL", "NULL", "NULL"},
                                  R{"Photo", "varbinary", "NULL", "YES", "NULL", "NULL", "-1"}));
}

TEST_F(SqlServerEmulatorTest, DescribesKeysIndexesAndIdentityInSysViews) {
    // Joins indexes through index_columns, so a composite index yields one row per key column.
    const std::string keys =
        "select i.is_unique,i.is_primary_key, i.name as IndexName, o.name as TableName,  co.[name] as ColumnName "
        "from sys.indexes i  join sys.objects o on i.object_id = o.object_id join sys.schemas s on s.schema_id = "
        "o.schema_id join sys.index_columns ic on ic.object_id = i.object_id  and ic.index_id = i.index_id join "
        "sys.columns co on co.object_id = i.object_id  and co.column_id = ic.column_id where ic.is_included_column = 0 "
        "and s.name='dbo' and o.name='Orders'";
    using R = std::vector<std::string>;
    // The primary key comes first, then IX_Name, then UX_Code_Name's two columns in key order. The
    // unique and primary-key flags come as "1" or "0".
    EXPECT_THAT(
        AllRows(*connection, keys),
        ElementsAre(R{"1", "1", "PK_Orders", "Orders", "ID"}, R{"0", "0", "IX_Name", "Orders", "Name"},
                    R{"1", "0", "UX_Code_Name", "Orders", "Code"}, R{"1", "0", "UX_Code_Name", "Orders", "Name"}));
    // Only the identity column ID answers this query.
    EXPECT_THAT(Column(*connection,
                       "select c.name as column_name from sys.objects o inner join sys.columns c on o.object_id = "
                       "c.object_id join sys.schemas s on s.schema_id = o.schema_id where c.is_identity = 1 and "
                       "s.name='dbo' and o.name='Orders'"),
                ElementsAre("ID"));
}

TEST_F(SqlServerEmulatorTest, RunsTheReadersStatementsAndCounts) {
    // The layer's count before the rows open: SQL Server counts nothing
    // beside a pending result.
    Query query(connection.get());
    query.SetSql("select top 10 * from [dbo].[Orders]");
    // Asking RecordCount before Open sends a wrapped count, which the log's first statement checks
    // at the end. Top 10 of 25 rows gives 10.
    EXPECT_EQ(query.RecordCount(), 10);
    query.Open();
    // The lowercase name finds Amount, at zero-based position 4.
    EXPECT_EQ(query.FieldIndex("amount"), 4);

    // The shape statement: it returns no row but every column, with names and types.
    query.SetSql("select * from [dbo].[Orders] where 1=0");
    query.Open();
    EXPECT_TRUE(query.Eof());
    EXPECT_EQ(query.FieldCount(), 7);
    EXPECT_EQ(query.Field(1).name, "Name");

    // Each of these two counts is logged as a Count statement, along with the layer's count above.
    EXPECT_THAT(Column(*connection, "select count(1) from (select * from [dbo].[Orders]) a"), ElementsAre("25"));
    EXPECT_THAT(Column(*connection, "select count(1) from [dbo].[Orders]"), ElementsAre("25"));
    // A view named without schema or brackets resolves to dbo.BigOrders.
    EXPECT_THAT(Column(*connection, "select ID from BigOrders where ID < 22 order by ID desc"),
                ElementsAre("21", "20"));
    const std::vector<test::LogEntry>& log = server.Log();
    const auto counts = std::count_if(
        log.begin(), log.end(), [](const test::LogEntry& e) { return e.statement == test::StatementKind::Count; });
    EXPECT_EQ(counts, 3);  // the layer's own count and the two above
    // The layer's count wraps the query text unchanged in "select count(*) from (...) t".
    EXPECT_EQ(server.Statements().at(0), "select count(*) from (select top 10 * from [dbo].[Orders]) t");
}

TEST_F(SqlServerEmulatorTest, ReportsFieldTypesAndTextsAsTheDriverDoes) {
    server.Execute(
        "create table [dbo].[Types] (a varchar(10), b nvarchar(10), c char(5), d nchar(3), e varchar(max), "
        "f nvarchar(max), g text, h ntext, i int, j bigint, k smallint, l tinyint, m bit, n decimal(10,2), o money, "
        "p float, q real, r datetime, s smalldatetime, t datetime2, u date, v time, w datetimeoffset, "
        "x varbinary(10), y binary(4), z varbinary(max), aa image, ab uniqueidentifier)");
    // One row with a value for each of the 28 columns a to ab. 9007199254740993 is 2^53 + 1, which
    // a double cannot hold exactly, so the bigint text proves no float passes in between.
    server.Execute(
        "insert into [dbo].[Types] values ('abc', N'\xC3\xA4"
        "bc', 'ab', N'x', 'long', N'longer', 'old', N'older', "
        "1, 9007199254740993, -2, 255, 1, 12.5, 12.34, 1.5, 0.25, '2024-03-05 10:11:12.123', '2024-03-05 10:11', "
        "'2024-03-05 10:11:12.1234567', '2024-03-05', '10:11:12', '2024-03-05 10:11:12 +05:30', 0x0AFF, 0x0AFF, "
        "0x00, 0x01, '6F9619FF-8B86-D011-B42D-00C04FC964FF')");
    Query query(connection.get());
    query.SetSql("select * from [dbo].[Types]");
    query.Open();
    // Indexed by column position: entry i describes column i of the Types table.
    const struct {
        TFieldType type;
        std::string text;
    } expected[] = {
        {TFieldType::ftString, "abc"},
        {TFieldType::ftWideString,
         "\xC3\xA4"
         "bc"},
        {TFieldType::ftFixedChar, "ab   "},
        {TFieldType::ftFixedWideChar, "x  "},
        {TFieldType::ftMemo, "long"},
        {TFieldType::ftWideMemo, "longer"},
        {TFieldType::ftMemo, "old"},
        {TFieldType::ftWideMemo, "older"},
        {TFieldType::ftInteger, "1"},
        {TFieldType::ftLargeint, "9007199254740993"},
        {TFieldType::ftSmallint, "-2"},
        {TFieldType::ftSmallint, "255"},
        {TFieldType::ftBoolean, "1"},
        {TFieldType::ftBCD, "12.50"},
        {TFieldType::ftBCD, "12.3400"},
        {TFieldType::ftFloat, "1.5"},
        {TFieldType::ftFloat, "0.25"},
        {TFieldType::ftDateTime, "2024-03-05 10:11:12.123"},
        {TFieldType::ftDateTime, "2024-03-05 10:11:00"},
        {TFieldType::ftTimeStamp, "2024-03-05 10:11:12.1234567"},
        {TFieldType::ftDate, "2024-03-05"},
        {TFieldType::ftTime, "10:11:12.0000000"},
        {TFieldType::ftTimeStampOffset, "2024-03-05 10:11:12.0000000 +05:30"},
        {TFieldType::ftVarBytes, std::string("\x0A\xFF", 2)},
        {TFieldType::ftBytes, std::string("\x0A\xFF\0\0", 4)},
        {TFieldType::ftBlob, std::string(1, '\0')},
        {TFieldType::ftBlob, "\x01"},
        {TFieldType::ftGuid, "6F9619FF-8B86-D011-B42D-00C04FC964FF"},
    };
    // The assertion stops the test when the counts differ, so the loop's expected[i] stays within
    // the 28 entries.
    ASSERT_EQ(query.FieldCount(), static_cast<int>(std::size(expected)));
    for (int i = 0; i < query.FieldCount(); ++i) {
        EXPECT_EQ(query.Field(i).type, expected[i].type) << query.Field(i).name;
        // Fixed-width texts come padded to their length ("ab" in char(5)), money shows four
        // decimals, and smalldatetime drops the seconds. time shows seven fraction digits, and
        // binary(4) pads with zero bytes.
        EXPECT_EQ(query.AsText(i), expected[i].text) << query.Field(i).name;
    }
    // Column 23 is x, a varbinary(10): its bytes match its text.
    EXPECT_EQ(query.AsBytes(23), std::string("\x0A\xFF", 2));
    EXPECT_EQ(query.Field(0).size, 10);
    // Column 13 is n, a decimal(10,2).
    EXPECT_EQ(query.Field(13).precision, 10);
    // Column 17 is r: ".123" becomes 123000000 nanoseconds.
    EXPECT_EQ(query.AsDateTime(17).nanosecond, 123000000u);
    // Column 22 is w: +05:30 is 5 × 60 + 30 = 330 minutes.
    EXPECT_EQ(query.AsDateTime(22).offsetMinutes, 330);
}

TEST_F(SqlServerEmulatorTest, RunsTheUpsertBatchAsInsertThenUpdate) {
    Query upsert(connection.get());
    // The batch is keyed on Code: it inserts when no row has the code and updates otherwise. Each
    // named parameter appears several times but is set once below.
    upsert.SetSql(
        "if not exists (select 1 from [dbo].[Orders] where [Code]=convert(char(10),:p_Code_0))\r\n"
        "\tinsert into [dbo].[Orders] ([Code],[Name],[Amount]) values "
        "(convert(char(10),:p_Code_0),convert(nvarchar(50),:p_Name_0),convert(decimal(10,2),:p_Amount_0))\r\n"
        "else\r\n"
        "\tupdate [dbo].[Orders] set [Code]=convert(char(10),:p_Code_0),[Name]=convert(nvarchar(50),:p_Name_0),"
        "[Amount]=convert(decimal(10,2),:p_Amount_0) where [Code]=convert(char(10),:p_Code_0)");
    upsert.ParamByName("p_Code_0").SetString("NEW");
    upsert.ParamByName("p_Name_0").SetString("First");
    upsert.ParamByName("p_Amount_0").SetDecimal("1.005");
    // No row has Code NEW yet, so this run takes the insert branch.
    upsert.Execute();
    EXPECT_EQ(upsert.RowsAffected(), 1);
    upsert.ParamByName("p_Name_0").SetString("Second");
    // The row now exists, so the same batch takes the update branch. Only Name changes, and one
    // row is affected again.
    upsert.Execute();
    EXPECT_EQ(upsert.RowsAffected(), 1);
    EXPECT_EQ(server.Log().back().statement, test::StatementKind::Upsert);
    // The identity went on after the fixture's 25 rows; decimals rounded as SQL Server does.
    EXPECT_THAT(AllRows(*connection, "select ID, Name, Amount from [dbo].[Orders] where Code = 'new'"),
                ElementsAre(std::vector<std::string>{"26", "Second", "1.01"}));
}

TEST_F(SqlServerEmulatorTest, TruncatesDeletesAndUpdatesAsTheWriterDoes) {
    Query update(connection.get());
    update.SetSql("update [dbo].[Orders] set [Name]=:p_Name_0\r\nwhere [ID]=:p_ID_0 ");
    update.ParamByName("p_Name_0").SetWideString("Changed");
    update.ParamByName("p_ID_0").SetString("3");  // text compared with an int column, as numbers
    update.Execute();
    EXPECT_EQ(update.RowsAffected(), 1);
    // A parameterised update, then a read-back of the row it changed.
    EXPECT_THAT(Column(*connection, "select Name from [dbo].[Orders] where ID = 3"), ElementsAre("Changed"));

    Query empty(connection.get());
    empty.SetSql("truncate table [dbo].[Orders]");
    empty.Execute();
    EXPECT_EQ(server.RowCount("dbo", "Orders"), 0);
    // TRUNCATE starts the identity from its seed again.
    empty.SetSql("insert into [dbo].[Orders] ([Name]) values ('again')");
    empty.Execute();
    // The only row is the one just inserted, with ID 1 rather than 26.
    EXPECT_THAT(Column(*connection, "select ID from [dbo].[Orders]"), ElementsAre("1"));
    empty.SetSql("delete from [dbo].[Orders]");
    empty.Execute();
    // Only the single row inserted after the truncate is deleted.
    EXPECT_EQ(empty.RowsAffected(), 1);
}

TEST_F(SqlServerEmulatorTest, CreatesTablesAndIndexesFromTheCreatorsDdl) {
    Script script(connection.get());
    // Script splits the text at its GO lines into three statements. The doubled quote in the
    // default is SQL's escape for one quote.
    script.SetSql(
        "create table [dbo].[NEW_T] (\r\n[ID] int not null  IDENTITY,\r\n[NOTE] nvarchar(255) DEFAULT 'O''Brien'  "
        "not null ,\r\n[AMOUNT] decimal(18, 2) DEFAULT '0' ,\r\nCONSTRAINT pk_NEW_T PRIMARY KEY([ID])\r\n)\r\nGO\r\n"
        "create unique index UX_NOTE on [dbo].[NEW_T] ([NOTE])\r\nGO\r\ninsert into [dbo].[NEW_T] ([AMOUNT]) values "
        "(1)");
    script.Execute();
    using R = std::vector<std::string>;
    // The insert names only AMOUNT. ID comes from the identity, NOTE from its default, and AMOUNT
    // 1 prints as 1.00 at scale 2.
    EXPECT_THAT(AllRows(*connection, "select * from [dbo].[NEW_T]"), ElementsAre(R{"1", "O'Brien", "1.00"}));
    // Defaults keep their SQL text, doubled quote included, inside parentheses.
    EXPECT_THAT(
        AllRows(*connection,
                "SELECT COLUMN_NAME, DATA_TYPE, COLUMN_DEFAULT FROM INFORMATION_SCHEMA.COLUMNS WHERE "
                "TABLE_SCHEMA='dbo' and TABLE_NAME ='NEW_T'"),
        ElementsAre(R{"ID", "int", "NULL"}, R{"NOTE", "nvarchar", "('O''Brien')"}, R{"AMOUNT", "decimal", "('0')"}));
    // An identity value may not be given; the unique index holds.
    Query insert(connection.get());
    insert.SetSql("insert into [dbo].[NEW_T] ([ID],[NOTE]) values (5, 'x')");
    EXPECT_THAT(ErrorOf([&] { insert.Execute(); }), HasSubstr("IDENTITY_INSERT is set to OFF"));
    // 'o''brien' differs from the stored O'Brien only in case. Because comparison ignores case,
    // the unique index refuses it.
    insert.SetSql("insert into [dbo].[NEW_T] ([NOTE]) values ('o''brien')");
    EXPECT_THAT(ErrorOf([&] { insert.Execute(); }),
                HasSubstr("Cannot insert duplicate key row in object 'dbo.NEW_T' with unique index 'UX_NOTE'"));
    // The dictionary's drop statement.
    insert.SetSql("drop table [dbo].[NEW_T]");
    insert.Execute();
    // After the drop, any read of the table reports it as an unknown object.
    EXPECT_THAT(ErrorOf([&] { Column(*connection, "select * from [dbo].[NEW_T]"); }),
                HasSubstr("Invalid object name 'dbo.NEW_T'."));
}

TEST_F(SqlServerEmulatorTest, ReadsMetadataAsTheOdbcCatalogFunctions) {
    // Metadata reads a named kind with filters and answers a table read by row index and column
    // name.
    Metadata metadata(*connection);
    const MetadataTable tables =
        metadata.Read("Tables", {{"TABLE_CATALOG", "SourceDb"}, {"TABLE_SCHEMA", "dbo"}, {"TABLE_TYPE", "TABLE"}});
    // TABLE_TYPE TABLE leaves out the view, and the two tables come sorted by name.
    ASSERT_EQ(tables.rows.size(), 2u);
    EXPECT_EQ(tables.Value(0, "TABLE_NAME"), "Empty");
    EXPECT_EQ(tables.Value(1, "TABLE_NAME"), "Orders");
    EXPECT_EQ(metadata.Read("Tables", {{"TABLE_SCHEMA", "dbo"}, {"TABLE_TYPE", "VIEW"}}).Value(0, "TABLE_NAME"),
              "BigOrders");

    const MetadataTable columns = metadata.Read("Columns", {{"TABLE_SCHEMA", "dbo"}, {"TABLE_NAME", "Orders"}});
    ASSERT_EQ(columns.rows.size(), 7u);
    EXPECT_EQ(columns.Value(0, "DATA_TYPE"), "int");
    // INFORMATION_SCHEMA gave NULL for int's length; here the value is empty.
    EXPECT_EQ(columns.Value(0, "DATA_LENGTH"), "");
    EXPECT_EQ(columns.Value(5, "DATA_SCALE"), "3");  // datetime keeps milliseconds
    // ID is not null, so NULLABLE is "0".
    EXPECT_EQ(columns.Value(0, "NULLABLE"), "0");
    EXPECT_EQ(columns.Value(1, "DATA_TYPE"), "nvarchar");
    EXPECT_EQ(columns.Value(1, "DATA_LENGTH"), "50");
    EXPECT_EQ(columns.Value(1, "DEFAULT_VALUE"), "('x')");
    // Column 3 is Notes, an nvarchar(max).
    EXPECT_EQ(columns.Value(3, "DATA_LENGTH"), "-1");
    EXPECT_EQ(columns.Value(4, "DATA_PRECISION"), "10");
    EXPECT_EQ(columns.Value(4, "DATA_SCALE"), "2");

    const MetadataTable indexes = metadata.Read("Indexes", {{"TABLE_SCHEMA", "dbo"}, {"TABLE_NAME", "Orders"}});
    // One row per index here, not per column: the key, then the plain index, then the unique one.
    ASSERT_EQ(indexes.rows.size(), 3u);
    EXPECT_EQ(indexes.Value(0, "INDEX_NAME"), "PK_Orders");
    EXPECT_EQ(indexes.Value(1, "UNIQUE"), "False");
    EXPECT_EQ(indexes.Value(2, "UNIQUE"), "True");
    const MetadataTable keyColumns = metadata.Read(
        "IndexColumns", {{"TABLE_SCHEMA", "dbo"}, {"TABLE_NAME", "Orders"}, {"INDEX_NAME", "UX_Code_Name"}});
    // UX_Code_Name's columns in key order: Code, then Name.
    ASSERT_EQ(keyColumns.rows.size(), 2u);
    EXPECT_EQ(keyColumns.Value(1, "COLUMN_NAME"), "Name");

    // Three ways Metadata refuses a read: an unknown kind, a filter the kind lacks, and a kind
    // read without its required filter.
    EXPECT_EQ(ErrorOf([&] { metadata.Read("Procedures", {}); }), "Unknown metadata kind \"Procedures\".");
    EXPECT_EQ(ErrorOf([&] {
                  metadata.Read("Tables", {{"OWNER", "dbo"}});
              }),
              "The metadata kind \"Tables\" has no filter \"OWNER\".");
    EXPECT_EQ(ErrorOf([&] {
                  metadata.Read("Indexes", {{"TABLE_SCHEMA", "dbo"}});
              }),
              "The metadata kind \"Indexes\" needs the filter TABLE_NAME.");
}

TEST_F(SqlServerEmulatorTest, EnforcesTypesLengthsNullsAndKeys) {
    Query insert(connection.get());
    // ID is an identity, so each insert names only the other three columns.
    insert.SetSql("insert into [dbo].[Orders] ([Name],[Code],[Amount]) values (:n,:c,:a)");
    // Sets the three parameters and runs the insert. The result is the error text, or "" when the
    // insert succeeds.
    const auto attempt = [&](test::FixtureValue name, const char* code, const char* amount) {
        insert.ParamByName("n").Set(name.value);
        insert.ParamByName("c").SetString(code);
        insert.ParamByName("a").SetString(amount);
        return ErrorOf([&] { insert.Execute(); });
    };
    // 51 characters overflow nvarchar(50). The message carries the driver prefix, the full table
    // name and the start of the cut value.
    EXPECT_THAT(attempt(std::string(51, 'x'), "A", "1"),
                HasSubstr("[Microsoft][ODBC Driver 18 for SQL Server][SQL Server]String or binary data would be "
                          "truncated in table 'SourceDb.dbo.Orders', column 'Name'. Truncated value: 'xxxxxxxxxx"));
    EXPECT_THAT(attempt(std::string(51, 'x'), "A", "1"), HasSubstr("(SQLSTATE 22001, native error 2628)"));
    // "12,5" uses a comma instead of a decimal point, so converting it to a number fails.
    EXPECT_THAT(attempt("ok", "B", "12,5"), HasSubstr("(SQLSTATE 22018, native error 8114)"));
    // decimal(10,2) holds at most 10 - 2 = 8 integer digits, and 123456789 has 9.
    EXPECT_THAT(attempt("ok", "C", "123456789"), HasSubstr("(SQLSTATE 22003, native error 8115)"));
    EXPECT_THAT(attempt(nullptr, "D", "1"),
                HasSubstr("Cannot insert the value NULL into column 'Name', table 'SourceDb.dbo.Orders'; column does "
                          "not allow nulls. INSERT fails."));
    // Row 1 already holds Code C1 with Name "Name 1", so UX_Code_Name refuses this pair.
    EXPECT_THAT(attempt("Name 1", "C1", "1"), HasSubstr("(SQLSTATE 23000, native error 2601)"));
    EXPECT_EQ(attempt("ok", "E", "1"), "");
    // 25 fixture rows plus the one successful attempt: none of the failed attempts left a row.
    EXPECT_EQ(server.RowCount("dbo", "Orders"), 26);
    // Every attempt is in the log, with its values and its outcome.
    EXPECT_THAT(server.LogLines().back(),
                "insert into [dbo].[Orders] ([Name],[Code],[Amount]) values (?,?,?) ['ok', 'E', '1']");
}

TEST_F(SqlServerEmulatorTest, RefusesStatementsItDoesNotKnow) {
    Query query(connection.get());
    // Other dialects' row limits, a procedure call and an unsupported function. Each is refused
    // with the emulator's own message, which quotes the statement.
    for (const char* sql :
         {"select * from [dbo].[Orders] limit 5", "select * from [dbo].[Orders] fetch first 5 rows only",
          "exec sp_tables", "select soundex(Name) from [dbo].[Orders]"}) {
        query.SetSql(sql);
        EXPECT_THAT(ErrorOf([&] { query.Open(); }),
                    AllOf(HasSubstr("SQL Server emulator does not know this statement"), HasSubstr(sql)));
    }
    // An unknown table, an unknown column, and ORDER BY inside a derived table without TOP each
    // get SQL Server's error.
    query.SetSql("select * from [dbo].[Nothing]");
    EXPECT_THAT(ErrorOf([&] { query.Open(); }), HasSubstr("(SQLSTATE 42S02, native error 208)"));
    query.SetSql("select Nothing from [dbo].[Orders]");
    EXPECT_THAT(ErrorOf([&] { query.Open(); }), HasSubstr("Invalid column name 'Nothing'"));
    query.SetSql("select * from (select * from [dbo].[Orders] order by ID) t");
    EXPECT_THAT(ErrorOf([&] { query.Open(); }), HasSubstr("(SQLSTATE 42000, native error 1033)"));
}

TEST_F(SqlServerEmulatorTest, AnswersTheQueriesUsersWrite) {
    server.Execute("create table [sales].[Lines] (OrderID int, Qty int, Item varchar(10))");
    // Orders 1 and 2 have matching Orders rows; order 99 has none, which the left join shows as
    // NULL.
    server.Execute("insert into [sales].[Lines] values (1, 2, 'pen'), (1, 1, 'ink'), (2, 5, 'pad'), (99, 1, 'x')");
    // Worked results: grouping gives order 1 a Qty total of 1 + 2 = 3 over 2 lines and order 2 a
    // total of 5, while order 99's total of 1 fails the HAVING. 'P%' matches pen and pad
    // regardless of case, and the Qty range of 2 to 5 keeps both.
    const struct {
        const char* sql;
        std::vector<std::vector<std::string>> rows;
    } cases[] = {
        {"select o.ID, l.Item from dbo.Orders o join sales.Lines l on l.OrderID = o.ID order by l.Item",
         {{"1", "ink"}, {"2", "pad"}, {"1", "pen"}}},
        {"select l.Item, o.Name from sales.Lines l left join dbo.Orders o on o.ID = l.OrderID where l.Qty = 1",
         {{"ink", "Name 1"}, {"x", "NULL"}}},
        {"select OrderID, sum(Qty) as Total, count(*) from sales.Lines group by OrderID having sum(Qty) > 1",
         {{"1", "3", "2"}, {"2", "5", "1"}}},
        {"select Item from sales.Lines where Item like 'P%' and Qty between 2 and 5 order by 1", {{"pad"}, {"pen"}}},
        {"select case when Qty > 1 then 'many' else 'one' end from sales.Lines where OrderID in (1, 99)",
         {{"many"}, {"one"}, {"one"}}},
        {"select ID from dbo.Orders where ID in (select OrderID from sales.Lines) and exists (select 1 from "
         "sales.Lines where Qty = 5)",
         {{"1"}, {"2"}}},
        {"select Item + '!' from sales.Lines where OrderID = 2 union all select Name from dbo.Orders where ID = 3",
         {{"pad!"}, {"Name 3"}}},
        {"select (select max(Qty) from sales.Lines), isnull(null, 'none'), upper(Item) from sales.Lines where Qty = 5",
         {{"5", "none", "PAD"}}},
    };
    // A failing case is reported with its SQL text.
    for (const auto& c : cases) EXPECT_EQ(AllRows(*connection, c.sql), c.rows) << c.sql;
}

TEST_F(SqlServerEmulatorTest, ComparesNamesAndTextsWithoutLetterCase) {
    // Both names and the text compare without case, and trailing spaces in the literal are
    // ignored.
    EXPECT_THAT(Column(*connection, "SELECT ID FROM DBO.ORDERS WHERE NAME = 'name 7   '"), ElementsAre("7"));
    // Amounts below 10 belong to rows 1 to 9, so the maximum is 9.5, printed at scale 2.
    EXPECT_THAT(Column(*connection, "select max(Amount) from [dbo].[Orders] where Amount < 10"), ElementsAre("9.50"));
    // 25 × 26 / 2 + 25 × 0.5 = 337.5.
    EXPECT_THAT(Column(*connection, "select sum(Amount) from [dbo].[Orders]"), ElementsAre("337.50"));
}

}  // namespace
}  // namespace tabvane
