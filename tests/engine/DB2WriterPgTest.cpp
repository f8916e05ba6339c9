// The DB2 writer's statements through ODBC on the PostgreSQL server of the
// "postgres" test fixture, which reads them as DB2 does where the two meet:
// double-quoted names, parameters, transactions, and a TIMESTAMP_FORMAT
// function that the test schema defines. Binding and commits run on a
// real driver here. The upsert's MERGE is left to the DB2 emulator:
// PostgreSQL types the parameters of its VALUES row as text and refuses
// the "tab." prefix of its SET list.
#include "access/Connection.h"
#include "access/Query.h"
#include "access/odbc/OdbcProvider.h"
#include "db/DBObjectFactory.h"
#include "engine/DestTables.h"
#include "engine/WriterRig.h"
#include "support/TestHelpers.h"
#include "support/postgres/PostgresServer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

namespace tabvane {
namespace {

using test::Record;
using testing::ElementsAre;
using testing::HasSubstr;

// The target table with its schema and table names double-quoted; the quotes keep PostgreSQL from
// folding the upper-case names to lower case, so the writer's quoted statements and the SQL here
// name the same table.
const char kOrders[] = "\"tabvane_writer\".\"ORDERS\"";

class DB2WriterOnPostgres : public testing::Test, protected test::WriterRig {
protected:
    // Skips the test when no server is found, so every test below can count on an open connection
    // and a fresh schema. The DB2 classes and the ODBC provider are registered before the factory
    // is made for "DB2", and the connection is opened before any statement runs. Dropping the
    // schema with cascade first removes the table and function left by an earlier run. Two rows,
    // IDs 1 and 2, are seeded.
    void SetUp() override {
        const std::optional<test::PostgresServer> server = test::FindPostgresServer();
        if (!server) GTEST_SKIP() << "the PostgreSQL test server is not running (run the tests through ctest -L pg)";
        test::RegisterDB2Destination();
        RegisterProvider(std::make_shared<OdbcProvider>("DB2", OdbcServerKind::Db2, server->odbcTemplate));
        factory_.emplace("DB2");
        Connection& connection = Db();
        connection.SetServer("127.0.0.1");
        connection.SetPort(server->port);
        connection.SetDatabase("postgres");
        connection.SetUserName("postgres");
        connection.Open();
        Execute("drop schema if exists tabvane_writer cascade");
        Execute("create schema tabvane_writer");
        // Gives PostgreSQL the TIMESTAMP_FORMAT(text, format) function that DB2 has, mapped onto
        // to_timestamp, so date parameters wrapped in it resolve here.
        Execute("create function tabvane_writer.timestamp_format(text, text) returns timestamp "
                "language sql immutable as 'select to_timestamp($1, $2)::timestamp'");
        Execute(std::string("create table ") + kOrders +
                " (\"ID\" integer primary key, \"NAME\" varchar(40), \"QTY\" integer, \"BIG\" bigint, "
                "\"AMOUNT\" numeric(31,4), \"PRICE\" double precision, \"ORDERED\" timestamp, \"DATA\" bytea)");
        Execute(std::string("insert into ") + kOrders + " (\"ID\", \"NAME\") values (1, 'old 1'), (2, 'old 2')");
        // Puts the test schema first, so an unqualified timestamp_format call in the writer's
        // statements finds the function above.
        Execute("set search_path to tabvane_writer, public");
        // Runs last, once the table, its seed rows and the search path are in place.
        Bind(*factory_, "tabvane_writer", "ORDERS");
    }

    Connection& Db() { return factory_->GetConnection(); }

    void Execute(const std::string& sql) {
        Query query(&Db());
        query.SetSql(sql);
        query.Execute();
    }

    // Reads every row of a select as its columns' texts joined by "|", with "<null>" for SQL NULL,
    // so a stored NULL and the text "NULL" stay apart (see ID 13 below). It runs on the writer's
    // own connection, so it also sees rows not yet committed.
    std::vector<std::string> Rows(const std::string& sql) {
        Query query(&Db());
        query.SetSql(sql);
        query.Open();
        std::vector<std::string> rows;
        for (; !query.Eof(); query.Next()) {
            std::string row;
            for (int c = 0; c < query.FieldCount(); ++c) {
                row += (c ? "|" : "") + (query.IsNull(c) ? std::string("<null>") : query.AsText(c));
            }
            rows.push_back(row);
        }
        return rows;
    }

    // The rows another connection sees: only committed ones.
    std::string CommittedCount() {
        // A second connection with the same server, port, database and user is a separate session,
        // so it sees no rows from the writer's open transaction. For example, before any commit it
        // returns "2", the seeded rows.
        Connection other;
        other.SetProviderName("DB2");
        other.SetServer(Db().Server());
        other.SetPort(Db().Port());
        other.SetDatabase("postgres");
        other.SetUserName("postgres");
        other.Open();
        Query query(&other);
        query.SetSql(std::string("select count(*) from ") + kOrders);
        query.Open();
        return query.AsText(0);
    }

    // Optional so it is built in SetUp only after the DB2 classes and provider are registered, and
    // stays empty when the test is skipped.
    std::optional<TDBObjectFactory> factory_;
};

// Each record covers different conversions. "(15)" becomes 15 and "1,234" becomes 1234; "<NONE>",
// lower-case "null", "-", "N/A", "" and "1900-01-01" become NULL, while upper-case "NULL" stays
// text in NAME. BIG 9007199254740993 is 2^53+1, which a double cannot hold, so its exact digits
// show it never went through floating point; the 31-digit AMOUNT likewise. "1e3" lands as 1000.
// Replace empties the table first, so the seeded rows 1 and 2 are gone.
TEST_F(DB2WriterOnPostgres, ValuesKeepTheirTypesAndDigits) {
    Load({"ID", "NAME", "QTY", "BIG", "AMOUNT", "PRICE", "ORDERED"}, "Replace");
    const std::vector<std::string> outcomes =
        Write({Record{"10", "O'Brien", "(15)", "9007199254740993", "123456789012345678901234567.1234", "1.5",
                      "2024-03-05 10:11:12"},
               Record{"11", "<NONE>", "-", "-5", "N/A", "-0.25", "1900-01-01"},
               Record{"12", "null", "123456789", "", "0.0001", "1e3", "N/A"},
               Record{"13", "NULL", "1,234", "(7)", "-(3.5)", "2", "null"}});
    // An empty outcome means the record was written.
    EXPECT_THAT(outcomes, ElementsAre("", "", "", ""));
    EXPECT_THAT(Rows(std::string("select \"ID\", \"NAME\", \"QTY\", \"BIG\", \"AMOUNT\", \"PRICE\", \"ORDERED\" "
                                 "from ") +
                     kOrders + " order by \"ID\""),
                ElementsAre("10|O'Brien|15|9007199254740993|123456789012345678901234567.1234|1.5|2024-03-05 10:11:12",
                            "11|<null>|<null>|-5|<null>|-0.25|<null>", "12|<null>|123456789|<null>|0.0001|1000|<null>",
                            "13|NULL|1234|7|3.5000|2|<null>"));
}

// 123456789012 is beyond an integer's maximum 2147483647, which is the second record's value
// exactly. The server itself reports the overflow for that record only, and the next record is
// still stored.
TEST_F(DB2WriterOnPostgres, ATwelveDigitIntegerReachesTheServerAsText) {
    Load({"ID", "QTY"});
    const std::vector<std::string> outcomes = Write({Record{"10", "123456789012"}, Record{"11", "2147483647"}});
    EXPECT_THAT(outcomes[0], HasSubstr("out of range for type integer"));
    EXPECT_EQ(outcomes[1], "");
    EXPECT_THAT(Rows(std::string("select \"QTY\" from ") + kOrders + " where \"ID\" = 11"), ElementsAre("2147483647"));
}

// A source column of type ftVarBytes makes the writer read "00FF7F" as hexadecimal, so three bytes
// are stored; encode(..., 'hex') reads them back in lower case.
TEST_F(DB2WriterOnPostgres, HexadecimalFromABinarySourceIsStoredAsBytes) {
    Load({"ID", "DATA"});
    TTableStruct source;
    source.SetFieldNames({"ID", "Data"});
    source.FieldTypes = {{"ID", TFieldType::ftInteger}, {"Data", TFieldType::ftVarBytes}};
    // Must come before Write so the writer knows the source column is binary.
    writer->InitBySourceTableStruct(source);
    EXPECT_THAT(Write({Record{"10", "00FF7F"}}), ElementsAre(""));
    EXPECT_THAT(Rows(std::string("select encode(\"DATA\", 'hex') from ") + kOrders + " where \"ID\" = 10"),
                ElementsAre("00ff7f"));
}

// IDs 100 to 1098 are 999 records, one short of a commit, so another session still sees only the 2
// seeded rows. The duplicate of ID 1 fails with the insert statement and PostgreSQL's "duplicate
// key" text in its outcome and does not count; ID 1099 is then the 1000th written record and
// commits, giving 1002. The next 500 stay uncommitted until AfterWork, giving 1502. The failed
// record costs none of the others in its transaction.
TEST_F(DB2WriterOnPostgres, CommitsEvery1000RecordsAndAFailingRecordLosesOnlyItself) {
    Load({"ID", "NAME"});
    writer->BeforeWork();
    for (int id = 100; id < 1099; ++id) ASSERT_EQ(WriteOne(Record{std::to_string(id), "r"}), "");
    EXPECT_EQ(CommittedCount(), "2");
    const std::string duplicate = WriteOne(Record{"1", "duplicate"});
    EXPECT_THAT(duplicate, testing::StartsWith(std::string("insert into ") + kOrders));
    EXPECT_THAT(duplicate, HasSubstr("duplicate key"));
    ASSERT_EQ(WriteOne(Record{"1099", "r"}), "");
    EXPECT_EQ(CommittedCount(), "1002") << "the 1000th record written commits";
    for (int id = 1100; id < 1600; ++id) ASSERT_EQ(WriteOne(Record{std::to_string(id), "r"}), "");
    EXPECT_EQ(CommittedCount(), "1002");
    writer->AfterWork();
    EXPECT_EQ(CommittedCount(), "1502");
    // AfterWork leaves no transaction open on the writer's connection.
    EXPECT_FALSE(Db().InTransaction());
}

// The key ID is not the first loaded column; only row 2 changes, and row 1 keeps its NULL date.
// The timestamp goes through timestamp_format.
TEST_F(DB2WriterOnPostgres, UpdateChangesTheRowsOfTheKey) {
    Load({"NAME", "ID", "ORDERED"}, "Update", "ID");
    EXPECT_THAT(Write({Record{"changed", "2", "2024-12-31 23:59:58"}}), ElementsAre(""));
    EXPECT_THAT(Rows(std::string("select \"ID\", \"NAME\", \"ORDERED\" from ") + kOrders + " order by \"ID\""),
                ElementsAre("1|old 1|<null>", "2|changed|2024-12-31 23:59:58"));
}

}  // namespace
}  // namespace tabvane
