// Faults the emulators raise on request, and the log that tests read:
// failing counts, connections, duplicate keys, lost transactions, failing
// commits, failing catalog queries; the writer's commit rhythm and its truncate-then-delete.

#include "access/DatabaseError.h"
#include "access/Metadata.h"
#include "e2e/EmulatorTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tabvane {
namespace {

using test::Column;
using test::ErrorOf;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Tests the faults a DB2 emulator and a SQL Server emulator raise on request, driven through the
// product's Connection, Query and Metadata classes. Each fixture test starts with a registered DB2
// emulator holding three ORDERS rows, an open connection and one insert statement that InsertIds
// fills per id. Faults are armed on the emulator before the statements run. The tests then check
// the raised messages (SQLSTATE, native code) and the emulator's log, whose entries record kind,
// statement kind, text and error, so the order of what reached the server can be read back. The
// last two tests check connections once an emulator object is destroyed.
test::Fixture Orders() {
    test::Fixture fixture;
    fixture.AddTable("DB2INST1", "ORDERS")
        .Columns("ID INTEGER NOT NULL, NAME VARCHAR(20)")
        .PrimaryKey("ID")
        .Rows(3, [](int i) -> std::vector<test::FixtureValue> {
            return {i, "N" + std::to_string(i)};
        });
    return fixture;
}

class EmulatorFaultTest : public testing::Test {
protected:
    void SetUp() override {
        server.Register();
        server.Load(Orders());
        connection = test::Connect(server);
        // The insert is built once and reused by InsertIds and by the writer test, so its
        // parameters keep the last values set.
        insert = std::make_unique<Query>(connection.get());
        insert->SetSql("insert into \"DB2INST1\".\"ORDERS\" (\"ID\",\"NAME\") \r\n  values (:p_ID_0,:p_NAME_0) ");
    }

    // Inserts ids first..last one by one; the error text of each (empty when stored).
    std::vector<std::string> InsertIds(int first, int last) {
        std::vector<std::string> errors;
        for (int id = first; id <= last; ++id) {
            insert->ParamByName("p_ID_0").SetInteger(id);
            insert->ParamByName("p_NAME_0").SetString("R" + std::to_string(id));
            // ErrorOf turns a raised Error into its message and a success into "", so a failing id
            // does not stop the loop; InsertIds(10, 14) yields five entries, with errors[2]
            // belonging to id 12.
            errors.push_back(ErrorOf([&] { insert->Execute(); }));
        }
        return errors;
    }

    test::Db2Emulator server;
    std::unique_ptr<Connection> connection;
    std::unique_ptr<Query> insert;
};

TEST_F(EmulatorFaultTest, FailsCountStatementsOnly) {
    server.FailCountStatements();
    Query query(connection.get());
    query.SetSql("select * from \"DB2INST1\".\"ORDERS\"");
    // Only count statements fail, so the plain select opens and has rows while RecordCount raises.
    query.Open();
    EXPECT_FALSE(query.Eof());
    EXPECT_THAT(ErrorOf([&] { query.RecordCount(); }), HasSubstr("(SQLSTATE 57014, native error -952)"));
    EXPECT_THAT(ErrorOf([&] { Column(*connection, "select count(1) from (select * from \"DB2INST1\".\"ORDERS\")"); }),
                HasSubstr("SQL0952N"));
    // The third log entry is the count RecordCount sent: the open query text wrapped as a subquery
    // aliased t, which the emulator classes as a Count statement.
    const test::LogEntry& count = server.Log().at(2);
    EXPECT_EQ(count.text, "select count(*) from (select * from \"DB2INST1\".\"ORDERS\") t");
    EXPECT_EQ(count.statement, test::StatementKind::Count);
    EXPECT_THAT(count.error, HasSubstr("SQL0952N"));
}

TEST_F(EmulatorFaultTest, FailsConnections) {
    server.FailConnect();
    Connection refused;
    server.Configure(refused);
    EXPECT_THAT(ErrorOf([&] { refused.Open(); }), HasSubstr("(SQLSTATE 08001, native error -30081)"));
    EXPECT_FALSE(refused.Connected());
    server.FailConnect("Login timeout expired");
    EXPECT_EQ(ErrorOf([&] { refused.Open(); }), "Login timeout expired");
    server.ClearFaults();
    refused.Open();
    EXPECT_TRUE(refused.Connected());
    std::vector<std::string> connects;
    for (const std::string& line : server.LogLines()) {
        if (line.rfind("connect", 0) == 0) connects.push_back(line.substr(0, 16));
    }
    // Four connects are expected: the fixture's, the two refused ones and the accepted one.
    // substr(0, 16) keeps only the start of each line.
    EXPECT_THAT(connects, ElementsAre("connect @TARGETD", "connect @TARGETD", "connect @TARGETD", "connect @TARGETD"));
    EXPECT_THAT(server.Log()[1].error, HasSubstr("SQL30081N"));
}

TEST_F(EmulatorFaultTest, ChecksDatabaseUserAndPasswordWithoutShowingThePassword) {
    test::EmulatorOptions options = test::SqlServerEmulator::DefaultOptions();
    options.userName = "sa";
    options.password = "S3cret!";
    test::SqlServerEmulator guarded(options);
    guarded.Register();
    Connection connection;
    guarded.Configure(connection);
    connection.SetPassword("wrong-pw");
    const std::string error = ErrorOf([&] { connection.Open(); });
    EXPECT_THAT(error, HasSubstr("(SQLSTATE 28000, native error 18456)"));
    EXPECT_THAT(error, testing::Not(HasSubstr("wrong-pw")));
    connection.SetPassword("S3cret!");
    connection.SetDatabase("Other");
    EXPECT_THAT(ErrorOf([&] { connection.Open(); }),
                HasSubstr("Cannot open database \"Other\" requested by the login."));
    connection.SetDatabase("sourcedb");
    // "SA" is accepted for the configured "sa", so the user name match ignores case here.
    connection.SetUserName("SA");
    connection.Open();
    for (const std::string& line : guarded.LogLines()) EXPECT_THAT(line, testing::Not(HasSubstr("S3cret!")));
}

TEST_F(EmulatorFaultTest, RaisesADuplicateKeyAtTheNthWrite) {
    // The third write fails, which is id 12; the writes before and after it are stored, giving 10,
    // 11, 13 and 14.
    server.DuplicateKeyAtWrite(3);
    const std::vector<std::string> errors = InsertIds(10, 14);
    EXPECT_EQ(errors[0], "");
    EXPECT_EQ(errors[1], "");
    EXPECT_THAT(errors[2], HasSubstr("(SQLSTATE 23505, native error -803)"));
    EXPECT_THAT(errors[2], HasSubstr("constrains table \"DB2INST1.ORDERS\""));
    EXPECT_EQ(errors[3], "");
    EXPECT_EQ(errors[4], "");
    EXPECT_THAT(Column(*connection, "select ID from ORDERS where ID >= 10"), ElementsAre("10", "11", "13", "14"));
}

TEST_F(EmulatorFaultTest, LosesTheWholeUnitOfWork) {
    server.LoseTransactionAtWrite(3);
    connection->StartTransaction();
    const std::vector<std::string> errors = InsertIds(10, 14);
    EXPECT_THAT(errors[2], HasSubstr("(SQLSTATE 40001, native error -911)"));
    EXPECT_THAT(errors[2], HasSubstr("Reason code \"2\""));
    connection->Commit();
    // 10 and 11 went with the rolled back unit of work; 13 and 14 started a new one.
    EXPECT_THAT(Column(*connection, "select ID from ORDERS where ID >= 10"), ElementsAre("13", "14"));
    std::vector<std::string> events;
    for (const test::LogEntry& entry : server.Log()) {
        if (entry.kind == test::LogEntry::Kind::Rollback || entry.kind == test::LogEntry::Kind::Commit ||
            entry.kind == test::LogEntry::Kind::Begin) {
            events.push_back(entry.Line());
        }
    }
    // Only one begin is logged; the rollback marks the lost unit of work, and the final commit
    // stores 13 and 14.
    EXPECT_THAT(events, ElementsAre("begin", "rollback (lost transaction)", "commit"));
}

// A commit that fails takes its unit of work with it; the session goes on
// (or not, when the commit lost the connection). Faults on statements do
// not count commits.
TEST_F(EmulatorFaultTest, FailsTheNthCommitWithItsUnitOfWork) {
    // A fault with no kinds and at = 6 strikes the sixth statement of any kind: inserts 10 to 13
    // are statements 1 to 4, 14 is the fifth and 15 the sixth. The two commits in between do not
    // count.
    test::Fault everyStatement;
    everyStatement.at = 6;
    server.InjectFault(everyStatement);
    // The second commit fails with SQL0964C and takes ids 12 and 13 with it.
    server.FailCommit(2);
    const auto unitOfWork = [&](int first, int last) {
        connection->StartTransaction();
        InsertIds(first, last);
        return ErrorOf([&] { connection->Commit(); });
    };
    EXPECT_EQ(unitOfWork(10, 11), "");
    const std::string failed = unitOfWork(12, 13);
    EXPECT_THAT(failed, HasSubstr("SQL0964C  The transaction log for the database is full."));
    EXPECT_THAT(failed, HasSubstr("(SQLSTATE 57011, native error -964)"));
    connection->Rollback();
    EXPECT_THAT(InsertIds(14, 15), ElementsAre("", HasSubstr("Injected failure. (SQLSTATE HY000")))
        << "the fault on the sixth statement: commits are not statements";
    // Ids 10 and 11 came from the first commit, 14 was stored, and 15 met the statement fault.
    EXPECT_THAT(Column(*connection, "select ID from ORDERS where ID >= 10"), ElementsAre("10", "11", "14"));

    // This commit fails with a class 08 state and loses the connection, so the next insert fails
    // the same way. The table keeps 3 fixture rows plus 10, 11 and 14, which makes 6.
    server.FailCommit(1, test::Fault::Effect::LostConnection);
    EXPECT_THAT(unitOfWork(20, 21), HasSubstr("SQLSTATE 08"));
    EXPECT_THAT(InsertIds(22, 22).front(), HasSubstr("SQLSTATE 08"));
    EXPECT_EQ(server.RowCount("DB2INST1", "ORDERS"), 6);
}

TEST_F(EmulatorFaultTest, RaisesDatabaseErrorsWithTheirSqlState) {
    server.LoseTransactionAtWrite(1);
    insert->ParamByName("p_ID_0").SetInteger(20);
    insert->ParamByName("p_NAME_0").SetString("x");
    try {
        insert->Execute();
        ADD_FAILURE() << "no error";
    } catch (const DatabaseError& error) {
        // HasSqlStateClass compares the first two characters, so "40" matches 40001.
        EXPECT_TRUE(error.HasSqlStateClass("40"));
        EXPECT_EQ(error.SqlState(), "40001");
    }
    // The lost-transaction fault struck only the first write. Id 1 is already taken by a fixture
    // row, so this is the emulator's own duplicate key and SqlStates holds just 23505.
    insert->ParamByName("p_ID_0").SetInteger(1);
    try {
        insert->Execute();
        ADD_FAILURE() << "no error";
    } catch (const DatabaseError& error) {
        EXPECT_EQ(error.SqlStates(), std::vector<std::string>{"23505"});
    }
}

TEST_F(EmulatorFaultTest, FailsCatalogQueriesAndMetadataReads) {
    server.FailCatalogQueries();
    EXPECT_THAT(ErrorOf([&] { Column(*connection, "select name from sysibm.SYSSCHEMATA"); }),
                HasSubstr("(SQLSTATE 42501, native error -551)"));
    EXPECT_THAT(ErrorOf([&] { Column(*connection, "select distinct table_schema from systables"); }),
                HasSubstr("SQL0551N"));
    Metadata metadata(*connection);
    // Metadata.Read goes through a catalog query, so it raises the same SQL0551N.
    EXPECT_THAT(ErrorOf([&] { metadata.Read("Tables", {{"TABLE_SCHEMA", "\"DB2INST1\""}}); }), HasSubstr("SQL0551N"));
    // Queries on user tables and the logon probe still work.
    EXPECT_THAT(Column(*connection, "select count(1) from ORDERS"), ElementsAre("3"));
    EXPECT_THAT(ErrorOf([&] { Column(*connection, "select current time from (values 1) as test"); }), IsEmpty());
}

TEST_F(EmulatorFaultTest, StrikesOnlyTheStatementsAFaultNames) {
    test::Fault fault;
    fault.kinds = {test::StatementKind::Update};
    fault.textContains = "\"NAME\"";
    // With at = 0 the fault strikes every matching statement, which is why both executions of the
    // first update fail.
    fault.at = 0;
    fault.sqlState = "57033";
    fault.nativeCode = -913;
    fault.message = "SQL0913N Unsuccessful execution caused by deadlock or timeout.  SQLSTATE=57033";
    server.InjectFault(fault);
    Query update(connection.get());
    update.SetSql("update ORDERS set \"NAME\" = 'x' where ID = 1");
    EXPECT_THAT(ErrorOf([&] { update.Execute(); }), HasSubstr("(SQLSTATE 57033, native error -913)"));
    EXPECT_THAT(ErrorOf([&] { update.Execute(); }), HasSubstr("SQL0913N"));
    // This update lacks the quoted NAME text, and the insert contains it but is not an Update, so
    // neither matches the fault.
    update.SetSql("update ORDERS set ID = ID where ID = 1");
    EXPECT_EQ(ErrorOf([&] { update.Execute(); }), "");
    EXPECT_EQ(InsertIds(10, 10), std::vector<std::string>{""});
}

// The one-by-one writer's rhythm: a transaction, a prepared insert per
// record, a commit after every 1000th record and one at the end.
TEST_F(EmulatorFaultTest, LogShowsWhereTheWriterCommitted) {
    // The log is cleared so that only the writer's statements are counted.
    server.ClearLog();
    connection->StartTransaction();
    insert->Prepare();
    for (int n = 0; n < 2500; ++n) {
        insert->ParamByName("p_ID_0").SetInteger(100 + n);
        insert->ParamByName("p_NAME_0").SetString("R");
        insert->Execute();
        // The test commits after n = 999 and n = 1999, then once after the loop, giving marks at
        // 1000, 2000 and 2500 inserts.
        if ((n + 1) % 1000 == 0) {
            connection->Commit();
            connection->StartTransaction();
        }
    }
    connection->Commit();
    std::vector<int> commitsAfter;
    int inserts = 0;
    for (const test::LogEntry& entry : server.Log()) {
        // Only inserts without an error are counted, so each commit records the number of stored
        // rows before it.
        if (entry.statement == test::StatementKind::Insert && entry.error.empty()) ++inserts;
        if (entry.kind == test::LogEntry::Kind::Commit) commitsAfter.push_back(inserts);
    }
    EXPECT_THAT(commitsAfter, ElementsAre(1000, 2000, 2500));
    // 2503 is the 3 fixture rows plus 2500 inserted ids, from 100 to 2599.
    EXPECT_EQ(server.RowCount("DB2INST1", "ORDERS"), 2503);
}

TEST_F(EmulatorFaultTest, LogShowsTruncateTriedBeforeDelete) {
    server.ClearLog();
    Query replace(connection.get());
    replace.SetSql("truncate table \"DB2INST1\".\"ORDERS\"");
    // The emulator rejects truncate with 42601/-104, so the delete fallback runs. The log then
    // holds exactly those two statements and the table ends empty.
    if (!ErrorOf([&] { replace.Execute(); }).empty()) {
        replace.SetSql("delete from \"DB2INST1\".\"ORDERS\"");
        replace.Execute();
    }
    EXPECT_THAT(server.LogLines(), ElementsAre(AllOf(testing::StartsWith("truncate table \"DB2INST1\".\"ORDERS\" -> "),
                                                     HasSubstr("(SQLSTATE 42601, native error -104)")),
                                               "delete from \"DB2INST1\".\"ORDERS\""));
    EXPECT_EQ(server.RowCount("DB2INST1", "ORDERS"), 0);
}

TEST(EmulatorLifetime, ConnectingAfterTheEmulatorWentFailsClearly) {
    {
        // The emulator is destroyed at the end of this block while its registration under "SQL
        // Server" is still there, so Open finds the provider name but no emulator and raises an
        // Error naming it.
        test::SqlServerEmulator gone;
        gone.Register();
    }
    Connection connection;
    connection.SetProviderName("SQL Server");
    EXPECT_THAT(ErrorOf([&] { connection.Open(); }),
                HasSubstr("The SQL Server emulator registered for provider \"SQL Server\" no longer exists"));
}

TEST(EmulatorLifetime, AnOpenConnectionOutlivesTheEmulatorObject) {
    std::unique_ptr<Connection> connection;
    {
        test::SqlServerEmulator server;
        server.Register();
        server.Execute("create table T (A int)");
        server.Execute("insert into T values (1)");
        // The connection opened inside the block still reads table T after the emulator object is
        // destroyed.
        connection = test::Connect(server);
    }
    EXPECT_THAT(Column(*connection, "select A from T"), ElementsAre("1"));
}

}  // namespace
}  // namespace tabvane
