// What the real servers refuse, refused by the emulators with the server's
// SQLSTATE (and DB2's message number): the product's statements pass the emulators
// only where they would pass the servers. Each rule names the vendor's page
// it follows beside its code (support/emulator/DdlRules.cpp, SqlType.cpp,
// CompilerQuery.cpp, EmulatorSession.cpp).

#include "access/DatabaseError.h"
#include "access/Metadata.h"
#include "e2e/EmulatorTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace tabvane {
namespace {

using testing::HasSubstr;

// A statement and what the server says: "" when it takes it, else the
// message number and the SQLSTATE.
struct Case {
    const char* statement;
    const char* code;
    const char* sqlState;
};

// The server's answer to a statement: "" when it ran, else its message
// number and SQLSTATE ("SQL0350N 42962"), or the whole text when it is no
// database error.
std::string AnswerTo(Connection& connection, const std::string& sql) {
    try {
        Query query(&connection);
        query.SetSql(sql);
        query.Execute();
        return {};
    } catch (const DatabaseError& error) {
        const std::string text = error.what();
        const std::size_t code = text.find("SQL");
        const std::string number = code == std::string::npos ? text : text.substr(code, text.find(' ', code) - code);
        return number + " " + error.SqlState();
    } catch (const Error& error) {
        return error.what();
    }
}

// Runs the cases in order, each statement with "{n}" replaced by its
// case number (so each creates its own table).
void ExpectAnswers(Connection& connection, const std::vector<Case>& cases) {
    int number = 0;
    for (const Case& c : cases) {
        std::string sql = c.statement;
        const std::size_t at = sql.find("{n}");
        if (at != std::string::npos) sql.replace(at, 3, std::to_string(++number));
        const std::string expected = *c.code ? std::string(c.code) + " " + c.sqlState : std::string();
        EXPECT_EQ(AnswerTo(connection, sql), expected) << sql;
    }
}

class ServerRules : public testing::Test {
protected:
    void SetUp() override {
        db2.Register();
        db2.Execute(
            "create table LOBS (ID integer not null, B BLOB(1M), C CLOB(1K), D DBCLOB(1K), L LONG VARCHAR, "
            "X XML, V VARCHAR(20))");
        connection = test::Connect(db2);
    }

    test::Db2Emulator db2;
    std::unique_ptr<Connection> connection;
};

TEST_F(ServerRules, Db2TakesNoLargeObjectIntoAKeyOrIndex) {
    ExpectAnswers(*connection,
                  {
                      {"create table K{n} (B BLOB(1M) not null primary key)", "SQL0350N", "42962"},
                      {"create table K{n} (ID integer not null, C CLOB(1K) not null, primary key (ID, C))",
                       "SQL0350N", "42962"},
                      {"create table K{n} (C CLOB(1K) not null unique)", "SQL0350N", "42962"},
                      {"create table K{n} (X XML not null, constraint UX_X unique (X))", "SQL0350N", "42962"},
                      {"create index IX_B on LOBS (B)", "SQL0350N", "42962"},
                      {"create unique index IX_D on LOBS (D)", "SQL0350N", "42962"},
                      {"create index IX_L on LOBS (ID, L)", "SQL0350N", "42962"},
                      {"create index IX_X on LOBS (X)", "SQL0350N", "42962"},
                      // Types DB2 indexes: binary strings that are no LOB.
                      {"create table K{n} (H CHAR(16) FOR BIT DATA not null primary key)", "", ""},
                      {"create table K{n} (H VARCHAR(900) FOR BIT DATA not null unique)", "", ""},
                      {"create index IX_V on LOBS (ID, V)", "", ""},
                  });
}

TEST_F(ServerRules, Db2DefaultIsAConstantOrSpecialRegisterOfTheColumnsType) {
    ExpectAnswers(*connection,
                  {
                      // A string constant for a number, a number for a string.
                      {"create table D{n} (N INTEGER DEFAULT '0')", "SQL0574N", "42894"},
                      {"create table D{n} (N DECIMAL(10,2) DEFAULT '1.5')", "SQL0574N", "42894"},
                      {"create table D{n} (S VARCHAR(10) DEFAULT 0)", "SQL0574N", "42894"},
                      // A function, or a text that looks like one.
                      {"create table D{n} (T TIMESTAMP DEFAULT getdate())", "SQL0574N", "42894"},
                      {"create table D{n} (T TIMESTAMP DEFAULT 'getdate())')", "SQL0574N", "42894"},
                      {"create table D{n} (S VARCHAR(40) DEFAULT newid())", "SQL0574N", "42894"},
                      // A special register of another type.
                      {"create table D{n} (D DATE DEFAULT CURRENT TIMESTAMP)", "SQL0574N", "42894"},
                      {"create table D{n} (T TIME DEFAULT CURRENT_TIMESTAMP)", "SQL0574N", "42894"},
                      {"create table D{n} (T TIMESTAMP DEFAULT CURRENT DATE)", "SQL0574N", "42894"},
                      // Digits cut, a floating-point constant for a decimal, a bad date.
                      {"create table D{n} (N DECIMAL(5,2) DEFAULT 1.234)", "SQL0574N", "42894"},
                      {"create table D{n} (N INTEGER DEFAULT 1.5)", "SQL0574N", "42894"},
                      {"create table D{n} (N DECIMAL(5,2) DEFAULT 1.5E0)", "SQL0574N", "42894"},
                      {"create table D{n} (D DATE DEFAULT '2024-13-45')", "SQL0574N", "42894"},
                      // What DB2 takes.
                      {"create table D{n} (N INTEGER DEFAULT 0, M SMALLINT DEFAULT -1, B BIGINT DEFAULT 9)", "", ""},
                      {"create table D{n} (N DECIMAL(5,2) DEFAULT 1.50, F DOUBLE DEFAULT 1.5E0, G DOUBLE DEFAULT 2)",
                       "", ""},
                      {"create table D{n} (S VARCHAR(10) DEFAULT 'N/A', C CHAR(3) DEFAULT 'x', E VARCHAR(5) DEFAULT "
                       "NULL)",
                       "", ""},
                      {"create table D{n} (D DATE DEFAULT CURRENT DATE, T TIME DEFAULT CURRENT TIME, "
                       "S TIMESTAMP DEFAULT CURRENT TIMESTAMP, P TIMESTAMP(3) DEFAULT CURRENT_TIMESTAMP)",
                       "", ""},
                      {"create table D{n} (D DATE DEFAULT '2024-01-31', S TIMESTAMP DEFAULT '2024-01-31 10:11:12')",
                       "", ""},
                  });
}

TEST_F(ServerRules, Db2TypesKeepWithinTheirLimits) {
    ExpectAnswers(*connection,
                  {
                      {"create table L{n} (C CHAR(255))", "SQL0604N", "42611"},
                      {"create table L{n} (C CHAR(255) FOR BIT DATA)", "SQL0604N", "42611"},
                      {"create table L{n} (G GRAPHIC(128))", "SQL0604N", "42611"},
                      {"create table L{n} (V VARCHAR(32673))", "SQL0604N", "42611"},
                      {"create table L{n} (V VARGRAPHIC(16337))", "SQL0604N", "42611"},
                      {"create table L{n} (N DECIMAL(32,2))", "SQL0604N", "42611"},
                      {"create table L{n} (T TIMESTAMP(13))", "SQL0604N", "42611"},
                      {"create table L{n} (C CHAR(254), B CHAR(254) FOR BIT DATA, G GRAPHIC(127), "
                       "V VARCHAR(32672), W VARGRAPHIC(16336), N DECIMAL(31,2), T TIMESTAMP(12))",
                       "", ""},
                      // A logged large object holds at most 1 GB.
                      {"create table L{n} (B BLOB(2047M))", "SQL0355N", "42993"},
                      {"create table L{n} (C CLOB(1025M))", "SQL0355N", "42993"},
                      {"create table L{n} (D DBCLOB(600M))", "SQL0355N", "42993"},
                      {"create table L{n} (B BLOB(1G), C CLOB(1G), D DBCLOB(512M))", "", ""},
                  });
}

TEST_F(ServerRules, Db2NamesTakeAtMost128Bytes) {
    const std::string ascii128(128, 'N');
    const std::string ascii129(129, 'N');
    // "Ä" is two bytes: 64 of them are 128 bytes, 65 are 130.
    std::string wide64;
    for (int i = 0; i < 64; ++i) wide64 += "\xC3\x84";
    const std::string wide65 = wide64 + "\xC3\x84";
    const std::string quoted65 = "\"" + wide65 + "\"";
    const std::string quoted64 = "\"" + wide64 + "\"";
    const std::vector<std::string> refused = {
        "create table " + ascii129 + " (ID integer)",
        "create table N1 (" + ascii129 + " integer)",
        "create table N2 (" + quoted65 + " integer)",
        "create table N3 (ID integer not null, constraint " + ascii129 + " primary key (ID))",
        "create table " + ascii129 + ".N4 (ID integer)",
        "create index " + ascii129 + " on LOBS (ID)",
    };
    for (const std::string& sql : refused) EXPECT_EQ(AnswerTo(*connection, sql), "SQL0107N 42622") << sql;
    const std::vector<std::string> taken = {
        "create table " + ascii128 + " (ID integer)",
        "create table N5 (" + ascii128 + " integer, " + quoted64 + " integer)",
        "create index " + ascii128 + " on LOBS (ID)",
    };
    for (const std::string& sql : taken) EXPECT_EQ(AnswerTo(*connection, sql), "") << sql;
}

TEST_F(ServerRules, Db2TakesABareIndexNameOnlyWhenItIsAnOrdinaryIdentifier) {
    ExpectAnswers(*connection, {
                                   {"create index IX-V on LOBS (V)", "SQL0104N", "42601"},
                                   {"create index 1IX on LOBS (V)", "SQL0104N", "42601"},
                                   {"create index _IX on LOBS (V)", "SQL0007N", "42601"},
                                   {"create index IX_GR\xC3\x96SSE on LOBS (V)", "SQL0007N", "42601"},
                                   {"create index \"IX-V\" on LOBS (V)", "", ""},
                                   {"create index \"1IX\" on LOBS (V)", "", ""},
                                   {"create index \"IX_GR\xC3\x96SSE\" on LOBS (V)", "", ""},
                                   {"create index ix_v2 on LOBS (V)", "", ""},
                                   {"create index IX#1 on LOBS (V)", "", ""},
                               });
}

// A MERGE's source row takes an XML value parsed from text, never cast.
TEST_F(ServerRules, Db2MakesXmlOfTextByParsingNotByACast) {
    const auto merge = [](const std::string& value) {
        return "MERGE INTO LOBS AS tab USING (VALUES (CAST(:id AS integer), " + value +
               ")) AS merge (ID, X) ON tab.ID = merge.ID WHEN MATCHED THEN UPDATE SET tab.X = merge.X "
               "WHEN NOT MATCHED THEN INSERT (ID, X) VALUES (merge.ID, merge.X)";
    };
    const auto run = [&](const std::string& value, int id) {
        Query query(connection.get());
        query.SetSql(merge(value));
        query.Param(0).SetInteger(id);
        if (query.ParamCount() > 1) query.Param(1).SetString("<a>1</a>");
        try {
            query.Execute();
            return std::string();
        } catch (const DatabaseError& error) {
            return std::string(error.what());
        }
    };
    EXPECT_THAT(run("CAST(:x AS XML)", 1), HasSubstr("SQL0461N"));
    EXPECT_THAT(run("CAST(:x AS xml)", 1), HasSubstr("SQLSTATE 42846"));
    EXPECT_THAT(run("XMLPARSE(DOCUMENT :x)", 1), HasSubstr("SQL0418N"));
    EXPECT_EQ(run("XMLPARSE(DOCUMENT CAST(:x AS CLOB(2147483647)))", 1), "");
    EXPECT_EQ(run("XMLPARSE(DOCUMENT CAST(:x AS CLOB) PRESERVE WHITESPACE)", 2), "");
    EXPECT_EQ(test::Column(*connection, "select X from LOBS order by ID"),
              (std::vector<std::string>{"<a>1</a>", "<a>1</a>"}));
}

// SQL Server without MARS takes no statement, and no catalog read, while a
// result set of another statement is pending: until it is read to its end
// or closed. With MARS_Connection=yes it takes them; DB2 always does.
TEST_F(ServerRules, SqlServerTakesOneResultAtATimeWithoutMultipleActiveResultSets) {
    test::SqlServerEmulator mssql;
    mssql.Register();
    mssql.Execute("create table dbo.T (ID int)");
    for (int i = 1; i <= 3; ++i) mssql.Execute("insert into dbo.T values (" + std::to_string(i) + ")");
    const auto busy = [](const std::function<void()>& action) {
        try {
            action();
        } catch (const DatabaseError& error) {
            return error.SqlState() + " " + error.what();
        }
        return std::string("taken");
    };
    const std::string refused = "HY000 [Microsoft][ODBC Driver 18 for SQL Server]Connection is busy with results "
                                "for another command (SQLSTATE HY000, native error 0)";
    for (const bool mars : {false, true}) {
        Connection connection;
        mssql.Configure(connection);
        if (mars) connection.SetOption("MARS_Connection", "yes");
        connection.Open();
        EXPECT_EQ(connection.ActiveSession().OneResultAtATime(), !mars);
        Query open(&connection);
        open.SetSql("select ID from dbo.T");
        open.Open();  // one row read, two pending
        const std::string expected = mars ? "taken" : refused;
        EXPECT_EQ(busy([&] { test::Column(connection, "select count(*) from dbo.T"); }), expected);
        EXPECT_EQ(busy([&] { Metadata(connection).Read("Tables", {}); }), expected);
        EXPECT_EQ(busy([&] { open.RecordCount(); }), expected) << "a query's own count is a second statement";
        // Read to its end, the result is no longer pending.
        while (!open.Eof()) open.Next();
        EXPECT_EQ(busy([&] { test::Column(connection, "select count(*) from dbo.T"); }), "taken");
        // Closed before its end, neither.
        open.Open();
        open.Close();
        EXPECT_EQ(busy([&] { test::Column(connection, "select count(*) from dbo.T"); }), "taken");
    }
    db2.Execute("insert into LOBS (ID) values (1), (2)");
    EXPECT_FALSE(connection->ActiveSession().OneResultAtATime());
    Query open(connection.get());
    open.SetSql("select ID from LOBS");
    open.Open();
    EXPECT_THAT(test::Column(*connection, "select count(*) from LOBS"), testing::ElementsAre("2"));
}

// A write while another connection's unit of work is open waits for it to
// end (neither server refuses it: both wait for the lock by default), then
// goes through: in a unit of work of its own and alone (autocommit).
TEST_F(ServerRules, AWriterWaitsForAnotherConnectionsUnitOfWork) {
    test::SqlServerEmulator mssql;
    mssql.Register();
    mssql.Execute("create table dbo.W (ID int)");
    db2.Execute("create table W (ID integer)");
    for (const auto& [server, table] :
         {std::pair<test::ServerEmulator*, std::string>{&mssql, "dbo.W"}, {&db2, "W"}}) {
        for (const bool ownUnitOfWork : {true, false}) {
            SCOPED_TRACE(table + (ownUnitOfWork ? " in a unit of work" : " alone"));
            server->Execute("delete from " + table);
            const auto first = test::Connect(*server);
            const auto second = test::Connect(*server);
            first->StartTransaction();
            EXPECT_EQ(AnswerTo(*first, "insert into " + table + " values (1)"), "");
            std::atomic<bool> secondDone = false;
            std::string secondAnswer;
            std::thread writer([&] {
                try {
                    if (ownUnitOfWork) second->StartTransaction();
                    secondAnswer = AnswerTo(*second, "insert into " + table + " values (2)");
                    if (ownUnitOfWork) second->Commit();
                } catch (const std::exception& error) {
                    secondAnswer = error.what();
                }
                secondDone = true;
            });
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            EXPECT_FALSE(secondDone) << "the second write waits while the first unit of work is open";
            first->Commit();
            writer.join();
            EXPECT_EQ(secondAnswer, "");
            EXPECT_THAT(test::Column(*first, "select count(*) from " + table), testing::ElementsAre("2"));
        }
    }
}

// A statement alone (autocommit) that reads before it writes waits for
// another connection's unit of work like a write does, and decides on the
// rows that unit of work stored: its read comes after the wait.
TEST_F(ServerRules, AStatementThatReadsBeforeItWritesWaitsForAnotherConnectionsUnitOfWork) {
    struct ReadThenWrite {
        const char* held;       // the other connection's write, open while the statement waits
        const char* statement;  // run alone on a second connection
        std::vector<std::string> ids;
        std::vector<std::string> values;
    };
    const std::vector<ReadThenWrite> cases = {
        {"insert into dbo.U values (2, 99)",
         "if exists (select 1 from dbo.U where ID = 2) update dbo.U set N = 21 where ID = 2 "
         "else insert into dbo.U values (2, 20)",
         {"1", "2"},
         {"10", "21"}},
        {"insert into dbo.U values (2, 99)",
         "if not exists (select 1 from dbo.U where ID = 2) insert into dbo.U values (2, 20)",
         {"1", "2"},
         {"10", "99"}},
        {"insert into dbo.U values (3, 30)",
         "if exists (select 1 from dbo.U where ID = 2) update dbo.U set N = 21 where ID = 2 "
         "else insert into dbo.U values (2, 20)",
         {"1", "2", "3"},
         {"10", "20", "30"}},
    };
    test::SqlServerEmulator mssql;
    mssql.Register();
    mssql.Execute("create table dbo.U (ID int, N int)");
    for (const ReadThenWrite& c : cases) {
        SCOPED_TRACE(std::string(c.held) + " held; " + c.statement);
        mssql.Execute("delete from dbo.U");
        mssql.Execute("insert into dbo.U values (1, 10)");
        const auto holder = test::Connect(mssql);
        const auto waiter = test::Connect(mssql);
        holder->StartTransaction();
        EXPECT_EQ(AnswerTo(*holder, c.held), "");
        std::atomic<bool> waiterDone = false;
        std::string waiterAnswer = "not run";
        std::thread writer([&] {
            waiterAnswer = AnswerTo(*waiter, c.statement);
            waiterDone = true;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_FALSE(waiterDone) << "the statement waits while the other unit of work is open";
        holder->Commit();
        writer.join();
        EXPECT_EQ(waiterAnswer, "");
        EXPECT_THAT(test::Column(*holder, "select ID from dbo.U order by ID"), testing::ElementsAreArray(c.ids));
        EXPECT_THAT(test::Column(*holder, "select N from dbo.U order by ID"), testing::ElementsAreArray(c.values));
    }
    // One that fails leaves nothing behind and lets the lock go.
    mssql.Execute("create table dbo.K (ID int primary key)");
    mssql.Execute("insert into dbo.K values (1)");
    const auto failing = test::Connect(mssql);
    const auto other = test::Connect(mssql);
    EXPECT_THAT(AnswerTo(*failing, "if not exists (select 1 from dbo.K where ID = 5) insert into dbo.K values (1)"),
                HasSubstr("23000"));
    EXPECT_EQ(AnswerTo(*other, "insert into dbo.K values (2)"), "");
    EXPECT_EQ(AnswerTo(*failing, "insert into dbo.K values (3)"), "");
    EXPECT_THAT(test::Column(*other, "select ID from dbo.K order by ID"), testing::ElementsAre("1", "2", "3"));
}

// A wait for another connection's lock that lasts longer than the server
// allows is refused with its lock timeout, and nothing of the refused
// statement stays: SQL Server 1222 (SQLSTATE HYT00), DB2 SQL0911N reason
// code 68 (40001), whether the statement writes first or reads first, in a
// unit of work or alone. The connection then goes on working.
TEST_F(ServerRules, AWaitLongerThanTheLockTimeoutIsRefusedWithTheServersError) {
    const char* const kMssqlTimeout = "Lock request time out period exceeded. (SQLSTATE HYT00, native error 1222)";
    const char* const kDb2Timeout = "SQL0911N The current transaction has been rolled back because of a deadlock or "
                                    "timeout.  Reason code \"68\".  SQLSTATE=40001";
    struct Waiter {
        bool db2;
        bool ownUnitOfWork;
        const char* statement;  // on table T, which the other connection's unit of work holds
        const char* refusal;
    };
    const std::vector<Waiter> cases = {
        {false, false, "insert into dbo.T values (2)", kMssqlTimeout},
        {false, true, "insert into dbo.T values (2)", kMssqlTimeout},
        {false, false, "if not exists (select 1 from dbo.T where ID = 2) insert into dbo.T values (2)", kMssqlTimeout},
        {true, false, "insert into T values (2)", kDb2Timeout},
        {true, true, "insert into T values (2)", kDb2Timeout},
    };
    test::EmulatorOptions mssqlOptions = test::SqlServerEmulator::DefaultOptions();
    test::EmulatorOptions db2Options = test::Db2Emulator::DefaultOptions();
    mssqlOptions.lockWaitMilliseconds = db2Options.lockWaitMilliseconds = 50;
    test::SqlServerEmulator mssql(mssqlOptions);
    test::Db2Emulator impatientDb2(db2Options);
    mssql.Register();
    impatientDb2.Register();
    mssql.Execute("create table dbo.T (ID int)");
    impatientDb2.Execute("create table T (ID integer)");
    for (const Waiter& c : cases) {
        SCOPED_TRACE(std::string(c.statement) + (c.ownUnitOfWork ? " in a unit of work" : " alone"));
        test::ServerEmulator& server = c.db2 ? static_cast<test::ServerEmulator&>(impatientDb2) : mssql;
        const std::string table = c.db2 ? "T" : "dbo.T";
        server.Execute("delete from " + table);
        const auto holder = test::Connect(server);
        const auto waiter = test::Connect(server);
        holder->StartTransaction();
        EXPECT_EQ(AnswerTo(*holder, "insert into " + table + " values (1)"), "");
        const std::string refusal = test::ErrorOf([&] {
            if (c.ownUnitOfWork) waiter->StartTransaction();
            Query query(waiter.get());
            query.SetSql(c.statement);
            query.Execute();
        });
        EXPECT_THAT(refusal, HasSubstr(c.refusal));
        if (waiter->InTransaction()) waiter->Rollback();
        holder->Commit();
        EXPECT_THAT(test::Column(*waiter, "select ID from " + table), testing::ElementsAre("1"));
        EXPECT_EQ(AnswerTo(*waiter, "insert into " + table + " values (3)"), "");
    }
}

// A query alone neither waits for another connection's unit of work nor
// holds it up: it reads the stored rows at once, and the unit of work then
// ends as it would have.
TEST_F(ServerRules, AQueryDoesNotWaitForAnotherConnectionsUnitOfWork) {
    test::SqlServerEmulator mssql;
    mssql.Register();
    mssql.Execute("create table dbo.Q (ID int)");
    db2.Execute("create table Q (ID integer)");
    for (const auto& [server, table] :
         {std::pair<test::ServerEmulator*, std::string>{&mssql, "dbo.Q"}, {&db2, "Q"}}) {
        SCOPED_TRACE(table);
        server->Execute("insert into " + table + " values (1)");
        const auto holder = test::Connect(*server);
        const auto reader = test::Connect(*server);
        holder->StartTransaction();
        EXPECT_EQ(AnswerTo(*holder, "insert into " + table + " values (2)"), "");
        // The unit of work stays open on this thread: a query that waited
        // for it would end in the lock timeout.
        EXPECT_THAT(test::Column(*reader, "select count(*) from " + table), testing::ElementsAre("1"));
        holder->Commit();
        EXPECT_THAT(test::Column(*reader, "select count(*) from " + table), testing::ElementsAre("2"));
    }
}

// A connection takes one thread's calls at a time, as the product promises.
// While a call on it waits outside the call lock (held at a test's gate, or
// for another connection's lock), a call from another thread is refused
// with a message naming the connection, and the waiting call then ends as
// it would have.
TEST_F(ServerRules, AConnectionTakesOneThreadsCallsAtATime) {
    db2.Execute("create table ONE (ID integer)");
    for (const bool atGate : {true, false}) {
        SCOPED_TRACE(atGate ? "held at a gate" : "waiting for a lock");
        const auto holder = test::Connect(db2);
        const auto waiter = test::Connect(db2);
        Session& waiterSession = waiter->ActiveSession();
        std::shared_ptr<test::WriteGate> gate;
        if (atGate) {
            gate = db2.PauseAtWrite(1);
        } else {
            holder->StartTransaction();
            EXPECT_EQ(AnswerTo(*holder, "insert into ONE values (1)"), "");
        }
        std::string waiterAnswer = "not run";
        std::thread writer([&] { waiterAnswer = AnswerTo(*waiter, "insert into ONE values (2)"); });
        std::string refusal;
        if (atGate) {
            EXPECT_TRUE(gate->WaitForArrival(std::chrono::seconds(10)));
            refusal = test::ErrorOf([&] { waiterSession.ServerVersion(); });
            gate->Release();
        } else {
            // The writer's insert waits for the holder's unit of work, which
            // stays open until a call is refused (or a few seconds pass).
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (refusal.empty() && std::chrono::steady_clock::now() < end) {
                refusal = test::ErrorOf([&] { waiterSession.ServerVersion(); });
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            holder->Commit();
        }
        writer.join();
        EXPECT_THAT(refusal, HasSubstr(" of the DB2 emulator was called from a second thread while a call of "
                                       "another thread ran on it"));
        EXPECT_EQ(waiterAnswer, "");
        db2.ClearFaults();
    }
    EXPECT_THAT(test::Column(*connection, "select count(*) from ONE"), testing::ElementsAre("3"));
}

}  // namespace
}  // namespace tabvane
