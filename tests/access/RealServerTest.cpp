// Real SQL Server and DB2 servers, when the environment names them:
//   TABVANE_TEST_MSSQL   an ODBC connection string of a SQL Server database
//   TABVANE_TEST_DB2     an ODBC connection string of a DB2 database
// Without them the tests report as skipped.
#include "access/Connection.h"
#include "access/Query.h"
#include "access/odbc/OdbcProvider.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

namespace tabvane {
namespace {

using ::testing::HasSubstr;

// Opens the server of an environment variable through a provider whose
// template is the whole connection string.
bool OpenServer(Connection& connection, const char* variable, const char* provider, OdbcServerKind kind) {
    const char* connectionString = std::getenv(variable);
    if (!connectionString || !*connectionString) return false;
    std::setlocale(LC_CTYPE, "C.UTF-8");
    RegisterProvider(std::make_shared<OdbcProvider>(provider, kind, connectionString));
    connection.SetProviderName(provider);
    connection.Open();
    return true;
}

std::vector<std::string> FirstRow(Connection& connection, const std::string& sql) {
    Query query(&connection);
    query.SetSql(sql);
    query.Open();
    std::vector<std::string> row;
    for (int i = 0; i < query.FieldCount(); ++i) row.push_back(query.AsText(i));
    return row;
}

TEST(RealServer, SqlServerReportsItsVersionAndExactValues) {
    Connection connection;
    if (!OpenServer(connection, "TABVANE_TEST_MSSQL", "SQL Server", OdbcServerKind::SqlServer)) {
        GTEST_SKIP() << "TABVANE_TEST_MSSQL is not set";
    }
    EXPECT_THAT(connection.ServerVersion(), HasSubstr("Microsoft SQL Server"));
    Query query(&connection);
    query.SetSql("select cast(0.5 as decimal(10,2)), cast('2024-03-05 10:11:12.1234567 +05:30' as datetimeoffset(7)), "
                 "cast(N'𝄞' as nvarchar(10)), cast(0x0AFF as varbinary(10)), cast('10:11:12.1234567' as time(7))");
    query.Open();
    EXPECT_EQ(query.AsText(0), "0.50");
    EXPECT_EQ(query.Field(1).type, TFieldType::ftTimeStampOffset);
    const SqlDateTime offset = query.AsDateTime(1);
    EXPECT_EQ(offset.nanosecond, 123456700u);
    EXPECT_EQ(offset.offsetMinutes, 330);
    EXPECT_EQ(query.AsText(2), "𝄞");
    EXPECT_EQ(query.AsBytes(3), std::string("\x0A\xFF", 2));
    EXPECT_EQ(query.AsDateTime(4).nanosecond, 123456700u);
}

TEST(RealServer, Db2ReportsItsVersionAndExactValues) {
    Connection connection;
    if (!OpenServer(connection, "TABVANE_TEST_DB2", "DB2", OdbcServerKind::Db2)) {
        GTEST_SKIP() << "TABVANE_TEST_DB2 is not set";
    }
    EXPECT_THAT(connection.ServerVersion(), HasSubstr("DB2"));
    const auto row = FirstRow(connection, "select cast(-0.5 as decimal(10,2)), timestamp('2024-03-05-10.11.12.123456') "
                                          "from sysibm.sysdummy1");
    EXPECT_EQ(row.at(0), "-0.50");
    EXPECT_EQ(row.at(1), "2024-03-05 10:11:12.123456");
}

}  // namespace
}  // namespace tabvane
