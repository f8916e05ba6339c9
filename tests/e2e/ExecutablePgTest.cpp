// The real executable, run as a process from a run script, with both
// sides on the PostgreSQL server of the "postgres" fixture: the SQL Server
// side reads a query of one database, the DB2 side writes a table of
// another, both reached through ODBC by the connection templates of
// config.ini. PostgreSQL reads the DB2 writer's statements as DB2 does
// where the two meet (double-quoted names, TIMESTAMP_FORMAT, which the
// destination database defines).
#include "app/ClassRegistration.h"
#include "batch/LogonBatchOptions.h"
#include "db/db2/DB2DBLogonOption.h"
#include "db/mssql/MsSqlDBLogonOption.h"
#include "platform/Files.h"
#include "platform/Process.h"
#include "support/TempFolder.h"
#include "support/postgres/PostgresAdmin.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>

namespace tabvane {
namespace {

const char kSource[] = "tabvane_e2e_source";
const char kTarget[] = "tabvane_e2e_target";

// The session: a query of the source into DB2INST1.ORDERS, every field
// matched by position, the timestamp's format detected from the sample.
const char kSession[] =
    "[Load]\r\n"
    "ConvertType=QueryToTable\r\nSourceType=Query\r\nDestType=Table\r\nSourceStoreType=\r\n"
    "Columns=\r\nSelectedColumnNames=\r\nMapColumns=0\r\n"
    "Sql=select id, name, amount, created, note from orders order by id\r\n"
    "DestSchema=DB2INST1\r\nDestTable=ORDERS\r\nLoadType=1\r\nSaveToSqlFile=\r\nSqlToSqlEncoding=\r\n"
    "DestFields=ID;;;|NAME;;;|AMOUNT;;;|CREATED;;auto detect;|NOTE;;;\r\n"
    "LoadRowsType=All\r\nLoadRows=0\r\nSkipRows=0\r\nErrorsToAllow=0\r\nLogFile=\r\n";

class ExecutableOnPostgres : public testing::Test {
protected:
    void SetUp() override {
        server_ = test::FindPostgresServer();
        if (!server_) GTEST_SKIP() << "the PostgreSQL test server is not running (run the tests through ctest -L pg)";
        RegisterProductClasses();
        admin_.emplace(*server_);
        admin_->Run("postgres", {std::string("drop database if exists ") + kSource,
                           std::string("drop database if exists ") + kTarget,
                           std::string("create database ") + kSource, std::string("create database ") + kTarget});
        admin_->Run(kSource, {"create table orders (id integer, name varchar(60), amount numeric(12,2), "
                        "created timestamp, note varchar(200))",
                        "insert into orders select i, 'Customer ' || i, i * 1.25, "
                        "timestamp '2024-03-05 10:11:12.345' + i * interval '1 minute', "
                        "'note ' || i from generate_series(1, 2500) i"});
        admin_->Run(kTarget, {"create schema \"DB2INST1\"",
                        "create table \"DB2INST1\".\"ORDERS\" (\"ID\" integer primary key, \"NAME\" varchar(40), "
                        "\"AMOUNT\" numeric(12,2), \"CREATED\" timestamp, \"NOTE\" varchar(200))",
                        "insert into \"DB2INST1\".\"ORDERS\" (\"ID\") values (-1)",
                        "create function timestamp_format(text, text) returns timestamp language sql immutable "
                        "as 'select to_timestamp($1, $2)::timestamp'"});
        test::WriteAll(home_.DataHome() + "/tabvane/config.ini",
                       "[ODBC]\r\nSQLServer=" + server_->odbcTemplate + "\r\nDB2=" + server_->odbcTemplate + "\r\n");
        session_ = home_.File("orders.ulq");
        test::WriteAll(session_, kSession);
    }

    // Writes the logon sections and the run script, as "Create Batch File" does.
    std::string WriteRunScript(const std::string& targetDatabase) {
        TMsSqlDBLogonOption source;
        source.Server = "127.0.0.1";
        source.Port = std::to_string(server_->port);
        source.Database = kSource;
        source.Authentication = "SQL Server Authentication";
        source.Username = "postgres";
        source.Password = "not checked";
        source.SavePassword = true;
        TDB2DBLogonOption target;
        target.Server = targetDatabase;
        target.Hostname = "127.0.0.1";
        target.Port = std::to_string(server_->port);
        target.Username = "postgres";
        target.Password = "not checked";
        target.SavePassword = true;
        TLogonBatchOptions options;
        options.Program = std::string(std::getenv("TABVANE_BINARY_DIR")) + "/tabvane";
        options.SourceLogon = &source;
        options.TargetLogon = &target;
        options.SessionFile = session_;
        options.LogFile = home_.File("orders.log");
        options.BatchFile = home_.File("orders.sh");
        EXPECT_TRUE(options.Validate()) << options.LastError;
        options.WriteBatchFile();
        return options.BatchFile;
    }

    std::string Log() const { return test::ReadAll(home_.File("orders.log")); }

    test::TempHome home_;
    std::optional<test::PostgresServer> server_;
    std::optional<test::PostgresAdmin> admin_;
    std::string session_;
};

TEST_F(ExecutableOnPostgres, ScriptRunsTheSessionAndTheRowsArrive) {
    const ProcessResult run = RunProcess({WriteRunScript(kTarget)});
    EXPECT_EQ(run.exitCode, 0) << run.output << Log();
    EXPECT_EQ(admin_->Scalar(kTarget, "select count(*) from \"DB2INST1\".\"ORDERS\""), "2500") << "Replace emptied the table";
    EXPECT_EQ(admin_->Scalar(kTarget, "select \"NAME\" || '|' || \"AMOUNT\" || '|' || \"CREATED\" from \"DB2INST1\".\"ORDERS\" "
                              "where \"ID\" = 2"),
              "Customer 2|2.50|2024-03-05 10:13:12.345");
    EXPECT_NE(Log().find("Total Convert Records: 2500"), std::string::npos) << Log();
}

TEST_F(ExecutableOnPostgres, FailedLogonExitsWithFailure) {
    const ProcessResult run = RunProcess({WriteRunScript("no_such_database")});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(Log().find("] [error]\tCan not via ini login database no_such_database. "), std::string::npos) << Log();
    EXPECT_EQ(Log().find("not checked"), std::string::npos) << "no password in the log";
}

TEST_F(ExecutableOnPostgres, RejectedRowsExitPartlyAndLeaveTheBadFile) {
    admin_->Run(kSource, {"update orders set name = repeat('x', 50) where id in (7, 8, 9)"});
    const ProcessResult run = RunProcess({WriteRunScript(kTarget)});
    EXPECT_EQ(run.exitCode, 2) << run.output << Log();
    EXPECT_EQ(admin_->Scalar(kTarget, "select count(*) from \"DB2INST1\".\"ORDERS\""), "2497");
    const std::string bad = test::ReadAll(home_.Documents() + "/Tabvane/_bad.csv");
    EXPECT_NE(bad.find("\"7\",\"" + std::string(50, 'x') + "\""), std::string::npos) << bad;
    EXPECT_NE(Log().find("3 rows can not convert."), std::string::npos) << Log();
}

}  // namespace
}  // namespace tabvane
