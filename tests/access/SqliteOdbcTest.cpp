// The ODBC provider through the real unixODBC driver manager and the
// SQLite ODBC driver ("SQLite3"), which every machine of the project has.
#include "OdbcBehaviour.h"

#include "access/Query.h"
#include "access/odbc/OdbcProvider.h"
#include "platform/Error.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>

namespace tabvane::test {
namespace {

// Registers a generic-kind "SQLite" provider whose template has {database} and {password} slots;
// the connection then sets those two values.
void UseSqlite(Connection& connection, const std::string& database, const std::string& password = {}) {
    RegisterProvider(std::make_shared<OdbcProvider>("SQLite", OdbcServerKind::Generic,
                                                    "Driver=SQLite3;Database={database};PWD={password}"));
    connection.SetProviderName("SQLite");
    connection.SetDatabase(database);
    connection.SetPassword(password);
}

// Describes SQLite to the shared OdbcBehaviour suite; the database file lives in the folder the
// suite passes.
OdbcBackend SqliteBackend(bool useUnicode) {
    OdbcBackend backend;
    backend.useUnicode = useUnicode;
    backend.label = "SQLite";
    backend.configure = [](Connection& connection, const std::string& folder) {
        UseSqlite(connection, folder + "/test.db");
    };
    // The path runs through a folder that does not exist, so the database file cannot be opened.
    backend.configureFailing = [](Connection& connection, const std::string& folder, const std::string& password) {
        UseSqlite(connection, folder + "/no such folder/test.db", password);
    };
    // The driver reports types by their declared names.
    backend.wideTextType = "nvarchar(100)";
    backend.bigTextType = "longvarchar";
    backend.blobType = "longvarbinary";
    backend.bytesType = "varbinary(16)";
    backend.boolType = "bit";
    backend.doubleType = "double";
    backend.exactDecimalType = "varchar(40)";  // SQLite keeps decimals as doubles
    backend.readsLongColumnsInBlocks = false;  // no SQL_GD_BLOCK
    backend.reportsDecimalPrecision = false;   // SQLColumns swaps them
    return backend;
}

// Runs every OdbcBehaviour test through the ANSI and the wide functions, named "SQLite" and
// "SQLiteUnicode".
INSTANTIATE_TEST_SUITE_P(Sqlite, OdbcBehaviour, ::testing::Values(SqliteBackend(false), SqliteBackend(true)),
                         [](const auto& info) { return info.param.label + (info.param.useUnicode ? "Unicode" : ""); });

TEST(SqliteOdbc, ReportsFieldTypesOfDeclaredColumns) {
    TempFolder folder;
    Connection connection;
    UseSqlite(connection, folder.File("types.db"));
    connection.Open();
    Query query(&connection);
    // Each declared type name maps to one entry of expected: varchar becomes ftString, longvarchar
    // ftMemo, bit ftBoolean, and so on.
    query.SetSql("create table t (a varchar(10), b longvarchar, c integer, d bigint, e double, f date, g timestamp, "
                 "h varbinary(4), i longvarbinary, j smallint, k bit)");
    query.Execute();
    // x'0AFF' is a two-byte blob literal; the timestamp carries a fraction of .345.
    query.SetSql("insert into t values ('x', 'y', 1, 2, 2.5, '2024-03-05', '2024-03-05 10:11:12.345', x'0AFF', x'00', 3, 1)");
    query.Execute();
    query.SetSql("select * from t");
    query.Open();
    using enum TFieldType;
    const TFieldType expected[] = {ftString, ftMemo, ftInteger, ftLargeint, ftFloat, ftDate,
                                   ftDateTime, ftVarBytes, ftBlob, ftSmallint, ftBoolean};
    ASSERT_EQ(query.FieldCount(), 11);
    for (int i = 0; i < query.FieldCount(); ++i) {
        EXPECT_EQ(query.Field(i).type, expected[i]) << query.Field(i).name << " is " << FieldTypeName(query.Field(i).type);
    }
    EXPECT_EQ(query.AsText(5), "2024-03-05");
    const SqlDateTime stamp = query.AsDateTime(6);
    EXPECT_EQ(stamp.second, 12);
    // .345 seconds are 345000000 nanoseconds.
    EXPECT_EQ(stamp.nanosecond, 345000000u);
    EXPECT_EQ(query.AsText(6), "2024-03-05 10:11:12.345");
    EXPECT_EQ(query.AsBytes(7), std::string("\x0A\xFF", 2));
}

TEST(SqliteOdbc, RefusesAValueLongerThanItsDeclaredColumnRatherThanCuttingIt) {
    // SQLite stores any length whatever the declared one.
    TempFolder folder;
    Connection connection;
    UseSqlite(connection, folder.File("long.db"));
    connection.Open();
    Query query(&connection);
    query.SetSql("create table t (a varchar(2))");
    query.Execute();
    // Ten characters go into a varchar(2) column, and SQLite stores all of them.
    query.SetSql("insert into t values ('0123456789')");
    query.Execute();
    query.SetSql("select a from t");
    try {
        // Reading the row back must throw an Error naming column "a" instead of returning the
        // value cut to two characters.
        query.Open();
        ADD_FAILURE() << "read " << query.AsText(0);
    } catch (const Error& error) {
        EXPECT_THAT(error.what(), ::testing::HasSubstr("\"a\""));
    }
}

}  // namespace
}  // namespace tabvane::test
