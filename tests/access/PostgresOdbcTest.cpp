// The ODBC provider against a real PostgreSQL 15 server through the
// "PostgreSQL Unicode" driver (the "postgres" test fixture starts it).
#include "OdbcBehaviour.h"

#include "access/DatabaseError.h"
#include "access/Query.h"
#include "access/odbc/OdbcProvider.h"
#include "support/postgres/PostgresServer.h"

#include <gmock/gmock.h>

namespace tabvane::test {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Gives a connection the fixture's server, as provider "DB2" with a
// template: PostgreSQL stands in for DB2 at the wire level.
void UsePostgres(Connection& connection, const std::string& user = "postgres", const std::string& password = {}) {
    // FindPostgresServer gives an empty optional when the fixture's server cannot be found, and
    // the test is then reported as skipped rather than failed.
    const std::optional<PostgresServer> server = FindPostgresServer();
    if (!server) GTEST_SKIP() << "the PostgreSQL test server is not running (run the tests through ctest)";
    // Registers, on every call, an OdbcProvider named "DB2" of server kind Db2 whose connection
    // template comes from the fixture; the connection picks it by that name on the next line.
    RegisterProvider(std::make_shared<OdbcProvider>("DB2", OdbcServerKind::Db2, server->odbcTemplate));
    connection.SetProviderName("DB2");
    connection.SetServer("127.0.0.1");
    // The port is the one the fixture's server listens on; "postgres" is the server's default
    // database and user.
    connection.SetPort(server->port);
    connection.SetDatabase("postgres");
    connection.SetUserName(user);
    connection.SetPassword(password);
}

// The role whose password the server checks.
void CreatePasswordRole(const std::string& password) {
    // A separate admin connection, logged on as the default "postgres" user, sets up the role
    // before any test logs on as it.
    Connection admin;
    UsePostgres(admin);
    admin.Open();
    Query query(&admin);
    // The do block creates the tabvane_pw login role only when pg_roles has no such row, so
    // repeated calls across tests and runs do not fail on an existing role.
    query.SetSql("do $$ begin if not exists (select from pg_roles where rolname = 'tabvane_pw') then "
                 "create role tabvane_pw login; end if; end $$");
    query.Execute();
    // The password is set again on every call, so the most recent caller's password is the one the
    // server checks.
    query.SetSql("alter role tabvane_pw password '" + password + "'");
    query.Execute();
}

// Describes PostgreSQL to the shared OdbcBehaviour suite: how to set up a working and a failing
// connection, and which column type names its tests use.
OdbcBackend PostgresBackend(bool useUnicode) {
    OdbcBackend backend;
    backend.useUnicode = useUnicode;
    backend.label = "PostgreSQL";
    // The folder argument is ignored because the data lives on the server, not in a file.
    backend.configure = [](Connection& connection, const std::string&) { UsePostgres(connection); };
    // The role's password is set to "the right one" first, so logging on with any other password
    // the suite passes is refused by the server.
    backend.configureFailing = [](Connection& connection, const std::string&, const std::string& password) {
        CreatePasswordRole("the right one");
        UsePostgres(connection, "tabvane_pw", password);
    };
    backend.schema = "public";
    backend.wideTextType = "varchar(100)";
    backend.bigTextType = "text";
    backend.blobType = "bytea";
    backend.bytesType = "bytea";
    backend.boolType = "boolean";
    backend.doubleType = "double precision";
    backend.exactDecimalType = "numeric(20,6)";
    backend.readsLongColumnsInBlocks = true;  // SQL_GD_BLOCK
    backend.reportsConstraintClass = true;
    return backend;
}

// Runs every OdbcBehaviour test twice, once through the ANSI and once through the wide ODBC
// functions, named "PostgreSQL" and "PostgreSQLUnicode".
INSTANTIATE_TEST_SUITE_P(Postgres, OdbcBehaviour, ::testing::Values(PostgresBackend(false), PostgresBackend(true)),
                         [](const auto& info) { return info.param.label + (info.param.useUnicode ? "Unicode" : ""); });

// Each test gets one connection, opened as the postgres user on the default database.
class PostgresOdbc : public ::testing::Test {
protected:
    void SetUp() override {
        UsePostgres(connection_);
        connection_.Open();
    }
    // Runs a statement that returns no rows; a failing statement throws out of here, which the
    // transaction test relies on.
    void Execute(const std::string& sql) {
        Query query(&connection_);
        query.SetSql(sql);
        query.Execute();
    }
    Connection connection_;
};

TEST_F(PostgresOdbc, KeepsDecimalsOfThirtyDigitsExact) {
    Execute("drop table if exists acc_pg_decimal");
    Execute("create table acc_pg_decimal (n numeric(40,10))");
    // Each value has 30 significant digits, well beyond what a double holds, so any trip through
    // floating point would change them.
    const std::string values[] = {"12345678901234567890.1234567891", "-0.0000000001", "99999999999999999999999999999.9"};
    Query insert(&connection_);
    insert.SetSql("insert into acc_pg_decimal values (:n)");
    for (const std::string& value : values) {
        insert.ParamByName("n").SetDecimal(value);
        insert.Execute();
    }
    Query select(&connection_);
    // Ascending order reads -0.0000000001 first, then the two large values.
    select.SetSql("select n from acc_pg_decimal order by n");
    select.Open();
    EXPECT_EQ(select.Field(0).type, TFieldType::ftBCD);
    EXPECT_EQ(select.AsText(0), "-0.0000000001");
    select.Next();
    EXPECT_EQ(select.AsText(0), "12345678901234567890.1234567891");
    select.Next();
    // The column's scale of 10 pads the stored ".9" to ten fraction digits when read back.
    EXPECT_EQ(select.AsText(0), "99999999999999999999999999999.9000000000");
}

TEST_F(PostgresOdbc, ReportsFieldTypesAndDeliversFractionsExactly) {
    Query query(&connection_);
    // One literal of each kind, so the reported field type of each column can be checked in order
    // against expected.
    query.SetSql("select timestamp '2024-03-05 10:11:12.123456' as ts6, "
                 "cast(timestamp '2024-03-05 10:11:12.5' as timestamp(3)) as ts3, date '2024-03-05' as d, "
                 "time '10:11:12.000005' as t, cast('a' as char(3)) as c, cast('b' as varchar(7)) as v, "
                 "cast('long' as text) as m, int2 '1' as s, 2 as i, int8 '3' as b, float4 '0.1' as r, "
                 "float8 '0.1' as f, true as flag, cast('6F9619FF-8B86-D011-B42D-00C04FC964FF' as uuid) as g, "
                 "cast('\\x0aff' as bytea) as x");
    query.Open();
    using enum TFieldType;
    // Through the wide ODBC functions the Unicode driver reports text as wide.
    const TFieldType expected[] = {ftTimeStamp, ftDateTime, ftDate, ftTime, ftFixedWideChar, ftWideString, ftWideMemo, ftSmallint,
                                   ftInteger, ftLargeint, ftFloat, ftFloat, ftBoolean, ftGuid, ftBlob};
    // Fifteen columns, one per entry of expected.
    ASSERT_EQ(query.FieldCount(), 15);
    for (int i = 0; i < query.FieldCount(); ++i) {
        // On a mismatch the message names the column and the type actually reported.
        EXPECT_EQ(query.Field(i).type, expected[i]) << query.Field(i).name << " is " << FieldTypeName(query.Field(i).type);
    }
    // 123456 microseconds are 123456000 nanoseconds.
    EXPECT_EQ(query.AsDateTime(0).nanosecond, 123456000u);
    EXPECT_EQ(query.AsText(0), "2024-03-05 10:11:12.123456");
    // The timestamp(3) value is shown with its single fraction digit, not padded to ".500".
    EXPECT_EQ(query.AsText(1), "2024-03-05 10:11:12.5");
    EXPECT_EQ(query.AsText(2), "2024-03-05");
    // .000005 seconds are 5000 nanoseconds.
    EXPECT_EQ(query.AsDateTime(3).nanosecond, 5000u);
    // char(3) pads 'a' with two spaces to its declared length.
    EXPECT_EQ(query.AsText(4), "a  ");
    // The float4 0.1 reads as "0.1", the same as the float8, without the extra digits a float
    // widened to double would show.
    EXPECT_EQ(query.AsText(10), "0.1");
    EXPECT_EQ(query.AsText(11), "0.1");
    EXPECT_EQ(query.AsText(12), "1");
    // Lowered first, so the comparison does not depend on the letter case the driver uses for uuid
    // text.
    EXPECT_EQ(LowerCase(query.AsText(13)), "6f9619ff-8b86-d011-b42d-00c04fc964ff");
    // The bytea literal '\x0aff' is the two bytes 0x0A and 0xFF; the explicit length keeps both in
    // the std::string.
    EXPECT_EQ(query.AsBytes(14), std::string("\x0A\xFF", 2));
}

TEST_F(PostgresOdbc, LogsOnWithAPasswordHoldingSemicolonAndBrace) {
    // In an ODBC connection string a semicolon separates attributes and braces quote values; this
    // password must still reach the server unchanged.
    const std::string password = "p;w}{x";
    CreatePasswordRole(password);
    Connection connection;
    UsePostgres(connection, "tabvane_pw", password);
    connection.Open();
    EXPECT_TRUE(connection.Connected());
    EXPECT_THAT(connection.ServerVersion(), HasSubstr("PostgreSQL"));
}

TEST_F(PostgresOdbc, AStatementThatOutrunsTheStatementTimeoutIsCancelledAndSaysSo) {
    Connection connection;
    UsePostgres(connection);
    // A timeout of 1 second, the figure the message below quotes.
    connection.SetStatementTimeout(1);
    connection.Open();
    Query query(&connection);
    query.SetSql("select pg_sleep(0.1)");
    query.Open();  // within the timeout
    query.SetSql("select pg_sleep(5)");
    try {
        // pg_sleep(5) runs well past the 1-second timeout.
        query.Open();
        ADD_FAILURE() << "the statement ran to its end";
    } catch (const DatabaseError& error) {
        EXPECT_TRUE(error.TimedOut()) << error.what();
        // Only the start is fixed text naming the setting; whatever follows the CRLF may vary.
        EXPECT_THAT(error.what(), StartsWith("The statement did not finish within the statement timeout of 1 second "
                                             "(config.ini, [ODBC] StatementTimeout) and was cancelled.\r\n"));
    }
    // After the cancel, the same Query and connection must still run a statement.
    query.SetSql("select 1");
    query.Open();
    EXPECT_EQ(query.AsText(0), "1") << "the connection serves the next statement";
}

// PostgreSQL aborts the whole transaction after an error in it, yet here the insert after the
// failed one must still commit.
TEST_F(PostgresOdbc, AFailedStatementLeavesTheTransactionUsable) {
    Execute("drop table if exists acc_pg_tx");
    Execute("create table acc_pg_tx (id int primary key)");
    connection_.StartTransaction();
    Execute("insert into acc_pg_tx values (1)");
    // The second row with id 1 violates the primary key.
    EXPECT_THROW(Execute("insert into acc_pg_tx values (1)"), DatabaseError);
    Execute("insert into acc_pg_tx values (2)");
    connection_.Commit();
    Query count(&connection_);
    count.SetSql("select count(*) from acc_pg_tx");
    count.Open();
    // Rows 1 and 2 are counted; the failed duplicate left nothing behind.
    EXPECT_EQ(count.AsText(0), "2");
}

TEST_F(PostgresOdbc, ARefusedStatementNamesItsStateOnce) {
    try {
        Execute("select * from acc_pg_no_such_table");
        FAIL() << "the statement ran";
    } catch (const DatabaseError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("acc_pg_no_such_table"), std::string::npos) << message;
        // find equals rfind only if "(SQLSTATE 42P01", PostgreSQL's undefined-table state, occurs
        // at most once in the message.
        EXPECT_EQ(message.find("(SQLSTATE 42P01"), message.rfind("(SQLSTATE 42P01")) << message;
        // A diagnostic record without text would show up as a line starting with " (" after a
        // CRLF.
        EXPECT_EQ(message.find("\r\n ("), std::string::npos) << "no record without text: " << message;
    }
}

}  // namespace
}  // namespace tabvane::test
