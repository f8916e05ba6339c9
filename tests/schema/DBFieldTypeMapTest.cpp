/*
 * Tests TDBFieldTypeMap, which converts a column type of one database into the type another
 * database takes. The tests compare each stored table with a section of type-maps.txt, look tables
 * up by key, and convert types one at a time through ConvertType or as named lists through
 * ConvertTypes. They also check the debug line each conversion logs, base type names, and how an
 * SQL Server destination's reported version picks its large-object types. Most tests set the
 * source and then the destination on a fresh map. The SqlServerDestination fixture adds an open
 * connection on a fake provider, whose version text the tests change between calls.
 */
#include "access/Connection.h"
#include "db/FakeProvider.h"
#include "schema/DBFieldTypeMap.h"
#include "schema/GenericFieldTypeMap.h"

#include "schema/SchemaTestData.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

#include <tuple>

namespace tabvane {
namespace {

// ---- the tables, row by row

const char* const kKeys[] = {"access", "mssql", "oracle", "mysql", "db2", "postgres", "sqlite", "dbf"};

// (table kind, database key); kind is "to-standard", "from-standard" or
// "generic", as the sections of type-maps.txt are named.
class TypeMapTable : public ::testing::TestWithParam<std::tuple<const char*, const char*>> {};

// The kind picks where the table comes from: TDBFieldTypeMap for "to-standard" and
// "from-standard", TGenericFieldTypeMap for "generic". The expected rows come from the section
// named by kind and key, for example "[generic db2]", and must match the table's lines exactly and
// in order.
TEST_P(TypeMapTable, HoldsEveryRowInOrder) {
    const auto [kind, key] = GetParam();
    const std::string kindName = kind;
    const NameValueList* table = kindName == "to-standard"     ? TDBFieldTypeMap::ToStandardTable(key)
                                 : kindName == "from-standard" ? TDBFieldTypeMap::FromStandardTable(key)
                                                               : TGenericFieldTypeMap::Table(key);
    ASSERT_NE(table, nullptr);
    const std::vector<std::string> expected =
        test::SectionLines(test::SchemaData("type-maps.txt"), kindName + " " + key);
    // Without this check, a misspelled or absent section would give no expected lines, and a table
    // that also came back empty would pass unnoticed.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(table->ToLines(), expected);
}

// Combine yields 3 kinds times 8 keys, so 24 cases. The name generator turns ("to-standard",
// "mssql") into "to-standard_mssql" and then strips the dashes to "tostandard_mssql", because test
// names may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(EveryTable, TypeMapTable,
                         ::testing::Combine(::testing::Values("to-standard", "from-standard", "generic"),
                                            ::testing::ValuesIn(kKeys)),
                         [](const auto& info) {
                             std::string name = std::string(std::get<0>(info.param)) + "_" + std::get<1>(info.param);
                             return ReplaceAll(name, "-", "");
                         });

TEST(DBFieldTypeMap, TablesAreFoundWithoutRegardToCase) {
    // The mssql table answers a row name written in mixed case, "NVARCHAR(max)", with "nclob".
    EXPECT_EQ(TDBFieldTypeMap::ToStandardTable("mssql")->Value("NVARCHAR(max)"), "nclob");
    // Two lookups of one key return the same table pointer, and an unknown key returns nullptr
    // rather than an empty table.
    EXPECT_EQ(TDBFieldTypeMap::ToStandardTable("oracle"), TDBFieldTypeMap::ToStandardTable("oracle"));
    EXPECT_EQ(TDBFieldTypeMap::ToStandardTable("informix"), nullptr);
}

// ---- SQL Server to DB2

struct TypeCase {
    const char* source;
    const char* expected;
};

// The types as the SQL Server dictionary delivers them. Money keeps its
// four decimals and float its eight bytes.
// Types DB2 takes within its limits: fixed strings past 254 bytes (127
// double-byte characters) become varying ones, varying ones past 4000 bytes
// large objects of 1 GB (DB2 logs none longer; its bare LOB is 1 MB),
// binary strings FOR BIT DATA (keys and indexes may hold them), decimals
// past 31 digits the widest decimal of their scale (a double would round
// past its 15th digit), datetime2 a timestamp with its fraction digits.
const TypeCase kSqlServerToDB2[] = {
    {"int", "integer"},
    {"smallint", "integer"},
    {"tinyint", "integer"},
    {"bigint", "bigint"},
    {"bit", "smallint"},
    {"decimal(10,2)", "decimal(10,2)"},
    {"decimal(18,0)", "bigint"},
    {"decimal(31,2)", "decimal(31,2)"},
    {"decimal(38,10)", "decimal(31,10)"},
    {"decimal(38,0)", "decimal(31,0)"},
    {"numeric(12,4)", "decimal(12,4)"},
    {"money", "decimal(19,4)"},
    {"smallmoney", "decimal(10,4)"},
    {"float", "double"},
    {"real", "real"},
    {"varchar(50)", "varchar(50)"},
    {"varchar(5000)", "clob(1073741824)"},
    {"varchar(MAX)", "clob(1073741824)"},
    {"nvarchar(100)", "vargraphic(100)"},
    {"nvarchar(4000)", "vargraphic(4000)"},
    {"nvarchar(MAX)", "dbclob(536870912)"},
    {"char(10)", "character(10)"},
    {"char(254)", "character(254)"},
    {"char(255)", "varchar(255)"},
    {"char(5000)", "clob(1073741824)"},
    {"nchar(10)", "graphic(10)"},
    {"nchar(127)", "graphic(127)"},
    {"nchar(128)", "vargraphic(128)"},
    {"text", "clob(1073741824)"},
    {"ntext", "dbclob(536870912)"},
    {"xml", "clob(1073741824)"},
    {"image", "blob(1073741824)"},
    {"varbinary(MAX)", "blob(1073741824)"},
    {"varbinary(16)", "varchar(16) for bit data"},
    {"varbinary(4000)", "varchar(4000) for bit data"},
    {"varbinary(5000)", "blob(1073741824)"},
    {"binary(16)", "character(16) for bit data"},
    {"binary(300)", "varchar(300) for bit data"},
    {"binary", "character for bit data"},
    {"datetime", "timestamp"},
    {"smalldatetime", "timestamp"},
    {"datetime2(7)", "timestamp(7)"},
    {"datetime2(0)", "timestamp(0)"},
    {"datetime2", "timestamp"},
    {"date", "date"},
    {"time", "varchar(255)"},
    {"uniqueidentifier", "varchar(255)"},
    {"timestamp", "varchar(255)"},
    {"sql_variant", "varchar(255)"},
};

// Every SQL Server type goes through one ConvertTypes call, and the result must keep each column
// name and position. For example, decimal(38,10) is expected as decimal(31,10) and char(255) as
// varchar(255).
TEST(DBFieldTypeMap, MapsEverySqlServerTypeToDB2) {
    TDBFieldTypeMap map;
    map.SetSourceDB("MsSql");
    map.SetDestDB("DB2");
    NameValueList types;
    // Each source type appears once in the table, so the "c_" prefix gives every entry a distinct
    // name.
    for (const TypeCase& row : kSqlServerToDB2) types.Add(std::string("c_") + row.source, row.source);
    const NameValueList converted = map.ConvertTypes(types);
    // Equal counts show that no entry was dropped or merged; the loop below relies on this to
    // compare by index.
    ASSERT_EQ(converted.Count(), std::size(kSqlServerToDB2));
    for (std::size_t i = 0; i < converted.Count(); ++i) {
        EXPECT_EQ(converted.Name(i), types.Name(i));
        EXPECT_EQ(converted.ValueAt(i), kSqlServerToDB2[i].expected) << kSqlServerToDB2[i].source;
    }
}

// ---- the steps of a conversion, across databases

struct PairCase {
    const char* sourceDB;
    const char* destDB;
    const char* type;
    const char* expected;
};

const PairCase kConversions[] = {
    // a length or precision travels with the type; (,) is dropped, (0) is 255
    {"SQL Server", "DB2", "decimal(,)", "decimal"},
    {"MsSql", "DB2", "varchar(0)", "varchar(255)"},
    {"MsSql", "DB2", "VARCHAR(20)", "varchar(255)"},  // the length is found only as the base is written
    {"MsSql", "DB2", "varchar(abc)", "varchar(255)"},
    {"MsSql", "DB2", "varchar(4000)", "varchar(4000)"},
    {"MsSql", "DB2", "varchar(4001)", "clob(1073741824)"},
    {"MsSql", "DB2", "geography", "varchar(255)"},
    {"MsSql", "Oracle", "decimal(18,0)", "number"},
    // source rules
    {"PostgreSQL", "DB2", "numeric(,)", "decimal"},
    {"PostgreSQL", "DB2", "numeric(10,3)", "decimal(10,3)"},
    {"SQLite", "DB2", "varchar(300)", "clob(1073741824)"},
    {"SQLite", "DB2", "varchar(100)", "varchar(100)"},
    {"SQLite", "DB2", "varchar", "varchar(255)"},
    {"SQLite", "DB2", "float", "varchar(255)"},  // its table's key is "float " with a blank
    {"Oracle", "DB2", "number(10,0)", "bigint"},
    {"Oracle", "DB2", "number(,)", "bigint"},
    {"Oracle", "DB2", "number(10,2)", "decimal(10,2)"},
    {"Oracle", "DB2", "timestamp(6)", "timestamp"},
    // destination limits
    {"DB2", "SQL Server", "varchar(5000)", "varchar(MAX)"},
    {"DB2", "SQL Server", "vargraphic(100)", "nvarchar(100)"},
    {"DB2", "Access", "decimal(10,2)", "numeric"},
    {"DB2", "Access", "varchar(300)", "longchar"},
    {"PostgreSQL", "MySQL", "varchar(30000)", "text"},
    {"DB2", "Oracle", "vargraphic(3000)", "nclob"},
    {"DB2", "Oracle", "varchar(3000)", "clob"},
    {"DB2", "PostgreSQL", "blob(16)", "bytea"},
    {"DB2", "MySQL", "character", "char(255)"},
    // money keeps its cents wherever the money type is a decimal
    {"MsSql", "PostgreSQL", "money", "decimal(19,4)"},
    {"MsSql", "Oracle", "smallmoney", "number(10,4)"},
    {"MsSql", "MySQL", "money", "decimal(19,4)"},
    {"MsSql", "Access", "money", "currency"},
    {"Access", "DB2", "currency", "decimal(19,4)"},
    {"MsSql", "SQLite", "money", "numeric(19,4)"},
};

// Each row gets a fresh map, so no source or destination from an earlier row carries over. The
// failure message names the whole pair.
TEST(DBFieldTypeMap, ConvertsTypesStepByStep) {
    for (const PairCase& row : kConversions) {
        TDBFieldTypeMap map;
        map.SetSourceDB(row.sourceDB);
        map.SetDestDB(row.destDB);
        EXPECT_EQ(map.ConvertType(row.type), row.expected) << row.sourceDB << " " << row.type << " => " << row.destDB;
    }
}

// Conversion gives an empty string, not an error, both before a destination is set and when either
// end names a database that has no tables.
TEST(DBFieldTypeMap, ADatabaseWithoutTablesGivesEmptyTypes) {
    TDBFieldTypeMap map;
    map.SetSourceDB("MsSql");
    EXPECT_EQ(map.ConvertType("int"), "");  // no destination yet
    map.SetDestDB("Informix");
    // DestKey lower-cases the name it was given even when no table exists for it.
    EXPECT_EQ(map.DestKey(), "informix");
    EXPECT_EQ(map.ConvertType("int"), "");
    map.SetDestDB("DB2");
    map.SetSourceDB("Informix");
    EXPECT_EQ(map.ConvertType("int"), "");
}

// The expected line shows the format: level, a tab, the method, then the source name as set with
// its type, "=>", and the destination name as set with the converted type.
TEST(DBFieldTypeMap, LogsEveryConversion) {
    test::RecordingAppender log;
    GetGlobalLogger().AddAppender(log);
    TDBFieldTypeMap map;
    map.SetSourceDB("MsSql");
    map.SetDestDB("DB2");
    map.ConvertType("money");
    // The appender is removed before the check, so it holds only what this one conversion logged.
    GetGlobalLogger().RemoveAppender(log);
    EXPECT_TRUE(log.Has("[debug]\tTDBFieldTypeMap.ConvertType: MsSql money => DB2 decimal(19,4)"));
}

// The base name is trimmed and lower-cased. A plain length list is dropped, as in " Decimal(18,2)
// " giving "decimal", but "(MAX)" stays as "(max)". An inner blank survives, and empty input gives
// empty output.
TEST(DBFieldTypeMap, BaseTypeNames) {
    EXPECT_EQ(TDBFieldTypeMap::GetBaseTypeName(" Decimal(18,2) "), "decimal");
    EXPECT_EQ(TDBFieldTypeMap::GetBaseTypeName("nvarchar(MAX)"), "nvarchar(max)");
    EXPECT_EQ(TDBFieldTypeMap::GetBaseTypeName("long raw"), "long raw");
    EXPECT_EQ(TDBFieldTypeMap::GetBaseTypeName(""), "");
}

// Source and destination are the same database, so types pass through apart from spelling fixes.
// Empty "(,)" is dropped, a missing length becomes 255 and enum becomes varchar. A length past a
// limit, such as DB2's varchar(9000), stays as it is.
TEST(DBFieldTypeMap, BetweenEqualNamesOnlySpellingsAreCorrected) {
    const struct {
        const char* db;
        const char* type;
        const char* expected;
    } rows[] = {
        {"MySQL", "enum('a','b')", "varchar('a','b')"},
        {"Oracle", "number(,)", "number"},
        {"Oracle", "number(10,2)", "number(10,2)"},
        {"PostgreSQL", "numeric(,)", "numeric"},
        {"PostgreSQL", "character varying()", "character varying(255)"},
        {"PostgreSQL", "character", "character(255)"},
        {"DB2", "varchar(9000)", "varchar(9000)"},
        {"MsSql", "varchar(MAX)", "varchar(MAX)"},
    };
    for (const auto& row : rows) {
        TDBFieldTypeMap map;
        map.SetSourceDB(row.db);
        map.SetDestDB(row.db);
        NameValueList types;
        types.Add("c", row.type);
        EXPECT_EQ(map.ConvertTypes(types).Value("c"), row.expected) << row.db << " " << row.type;
    }
}

// ---- an SQL Server destination and its version

class SqlServerDestination : public ::testing::Test {
protected:
    // The fake provider must be installed before the connection opens. The map gets the connection
    // so it can ask the server for its version.
    void SetUp() override {
        provider = test::FakeProvider::Install("SQL Server");
        connection.SetProviderName("SQL Server");
        connection.Open();
        map.SetSourceDB("DB2");
        map.SetDestDB("MsSql");
        map.SetDestConnection(&connection);
    }
    std::shared_ptr<test::FakeProvider> provider;
    Connection connection;
    TDBFieldTypeMap map;
};

// The version text is read on each call. "Microsoft SQL Server 9.00.1399" and the bare
// "15.00.2000" both give the number before the first dot, 9 and 15.
TEST_F(SqlServerDestination, VersionComesFromTheServerBannerOrNumber) {
    provider->serverVersion = "Microsoft SQL Server 9.00.1399";
    EXPECT_EQ(map.GetSqlServerMajorVersion(), 9);
    provider->serverVersion = "15.00.2000";
    EXPECT_EQ(map.GetSqlServerMajorVersion(), 15);
    provider->serverVersion = "Microsoft SQL Server 2019 (RTM)";
    // After the banner prefix, "2019 (RTM)" has no dot, so the whole remainder is parsed as an
    // integer and fails with this message.
    EXPECT_EQ(test::MessageOf([&] { map.GetSqlServerMajorVersion(); }),
              "'2019 (RTM)' is not a valid integer value");
    TDBFieldTypeMap unconnected;
    // A map with no destination connection falls back to 12.
    EXPECT_EQ(unconnected.GetSqlServerMajorVersion(), 12);
}

// With version 8, large objects become the upper-case TEXT, NTEXT and IMAGE, and so does a varchar
// longer than the limit. The doubled blank in the banner still parses as 8.
TEST_F(SqlServerDestination, VersionsUpTo8KnowNoMaxTypes) {
    provider->serverVersion = "Microsoft SQL Server  8.00.2039";
    EXPECT_EQ(map.ConvertType("clob"), "TEXT");
    EXPECT_EQ(map.ConvertType("dbclob"), "NTEXT");
    EXPECT_EQ(map.ConvertType("blob"), "IMAGE");
    EXPECT_EQ(map.ConvertType("varchar(9000)"), "TEXT");
    // The version changes with no new connection, and the next conversion already gives
    // varchar(MAX), so the version is not kept between calls.
    provider->serverVersion = "Microsoft SQL Server 9.00.1399";
    EXPECT_EQ(map.ConvertType("clob"), "varchar(MAX)");

    provider->serverVersion = "Microsoft SQL Server  8.00.2039";
    // With SQL Server at both ends, version 8 still turns nvarchar(max) into NTEXT through
    // ConvertTypes.
    map.SetSourceDB("MsSql");
    NameValueList types;
    types.Add("c", "nvarchar(max)");
    EXPECT_EQ(map.ConvertTypes(types).Value("c"), "NTEXT");
}

}  // namespace
}  // namespace tabvane
