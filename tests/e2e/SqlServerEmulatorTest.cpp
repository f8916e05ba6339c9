#include "access/Connection.h"
#include "access/Metadata.h"
#include "access/Query.h"
#include "access/Script.h"
#include "platform/Error.h"
#include "support/emulator/ServerEmulator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <iostream>

namespace tabvane {
namespace {

TEST(Db2Emulator, Smoke) {
    test::Db2Emulator server;
    server.Register();
    test::Fixture fixture;
    fixture.AddTable("DB2INST1", "ORDERS")
        .Columns("ID integer not null, NAME varchar(10), ORDERED timestamp, AMOUNT decimal(10,2)")
        .PrimaryKey("ID")
        .Row({1, "Alice", "2024-03-05 10:11:12", "12.5"});
    server.Load(fixture);
    Connection connection;
    server.Configure(connection);
    connection.Open();
    Query query(&connection);
    query.SetSql("MERGE INTO \"DB2INST1\".\"ORDERS\" AS tab\r\nUSING (VALUES\r\n\t(:p_ID_0,:p_NAME_0,TIMESTAMP_FORMAT(:p_ORDERED_0,'YYYY-MM-DD HH24:MI:SS'),:p_AMOUNT_0)\r\n) AS merge (\"ID\",\"NAME\",\"ORDERED\",\"AMOUNT\")\r\nON tab.\"ID\" = merge.\"ID\"\r\nWHEN MATCHED THEN\r\n\tUPDATE SET tab.\"ID\"=merge.\"ID\",tab.\"NAME\"=merge.\"NAME\",tab.\"ORDERED\"=merge.\"ORDERED\",tab.\"AMOUNT\"=merge.\"AMOUNT\"\r\nWHEN NOT MATCHED THEN\r\n\tINSERT (\"ID\",\"NAME\",\"ORDERED\",\"AMOUNT\")\r\n\tVALUES (merge.\"ID\",merge.\"NAME\",merge.\"ORDERED\",merge.\"AMOUNT\")");
    query.ParamByName("p_ID_0").SetInteger(1);
    query.ParamByName("p_NAME_0").SetString("Alicia");
    query.ParamByName("p_ORDERED_0").SetString("2024-04-05 01:02:03");
    query.ParamByName("p_AMOUNT_0").SetDecimal("99.999");
    query.Execute();
    EXPECT_EQ(query.RowsAffected(), 1);
    query.ParamByName("p_ID_0").SetInteger(2);
    query.Execute();
    EXPECT_EQ(query.RowsAffected(), 1);
    auto rows = server.Rows("DB2INST1", "ORDERS");
    for (auto& row : rows.rows) {
        for (auto& v : row) std::cout << (v ? *v : "NULL") << " | ";
        std::cout << "\n";
    }
    Query q2(&connection);
    q2.SetSql("select current time from (values 1) as test");
    q2.Open();
    std::cout << q2.AsText(0) << " " << FieldTypeName(q2.Field(0).type) << " " << q2.Field(0).name << "\n";
    q2.SetSql("SELECT COLNAME, KEYSEQ, GENERATED FROM syscat.COLUMNS WHERE tabschema='DB2INST1' and tabname='ORDERS' ORDER BY COLNO");
    q2.Open();
    while (!q2.Eof()) { std::cout << q2.AsText(0) << "," << q2.AsText(1) << "," << q2.AsText(2) << "\n"; q2.Next(); }
    Query q3(&connection);
    q3.SetSql("truncate table \"DB2INST1\".\"ORDERS\"");
    try { q3.Execute(); } catch (const Error& e) { std::cout << e.what() << "\n"; }
    for (const auto& line : server.LogLines()) std::cout << line << "\n";
}

}  // namespace
}  // namespace tabvane
