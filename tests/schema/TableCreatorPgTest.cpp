// The DB2 statements of the table creator, run through ODBC on the
// PostgreSQL server of the "postgres" test fixture, which reads them as DB2
// does where the two meet: quoted names, identity columns, defaults, keys
// and indexes. DB2's "double" is given to PostgreSQL as a domain; vargraphic
// and large objects (which DB2 gets with their lengths) have no PostgreSQL
// spelling and are left to the DB2 emulator (tests/e2e/TypeFidelityTest).
// And the DB2 types proposed for a query's columns as psqlODBC reports them.
#include "access/Connection.h"
#include "access/Query.h"
#include "access/odbc/OdbcProvider.h"
#include "db/DBObjectFactory.h"
#include "dialects/db2/DB2DBClassInit.h"
#include "schema/CreateDestTableCommand.h"
#include "schema/TableCreateHelper.h"

#include "schema/SampleTables.h"
#include "support/TempFolder.h"
#include "support/TestHelpers.h"
#include "support/postgres/PostgresServer.h"

#include <gtest/gtest.h>

#include <optional>

namespace tabvane {
namespace {

using test::MakeTableInfo;

// An SQL Server table whose DB2 types PostgreSQL also reads.
TTableInfo SqlServerOrders() {
    return MakeTableInfo("dbo", "Orders",
                         {
                             {"OrderID", "int", "", true, true, true},
                             {"LineNo", "smallint", "", true, true},
                             {"Flag", "bit", "((1))", true},
                             {"Active", "bit", "((0))"},
                             {"Price", "decimal(10,2)", "((0))"},
                             {"Amount", "money", "((0))"},
                             {"Weight", "float"},
                             {"Score", "real"},
                             {"Code", "varchar(50)", "('N/A')", true},
                             {"Owner", "varchar(100)", "('O''Brien')"},
                             {"Fixed", "char(10)"},
                             {"Created", "datetime", "(getdate())"},
                             {"Order Date", "date"},
                             {"Guid", "uniqueidentifier"},
                         },
                         {
                             {"IX_Code", "Code", "NON_UNIQUE"},
                             {"UX_Guid", "Guid", "UNIQUE"},
                             {"UX_CodeDay", "Code,Order Date", "UNIQUE"},
                             {"IX_Line", "LineNo", "NON_UNIQUE"},
                         });
}

class DB2StatementsOnPostgres : public ::testing::Test {
protected:
    void SetUp() override {
        const std::optional<test::PostgresServer> server = test::FindPostgresServer();
        if (!server) GTEST_SKIP() << "the PostgreSQL test server is not running (run the tests through ctest -L pg)";
        RegisterDB2DBClasses();
        RegisterProvider(std::make_shared<OdbcProvider>("DB2", OdbcServerKind::Db2, server->odbcTemplate));
        dest.emplace("DB2");
        Connection& connection = dest->GetConnection();
        connection.SetServer("127.0.0.1");
        connection.SetPort(server->port);
        connection.SetDatabase("postgres");
        connection.SetUserName("postgres");
        connection.Open();
        Execute("drop schema if exists tabvane_ddl cascade");
        Execute("create schema tabvane_ddl");
        Execute("create domain tabvane_ddl.double as double precision");
        Execute("create domain tabvane_ddl.clob as text");
        Execute("create domain tabvane_ddl.blob as bytea");
        Execute("set search_path to tabvane_ddl, public");
    }

    void Execute(const std::string& sql) {
        Query query(&dest->GetConnection());
        query.SetSql(sql);
        query.Execute();
    }

    // The rows of a query, each as its column texts joined by "|".
    std::vector<std::string> Rows(const std::string& sql) {
        Query query(&dest->GetConnection());
        query.SetSql(sql);
        query.Open();
        std::vector<std::string> rows;
        for (; !query.Eof(); query.Next()) {
            std::string row;
            for (int c = 0; c < query.FieldCount(); ++c) row += (c ? "|" : "") + query.AsText(c);
            rows.push_back(row);
        }
        return rows;
    }

    test::TempHome home;
    std::optional<TDBObjectFactory> dest;
};

TEST_F(DB2StatementsOnPostgres, AMappedSqlServerTableIsCreatedWithItsKeysDefaultsAndIndexes) {
    const TTableInfo source = SqlServerOrders();
    TCreateDestTableCommand command(*dest, [&](const std::string&, const std::string&) {
        return std::make_unique<TTableInfo>(source);
    });
    EXPECT_EQ(command.CreateFromSourceTable("MsSql", "dbo", "Orders", "DB2", "tabvane_ddl", "ORDERS"), "ORDERS");
    EXPECT_TRUE(command.CreateIndexes());

    EXPECT_EQ(Rows("select indexname from pg_indexes where schemaname = 'tabvane_ddl' order by indexname"),
              (std::vector<std::string>{"ix_code_orders", "pk_orders", "ux_codeday_orders", "ux_guid_orders"}));

    // Defaults and the identity fill what a row leaves out; money keeps its
    // four decimals.
    Execute("insert into \"ORDERS\" (\"LineNo\", \"Code\", \"Guid\") values (1, 'A', 'g1')");
    Execute("insert into \"ORDERS\" (\"LineNo\", \"Code\", \"Guid\", \"Amount\", \"Weight\") "
            "values (2, 'B', 'g2', 12.3456, 0.1234567890123)");
    EXPECT_EQ(Rows("select \"OrderID\", \"Flag\", \"Active\", \"Price\", \"Amount\", \"Owner\", "
                   "case when \"Created\" is null then 'none' else 'now' end, \"Weight\" "
                   "from \"ORDERS\" order by \"OrderID\""),
              (std::vector<std::string>{"1|1|0|0.00|0.0000|O'Brien|now|",
                                        "2|1|0|0.00|12.3456|O'Brien|now|0.1234567890123"}));

    // The unique index and the key are enforced.
    EXPECT_THROW(Execute("insert into \"ORDERS\" (\"LineNo\", \"Code\", \"Guid\") values (3, 'C', 'g1')"), Error);
    EXPECT_THROW(Execute("insert into \"ORDERS\" (\"Code\", \"Guid\") values ('D', 'g4')"), Error);
}

TEST_F(DB2StatementsOnPostgres, FieldTypesMakeATableWithCleanedNames) {
    TCreateDestTableCommand command(*dest, nullptr);
    NameValueList types;
    types.Add("Order ID", "integer");
    types.Add("Total#", "decimal(10,2)");
    types.Add("order-id", "bigint");
    types.Add(std::string(60, 'l'), "date");
    types.Add("", "Remark");
    EXPECT_EQ(command.CreateFromFieldTypes("tabvane_ddl", "my orders (2024)", types), "MY_ORDERS_2024");
    EXPECT_EQ(Rows("select column_name, data_type from information_schema.columns "
                   "where table_schema = 'tabvane_ddl' and table_name = 'MY_ORDERS_2024' order by ordinal_position"),
              (std::vector<std::string>{"ORDER_ID|integer", "TOTAL|numeric", "ORDER_ID_2|bigint",
                                        std::string(60, 'L') + "|date", "REMARK|character varying"}));
}

TEST_F(DB2StatementsOnPostgres, ATableThatExistsIsRefusedWithTheServersMessage) {
    TCreateDestTableCommand command(*dest, nullptr);
    NameValueList types;
    types.Add("A", "integer");
    command.CreateFromFieldTypes("tabvane_ddl", "T", types);
    EXPECT_NE(test::MessageOf([&] { command.CreateFromFieldTypes("tabvane_ddl", "T", types); }).find("already exists"),
              std::string::npos);
}

// A query's columns as psqlODBC reports them are proposed DB2 types that
// hold every value: numbers stay numbers of their precision, texts keep
// their lengths (double-byte: the driver reports wide columns), long texts
// and binary values become large objects, timestamps keep their digits.
class TypeFidelity : public DB2StatementsOnPostgres {};

TEST_F(TypeFidelity, AQuerysColumnsOnPostgresAreProposedDb2TypesThatHoldEveryValue) {
    Execute("create table tabvane_ddl.q (n numeric(12,2), s smallint, b bigint, d double precision, c char(10), "
            "v varchar(4000), t text, y bytea, ts timestamp(6), dt date, f boolean)");
    Query query(&dest->GetConnection());
    query.SetSql("select * from tabvane_ddl.q");
    query.Open();
    std::vector<ColumnInfo> columns;
    for (int i = 0; i < query.FieldCount(); ++i) columns.push_back(query.Field(i));
    query.Close();
    TTableCreateHelper helper;
    helper.MapFieldTypes(columns, "DB2");
    // psqlODBC reports a varchar longer than its MaxVarcharSize (255) as a
    // long text, which a DBCLOB holds.
    EXPECT_EQ(helper.FieldTypes.ToLines(),
              (std::vector<std::string>{"n=decimal(12,2)", "s=smallint", "b=bigint", "d=double", "c=graphic(10)",
                                        "v=dbclob(536870912)", "t=dbclob(536870912)", "y=blob(1073741824)",
                                        "ts=timestamp(6)", "dt=date", "f=smallint"}));
}

}  // namespace
}  // namespace tabvane
