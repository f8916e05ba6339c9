// The dictionaries of both sides against the SQL Server and DB2 emulators,
// created by name through the database object factory as the program
// creates them.
#include "access/Connection.h"
#include "db/DBObjectFactory.h"
#include "db/UniDBDictionary.h"
#include "dialects/db2/DB2ConvertClassInit.h"
#include "dialects/db2/DB2DBClassInit.h"
#include "dialects/db2/DB2DBDictionary.h"
#include "dialects/mssql/MsSqlConvertClassInit.h"
#include "dialects/mssql/MsSqlDBClassInit.h"
#include "dialects/mssql/MsSqlDBDictionary.h"
#include "log/Logger.h"
#include "schema/TableStruct.h"
#include "support/TestHelpers.h"
#include "support/emulator/ServerEmulator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tabvane {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::UnorderedElementsAre;
using Lines = std::vector<std::string>;

// The statements (and catalog reads) a server received, each with its
// bound values.
Lines ReceivedLines(const test::ServerEmulator& server) {
    Lines lines;
    for (const test::LogEntry& entry : server.Log()) {
        // Keeps only executed statements and catalog reads, so expectations see just what the
        // dictionary asked of the server.
        if (entry.kind == test::LogEntry::Kind::Execute || entry.kind == test::LogEntry::Kind::Metadata) {
            lines.push_back(entry.Line());
        }
    }
    return lines;
}

// A side of the program on an emulator: the factory of its database type
// with its connection open on the server.
class Side {
public:
    // The emulator is configured onto the connection before Open, so the connection reaches the
    // emulator; the dictionary then comes from the same factory and shares that connection.
    Side(const std::string& dbType, test::ServerEmulator& server) : factory(dbType) {
        server.Configure(factory.GetConnection());
        factory.GetConnection().Open();
    }
    TDBDictionary& Dictionary() { return factory.GetDictionary(); }
    // A dynamic_cast to a reference throws std::bad_cast if the dialect's dictionary is not a
    // TUniDBDictionary.
    TUniDBDictionary& Uni() { return dynamic_cast<TUniDBDictionary&>(factory.GetDictionary()); }

    TDBObjectFactory factory;
};

// A side on an emulator loaded with a fixture; the log starts empty.
template <typename Emulator>
class OnEmulator : public testing::Test {
protected:
    OnEmulator(const std::string& dbType, const test::Fixture& fixture) {
        // Both dialects are registered so the factory can create either side by its type name.
        RegisterMsSqlDBClasses();
        RegisterDB2DBClasses();
        // The server is registered and loaded before the side is built, so the connection opens
        // onto the fixture's tables.
        server.Register();
        server.Load(fixture);
        // Held in an optional because the side can only be built once the server is ready, which
        // is after member initialisation.
        side.emplace(dbType, server);
        // Drops the traffic of opening the connection, so each test sees only its own statements.
        server.ClearLog();
    }

    Emulator server;
    std::optional<Side> side;
};

// ---- SQL Server ----

test::Fixture SqlServerFixture() {
    test::Fixture fixture;
    fixture.Schema("sales");
    // Orders covers an identity column, a named primary key, a not-null default, a MAX column, a
    // non-unique index, a composite unique index and a single-column unique index.
    fixture.AddTable("dbo", "Orders")
        .Columns(
            "ID int identity, Name nvarchar(50) not null default 'x', Code char(10), Notes nvarchar(max), "
            "Amount decimal(10,2), Created datetime, Ref int")
        .PrimaryKey("ID", "PK_Orders")
        .Index("IX_Name", "Name")
        .UniqueIndex("UX_Code_Name", "Code, Name")
        .UniqueIndex("UX_Ref", "Ref");
    // The quote in O'Brien and the space in Last Name test how names are bound and quoted.
    fixture.AddTable("dbo", "O'Brien").Columns("Id int not null, [Last Name] varchar(20)").PrimaryKey("Id");
    fixture.AddTable("sales", "Regions").Columns("Code char(2)");
    // A view, listed apart from the tables.
    fixture.View("dbo", "BigOrders", "select ID, Amount from [dbo].[Orders] where Amount > 20");
    return fixture;
}

class MsSqlDictionary : public OnEmulator<test::SqlServerEmulator> {
protected:
    MsSqlDictionary() : OnEmulator("MsSql", SqlServerFixture()) {}
};

TEST_F(MsSqlDictionary, IsTheSqlServerClassBoundToTheSidesConnection) {
    TDBDictionary& dictionary = side->Dictionary();
    EXPECT_NE(dynamic_cast<TMsSqlDBDictionary*>(&dictionary), nullptr);
    // The dictionary works on the factory's own connection object, compared by address.
    EXPECT_EQ(&dictionary.GetConnection(), &side->factory.GetConnection());
    EXPECT_EQ(dictionary.GetHelper().GetClassName(), "TMsSqlDBHelper");
    EXPECT_EQ(dictionary.GetProviderName(), "SQL Server");
    EXPECT_EQ(dictionary.GetDatabaseName(), "SourceDb");
    EXPECT_TRUE(dictionary.SupportsSchemas());
    EXPECT_EQ(dictionary.GetConnectionName(), side->factory.GetLogon().GetEntryName());
}

TEST_F(MsSqlDictionary, WritesTypeTextsFromInformationSchema) {
    // A max-length column is written as nvarchar(MAX); lengths and precisions are appended to the
    // type names.
    EXPECT_THAT(side->Dictionary().GetDBFieldTypes("dbo", "Orders").ToLines(),
                ElementsAre("ID=int", "Name=nvarchar(50)", "Code=char(10)", "Notes=nvarchar(MAX)",
                            "Amount=decimal(10,2)", "Created=datetime", "Ref=int"));
}

TEST_F(MsSqlDictionary, ReadsTheTableDefinitionFromTheCatalogViews) {
    const std::unique_ptr<TTableInfo> info = side->Dictionary().GetTableInfo("dbo", "Orders");
    EXPECT_EQ(info->SchemaName, "dbo");
    EXPECT_EQ(info->TableName, "Orders");
    EXPECT_THAT(info->FieldNames, ElementsAre("ID", "Name", "Code", "Notes", "Amount", "Created", "Ref"));
    EXPECT_EQ(info->FieldTypes.Value("Notes"), "nvarchar(MAX)");
    EXPECT_EQ(info->FieldTypes.Value("Amount"), "decimal(10,2)");
    EXPECT_TRUE(info->NotNulls.Flag("ID"));
    EXPECT_TRUE(info->NotNulls.Flag("Name"));
    EXPECT_FALSE(info->NotNulls.Flag("Code"));
    // Defaults come back as the server stores them, with parentheses and quotes; a column without
    // a default gives an empty text.
    EXPECT_EQ(info->DefaultValues.Value("Name"), "('x')");
    EXPECT_EQ(info->DefaultValues.Value("Code"), "");
    // The key column is flagged; its own index is not listed.
    EXPECT_TRUE(info->PrimaryKeys.Flag("ID"));
    EXPECT_FALSE(info->PrimaryKeys.Flag("Name"));
    EXPECT_THAT(info->Indexes.ToLines(), ElementsAre("IX_Name=Name", "UX_Code_Name=Code,Name", "UX_Ref=Ref"));
    EXPECT_THAT(info->IndexKinds.ToLines(),
                ElementsAre("IX_Name=NON_UNIQUE", "UX_Code_Name=UNIQUE", "UX_Ref=UNIQUE"));
    // Flags are stored as -1 for true, so the identity column reads ID=-1.
    EXPECT_THAT(info->Identities.ToLines(), ElementsAre("ID=-1"));
}

TEST_F(MsSqlDictionary, ListsOnlySingleColumnUniqueIndexesAsUniqueColumns) {
    // The key's index is unique too; the composite index is left out.
    EXPECT_THAT(side->Dictionary().GetUniqueColumns("dbo", "Orders"), UnorderedElementsAre("ID", "Ref"));
}

TEST_F(MsSqlDictionary, BindsNamesInsteadOfPastingThem) {
    TDBDictionary& dictionary = side->Dictionary();
    EXPECT_THAT(dictionary.GetDBFieldTypes("dbo", "O'Brien").ToLines(), ElementsAre("Id=int", "Last Name=varchar(20)"));
    const std::unique_ptr<TTableInfo> info = dictionary.GetTableInfo("dbo", "O'Brien");
    EXPECT_THAT(info->FieldNames, ElementsAre("Id", "Last Name"));
    EXPECT_TRUE(info->PrimaryKeys.Flag("Id"));
    EXPECT_THAT(dictionary.GetFieldNames("dbo", "O'Brien"), ElementsAre("Id", "Last Name"));

    const Lines received = ReceivedLines(server);
    // Catalog queries carry ? placeholders with the names bound; the log prints the bound values
    // with the quote doubled.
    EXPECT_THAT(received, Contains(AllOf(HasSubstr("WHERE TABLE_SCHEMA=? and TABLE_NAME =?"),
                                         HasSubstr("['dbo', 'O''Brien']"))));
    EXPECT_THAT(received, Contains(AllOf(HasSubstr("s.name=? and o.name=?"), HasSubstr("['dbo', 'O''Brien']"))));
    // Any =' in a catalog statement would mean a name had been written into the SQL text.
    for (const std::string& line : received) {
        if (line.find("sys.") != std::string::npos || line.find("INFORMATION_SCHEMA") != std::string::npos) {
            EXPECT_THAT(line, Not(HasSubstr("='"))) << "a name pasted into " << line;
        }
    }
}

TEST_F(MsSqlDictionary, ReadsAnSql2000ServerThroughTheMetadata) {
    test::EmulatorOptions options = test::SqlServerEmulator::DefaultOptions();
    // A 2000 banner makes the dictionary read through the driver metadata instead of the sys
    // catalog views.
    options.versionBanner = "Microsoft SQL Server  2000 - 8.00.2039 (Intel X86) \n\tMay  3 2005 23:18:38 ";
    test::SqlServerEmulator old(options);
    old.Register();
    old.Load(SqlServerFixture());
    Side oldSide("MsSql", old);
    EXPECT_EQ(oldSide.Uni().GetServerYear(), 2000);
    // Cleared after the year is read, so only the table read below is checked.
    old.ClearLog();

    const std::unique_ptr<TTableInfo> info = oldSide.Dictionary().GetTableInfo("dbo", "Orders");
    EXPECT_THAT(info->FieldNames, ElementsAre("ID", "Name", "Code", "Notes", "Amount", "Created", "Ref"));
    // The metadata path yields the same type texts as the catalog path.
    EXPECT_EQ(info->FieldTypes.Value("Notes"), "nvarchar(MAX)");
    EXPECT_EQ(info->FieldTypes.Value("Code"), "char(10)");
    EXPECT_EQ(info->FieldTypes.Value("Amount"), "decimal(10,2)");
    EXPECT_TRUE(info->NotNulls.Flag("Name"));
    EXPECT_EQ(info->Indexes.Value("UX_Code_Name"), "Code,Name");
    EXPECT_EQ(info->IndexKinds.Value("IX_Name"), "NON_UNIQUE");
    EXPECT_EQ(info->IndexKinds.Value("PK_Orders"), "UNIQUE");  // the metadata lists the key's index
    for (const std::string& line : ReceivedLines(old)) EXPECT_THAT(line, Not(HasSubstr("sys.")));
    // The columns are asked for by table and schema through the metadata call.
    EXPECT_THAT(ReceivedLines(old), Contains("metadata Columns [TABLE_NAME=Orders, TABLE_SCHEMA=dbo]"));
}

TEST(MsSqlServerYear, IsTheYearAloneBeforeTheBannersDash) {
    RegisterMsSqlDBClasses();
    const struct {
        std::string banner;
        int year;
    } cases[] = {
        {"Microsoft SQL Server  2000 - 8.00.2039 (Intel X86) \n\tMay  3 2005 23:18:38 ", 2000},
        {"Microsoft SQL Server 2005 - 9.00.5000.00 (Intel X86)", 2005},
        {"Microsoft SQL Server 2019 (RTM) - 15.0.2000.5 (X64) \n\tSep 24 2019 13:48:23 ", 0},
        {"Microsoft SQL Azure (RTM) - 12.0.2000.8", 0},
        {"", 0},
    };
    // Only a year standing alone right before the dash counts: 2019 is followed by (RTM) and gives
    // 0, as does a banner without a year. No fixture is loaded because only the banner is read.
    for (const auto& c : cases) {
        test::EmulatorOptions options = test::SqlServerEmulator::DefaultOptions();
        options.versionBanner = c.banner;
        test::SqlServerEmulator server(options);
        server.Register();
        Side side("MsSql", server);
        EXPECT_EQ(side.Uni().GetServerYear(), c.year) << c.banner;
    }
}

TEST_F(MsSqlDictionary, ListsSchemasTablesViewsAndDatabases) {
    TUniDBDictionary& dictionary = side->Uni();
    EXPECT_EQ(dictionary.GetDefaultSchema(), "dbo");
    EXPECT_THAT(ReceivedLines(server), IsEmpty());  // "dbo" is not asked of the server
    // Schemas come in the order the server lists them, not sorted.
    EXPECT_THAT(dictionary.GetSchemas(), ElementsAre("dbo", "guest", "INFORMATION_SCHEMA", "sys", "sales"));
    EXPECT_THAT(dictionary.GetTables("dbo"), ElementsAre("O'Brien", "Orders"));
    EXPECT_THAT(dictionary.GetTables("sales"), ElementsAre("Regions"));
    EXPECT_THAT(dictionary.GetViews("dbo"), ElementsAre("BigOrders"));
    EXPECT_THAT(dictionary.GetDatabases(), ElementsAre("master", "tempdb", "model", "msdb", "SourceDb"));

    // From here every catalog query fails: schema listing swallows the error, while the other
    // reads throw.
    server.FailCatalogQueries();
    EXPECT_THAT(dictionary.GetSchemas(), IsEmpty());  // the schema box stays empty
    // Reads of tables and definitions pass the server's error on.
    EXPECT_THAT(test::MessageOf([&] { dictionary.GetTables("dbo"); }), HasSubstr("permission was denied"));
    EXPECT_THAT(test::MessageOf([&] { dictionary.GetTableInfo("dbo", "Orders"); }),
                HasSubstr("permission was denied"));
}

TEST_F(MsSqlDictionary, NamesTheColumnsOfATableAndLogsTheStatement) {
    // A local appender catches the dictionary's log lines; it is removed before the checks so the
    // global logger keeps no hold on it once the test ends.
    test::RecordingAppender log;
    GetGlobalLogger().AddAppender(log);
    TDBDictionary& dictionary = side->Dictionary();
    EXPECT_THAT(dictionary.GetFieldNames("dbo", "Orders"),
                ElementsAre("ID", "Name", "Code", "Notes", "Amount", "Created", "Ref"));
    // A missing table yields no names rather than an error.
    EXPECT_THAT(dictionary.GetFieldNames("dbo", "Missing"), IsEmpty());
    GetGlobalLogger().RemoveAppender(log);
    // where 1=0 returns the columns without any rows; each statement is logged at info level under
    // the method's name.
    EXPECT_TRUE(log.Has("[info]\tTDBDictionary.GetFieldNames: select * from [dbo].[Orders] where 1=0"));
    EXPECT_TRUE(log.Has("[info]\tTDBDictionary.GetFieldNames: select * from [dbo].[Missing] where 1=0"));
    EXPECT_THAT(ReceivedLines(server), Contains("select * from [dbo].[Orders] where 1=0"));
}

// ---- DB2 ----

test::Fixture Db2Fixture() {
    // EVENTS and LINES differ in how their identity is generated; Mixed Case and O'NEIL test
    // quoting, and SALES gives a second schema.
    test::Fixture fixture;
    fixture.AddTable("DB2INST1", "ORDERS")
        .Columns("ID INTEGER NOT NULL, NAME VARCHAR(10), ORDERED TIMESTAMP, AMOUNT DECIMAL(19,2), CODE CHAR(4)")
        .PrimaryKey("ID");
    fixture.AddTable("DB2INST1", "EVENTS")
        .Columns("ID BIGINT NOT NULL GENERATED ALWAYS AS IDENTITY, SEQ INTEGER NOT NULL, FLAG SMALLINT DEFAULT 0")
        .UniqueIndex("UX_SEQ", "SEQ");
    fixture.AddTable("DB2INST1", "LINES")
        .Columns("NO INTEGER NOT NULL GENERATED BY DEFAULT AS IDENTITY, TEXT VARGRAPHIC(20)")
        .Index("IX_TEXT", "TEXT");
    fixture.AddTable("DB2INST1", "Mixed Case").Columns("\"lower\" INTEGER, UPPER VARCHAR(5)");
    fixture.AddTable("DB2INST1", "O'NEIL").Columns("ID INTEGER NOT NULL").PrimaryKey("ID");
    fixture.AddTable("SALES", "REGIONS").Columns("CODE CHAR(2)");
    fixture.View("DB2INST1", "BIG_ORDERS", "select ID from ORDERS where AMOUNT > 20");
    return fixture;
}

class DB2Dictionary : public OnEmulator<test::Db2Emulator> {
protected:
    DB2Dictionary() : OnEmulator("DB2", Db2Fixture()) {}
};

TEST_F(DB2Dictionary, IsTheDb2ClassAndQuotesNamesForTheMetadata) {
    TDBDictionary& dictionary = side->Dictionary();
    EXPECT_NE(dynamic_cast<TDB2DBDictionary*>(&dictionary), nullptr);
    const struct {
        std::string name;
        std::string normal;
    } cases[] = {{"ORDERS", "\"ORDERS\""}, {"Mixed Case", "\"Mixed Case\""}, {"a\"b", "\"a\"\"b\""}, {"\"X\"", "\"X\""}};
    // Names are wrapped in double quotes with inner quotes doubled, so a"b becomes "a""b"; a name
    // already in quotes is left as it is.
    for (const auto& c : cases) EXPECT_EQ(dictionary.NormalizeName(c.name), c.normal) << c.name;
}

TEST_F(DB2Dictionary, WritesTypeTextsFromTheMetadataWithExactNames) {
    test::RecordingAppender log;
    GetGlobalLogger().AddAppender(log);
    TDBDictionary& dictionary = side->Dictionary();
    // DB2 type texts come back in lower case, with length or precision appended.
    EXPECT_THAT(dictionary.GetDBFieldTypes("DB2INST1", "ORDERS").ToLines(),
                ElementsAre("ID=integer", "NAME=varchar(10)", "ORDERED=timestamp", "AMOUNT=decimal(19,2)",
                            "CODE=char(4)"));
    EXPECT_THAT(dictionary.GetDBFieldTypes("DB2INST1", "LINES").ToLines(),
                ElementsAre("NO=integer", "TEXT=vargraphic(20)"));
    // Quoted names keep their spelling: "Mixed Case" is not MIXED CASE.
    EXPECT_THAT(dictionary.GetDBFieldTypes("DB2INST1", "Mixed Case").ToLines(),
                ElementsAre("lower=integer", "UPPER=varchar(5)"));
    // Names are matched as spelled, without case folding, for the table and the schema alike.
    EXPECT_TRUE(dictionary.GetDBFieldTypes("DB2INST1", "MIXED CASE").Empty());
    EXPECT_TRUE(dictionary.GetDBFieldTypes("db2inst1", "ORDERS").Empty());
    GetGlobalLogger().RemoveAppender(log);
    // The log names the table in its quoted, qualified form.
    EXPECT_TRUE(log.Has("[info]\tTDBDictionary.GetDBFieldTypes: \"DB2INST1\".\"ORDERS\""));
}

TEST_F(DB2Dictionary, ReadsTheTableDefinitionWithKeysAndIdentities) {
    TDBDictionary& dictionary = side->Dictionary();
    const std::unique_ptr<TTableInfo> orders = dictionary.GetTableInfo("DB2INST1", "ORDERS");
    EXPECT_THAT(orders->FieldNames, ElementsAre("ID", "NAME", "ORDERED", "AMOUNT", "CODE"));
    EXPECT_EQ(orders->FieldTypes.Value("NAME"), "varchar(10)");
    EXPECT_TRUE(orders->NotNulls.Flag("ID"));
    EXPECT_FALSE(orders->NotNulls.Flag("NAME"));
    // Every column is listed in PrimaryKeys, with -1 for the key and 0 for the rest.
    EXPECT_THAT(orders->PrimaryKeys.ToLines(), ElementsAre("ID=-1", "NAME=0", "ORDERED=0", "AMOUNT=0", "CODE=0"));
    ASSERT_EQ(orders->Indexes.Count(), 1u);  // the key's own index, named by the server
    EXPECT_EQ(orders->Indexes.ValueAt(0), "ID");
    EXPECT_EQ(orders->IndexKinds.ValueAt(0), "UNIQUE");

    // Generated by default takes values and is flagged; generated always is not.
    const std::unique_ptr<TTableInfo> events = dictionary.GetTableInfo("DB2INST1", "EVENTS");
    EXPECT_FALSE(events->Identities.Flag("ID"));
    // The default comes back as the bare text 0.
    EXPECT_EQ(events->DefaultValues.Value("FLAG"), "0");
    EXPECT_EQ(events->Indexes.Value("UX_SEQ"), "SEQ");
    EXPECT_EQ(events->IndexKinds.Value("UX_SEQ"), "UNIQUE");
    const std::unique_ptr<TTableInfo> lines = dictionary.GetTableInfo("DB2INST1", "LINES");
    EXPECT_TRUE(lines->Identities.Flag("NO"));
    EXPECT_FALSE(lines->Identities.Flag("TEXT"));
    EXPECT_EQ(lines->IndexKinds.Value("IX_TEXT"), "NON_UNIQUE");

    // SEQ has a single-column unique index; LINES has only a non-unique index, so it has no unique
    // columns.
    EXPECT_THAT(dictionary.GetUniqueColumns("DB2INST1", "EVENTS"), ElementsAre("SEQ"));
    EXPECT_THAT(dictionary.GetUniqueColumns("DB2INST1", "LINES"), IsEmpty());
}

TEST_F(DB2Dictionary, AsksForConstraintsWithBoundNamesAndWithoutAnEmptySchema) {
    TDBDictionary& dictionary = side->Dictionary();
    TTableInfo info;
    // An empty schema leaves the schema condition out of the query instead of matching an empty
    // name.
    dictionary.ReadConstraints("", "LINES", info);
    EXPECT_TRUE(info.Identities.Flag("NO"));
    // The same info is filled again, and the name with a quote is bound rather than written into
    // the query.
    dictionary.ReadConstraints("DB2INST1", "O'NEIL", info);
    EXPECT_TRUE(info.PrimaryKeys.Flag("ID"));
    // Both queries read name, key position and generated flag, ordered by column number, with
    // every name as a bound value.
    EXPECT_THAT(ReceivedLines(server),
                ElementsAre("SELECT COLNAME, KEYSEQ, GENERATED FROM syscat.COLUMNS WHERE tabname=? ORDER BY COLNO "
                            "['LINES']",
                            "SELECT COLNAME, KEYSEQ, GENERATED FROM syscat.COLUMNS WHERE tabschema=? and tabname=? "
                            "ORDER BY COLNO ['DB2INST1', 'O''NEIL']"));
    EXPECT_THAT(dictionary.GetTableInfo("DB2INST1", "O'NEIL")->FieldNames, ElementsAre("ID"));
}

TEST_F(DB2Dictionary, ListsSchemasWithTheFallbackQuery) {
    TDBDictionary& dictionary = side->Dictionary();
    EXPECT_THAT(dictionary.GetSchemas(), AllOf(Contains("DB2INST1"), Contains("SALES"), Contains("SYSIBM")));

    test::Fault noSchemata;
    // Only the statement reading SYSSCHEMATA fails, so a fallback query runs, and its answer holds
    // just the fixture's two schemas.
    noSchemata.textContains = "SYSSCHEMATA";
    noSchemata.at = 0;
    server.InjectFault(noSchemata);
    EXPECT_THAT(dictionary.GetSchemas(), ElementsAre("DB2INST1", "SALES"));

    server.FailCatalogQueries();
    // With every catalog query failing, the list is empty rather than an error.
    EXPECT_THAT(dictionary.GetSchemas(), IsEmpty());
}

TEST_F(DB2Dictionary, TakesTheCurrentSchemaAsDefault) {
    EXPECT_EQ(side->Dictionary().GetDefaultSchema(), "DB2INST1");
    // A second factory on the same emulator, opened as another user.
    TDBObjectFactory user("DB2");
    server.Configure(user.GetConnection());
    user.GetConnection().SetUserName("db2admin");
    user.GetConnection().Open();
    // The default schema follows the connection's user, in capitals.
    EXPECT_EQ(user.GetDictionary().GetDefaultSchema(), "DB2ADMIN");

    server.FailCatalogQueries();
    // When the query fails, the default schema is empty rather than an error.
    EXPECT_EQ(side->Dictionary().GetDefaultSchema(), "");
}

TEST_F(DB2Dictionary, ListsTablesAndViewsOfASchema) {
    TDBDictionary& dictionary = side->Dictionary();
    // Tables come in byte order, not fixture order: Mixed Case sorts before O'NEIL, whose quote
    // sorts before the R of ORDERS.
    EXPECT_THAT(dictionary.GetTables("DB2INST1"), ElementsAre("EVENTS", "LINES", "Mixed Case", "O'NEIL", "ORDERS"));
    EXPECT_THAT(dictionary.GetTables("SALES"), ElementsAre("REGIONS"));
    EXPECT_THAT(dictionary.GetViews("DB2INST1"), ElementsAre("BIG_ORDERS"));
    // Schema names are matched exactly, so lower-case sales finds nothing.
    EXPECT_THAT(dictionary.GetTables("sales"), IsEmpty());
}

// ---- both ----

TEST(DictionaryStatements, QuoteAndQualifyNamesInTheDialect) {
    RegisterMsSqlDBClasses();
    RegisterDB2DBClasses();
    // The emulators are neither registered nor loaded, and no connection is opened: these
    // statements are built from the names alone.
    test::SqlServerEmulator mssql;
    test::Db2Emulator db2;
    TDBObjectFactory source("MsSql");
    TDBObjectFactory dest("DB2");
    const struct {
        TDBDictionary& dictionary;
        std::string schema;
        std::string select;
        std::string count;
        std::string drop;
    } cases[] = {
        {source.GetDictionary(), "dbo", "select * from [dbo].[Order Lines]", "select count(1) from [dbo].[Order Lines]",
         "drop table [dbo].[Order Lines]"},
        {source.GetDictionary(), " ", "select * from [Order Lines]", "select count(1) from [Order Lines]",
         "drop table [Order Lines]"},
        {dest.GetDictionary(), "DB2INST1", "select * from \"DB2INST1\".\"Order Lines\"",
         "select count(1) from \"DB2INST1\".\"Order Lines\"", "drop table \"DB2INST1\".\"Order Lines\""},
    };
    // A blank schema leaves the table unqualified; SQL Server quotes names with brackets and DB2
    // with double quotes.
    for (const auto& c : cases) {
        EXPECT_EQ(c.dictionary.GetSelectSql(c.schema, "Order Lines"), c.select);
        EXPECT_EQ(c.dictionary.GetCountSql(c.schema, "Order Lines"), c.count);
        EXPECT_EQ(c.dictionary.GetDropTableSql(c.schema, "Order Lines"), c.drop);
    }
}

TEST(DictionaryTableStruct, FillsTheStructureOfATableOnEitherSide) {
    RegisterMsSqlDBClasses();
    RegisterDB2DBClasses();
    RegisterMsSqlConvertClasses();  // the structures' date format parsers
    RegisterDB2ConvertClasses();
    test::SqlServerEmulator mssql;
    test::Db2Emulator db2;
    mssql.Register();
    db2.Register();
    mssql.Load(SqlServerFixture());
    db2.Load(Db2Fixture());
    Side source("MsSql", mssql);
    Side dest("DB2", db2);

    TDBTableStruct sourceStruct;
    sourceStruct.SetDBObjectFactory(&source.factory);
    sourceStruct.SchemaName = "dbo";
    sourceStruct.TableName = "Orders";
    // FillStruct reads the table through the factory's dictionary and maps each type text to a
    // field type.
    sourceStruct.FillStruct();
    EXPECT_THAT(sourceStruct.FieldNames, ElementsAre("ID", "Name", "Code", "Notes", "Amount", "Created", "Ref"));
    EXPECT_EQ(sourceStruct.AllFieldNames, sourceStruct.FieldNames);
    // nvarchar(MAX) maps to a wide memo and decimal to BCD, while the type texts themselves are
    // kept as read.
    EXPECT_EQ(sourceStruct.FieldTypes.at("Notes"), TFieldType::ftWideMemo);
    EXPECT_EQ(sourceStruct.FieldTypes.at("Amount"), TFieldType::ftBCD);
    EXPECT_EQ(sourceStruct.FieldDBTypes.Value("Notes"), "nvarchar(MAX)");
    EXPECT_EQ(sourceStruct.FieldDBTypes.Value("Code"), "char(10)");

    TDBTableStruct destStruct;
    destStruct.SetDBObjectFactory(&dest.factory);
    destStruct.SchemaName = "DB2INST1";
    destStruct.TableName = "Mixed Case";
    destStruct.FillStruct();
    EXPECT_THAT(destStruct.FieldNames, ElementsAre("lower", "UPPER"));
    // On the DB2 side the quoted lower-case column keeps its spelling; integer maps to ftInteger
    // and varchar to ftString.
    EXPECT_EQ(destStruct.FieldTypes.at("lower"), TFieldType::ftInteger);
    EXPECT_EQ(destStruct.FieldTypes.at("UPPER"), TFieldType::ftString);
    EXPECT_THAT(destStruct.FieldDBTypes.ToLines(), ElementsAre("lower=integer", "UPPER=varchar(5)"));
}

}  // namespace
}  // namespace tabvane
