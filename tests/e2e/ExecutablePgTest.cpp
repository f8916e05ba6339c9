// The real command-line program, run as a process (from a run script, with
// logon values on its command line, under a terminal), with both sides on
// the PostgreSQL server of the "postgres" fixture: the SQL Server side
// reads a query of one database (or of an SQLite file through the SQLite
// ODBC driver), the DB2 side writes a table of another, both reached
// through ODBC by the connection templates of config.ini. PostgreSQL reads
// the DB2 writer's statements as DB2 does where the two meet
// (double-quoted names, TIMESTAMP_FORMAT, which the destination database
// defines).
//
// The same tests run on two builds of the program: the sanitizer build of
// the test tree (TABVANE_BINARY_DIR) and, built into a second test program,
// the optimised program users run (TABVANE_RELEASE_DIR).
#include "app/ClassRegistration.h"
#include "batch/LogonBatchOptions.h"
#include "dialects/db2/DB2DBLogonOption.h"
#include "dialects/mssql/MsSqlDBLogonOption.h"
#include "engine/ConvertStatus.h"
#include "platform/Files.h"
#include "platform/Process.h"
#include "platform/Programs.h"
#include "platform/StopSignals.h"
#include "platform/Text.h"
#include "support/CsvReader.h"
#include "support/JsonReader.h"
#include "support/TempFolder.h"
#include "support/postgres/PostgresAdmin.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#ifndef TABVANE_PROGRAM_DIR_VARIABLE
#define TABVANE_PROGRAM_DIR_VARIABLE "TABVANE_BINARY_DIR"
#endif

namespace tabvane {
namespace {

// The command-line program under test.
std::string Program() {
    const char* folder = std::getenv(TABVANE_PROGRAM_DIR_VARIABLE);
    return std::string(folder ? folder : "") + "/" + kCommandLineProgram;
}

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
        ASSERT_TRUE(FileExists(Program())) << Program() << " is missing: build it first (make build for the "
                                           << "optimised program, make test builds both)";
        server_ = test::FindPostgresServer();
        if (!server_) GTEST_SKIP() << "the PostgreSQL test server is not running (run the tests through ctest -L pg)";
        RegisterProductClasses();
        admin_.emplace(*server_);
        Admin("postgres", {std::string("drop database if exists ") + kSource,
                           std::string("drop database if exists ") + kTarget,
                           std::string("create database ") + kSource, std::string("create database ") + kTarget});
        Admin(kSource, {"create table orders (id integer, name varchar(60), amount numeric(12,2), "
                        "created timestamp, note varchar(200))",
                        "insert into orders select i, 'Customer ' || i, i * 1.25, "
                        "timestamp '2024-03-05 10:11:12.345' + i * interval '1 minute', "
                        "'note ' || i from generate_series(1, 2500) i"});
        Admin(kTarget, {"create schema \"DB2INST1\"",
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

    void Admin(const std::string& database, const std::vector<std::string>& statements) {
        admin_->Run(database, statements);
    }
    std::string Scalar(const std::string& database, const std::string& sql) {
        return admin_->Scalar(database, sql);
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
        options.Program = Program();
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

    // The program's arguments for the session, with the logon values of
    // both sides on the command line as its help shows them.
    std::vector<std::string> CommandLineRun(const std::string& sourceDatabase) const {
        const std::string port = std::to_string(server_->port);
        return {Program(), "session=" + session_, "logfile=" + home_.File("orders.log"),
                "mssql_server=127.0.0.1", "mssql_port=" + port, "mssql_database=" + sourceDatabase,
                "mssql_auth=server", "mssql_username=postgres", "mssql_password=not checked",
                "db2_server=" + std::string(kTarget), "db2_hostname=127.0.0.1", "db2_port=" + port,
                "db2_username=postgres", "db2_password=not checked"};
    }

    // The command line as one shell command, every argument single-quoted.
    static std::string ShellCommand(const std::vector<std::string>& arguments) {
        std::string command;
        for (const std::string& argument : arguments) command += (command.empty() ? "" : " ") + ShellQuote(argument);
        return command;
    }

    test::TempHome home_;
    std::optional<test::PostgresServer> server_;
    std::optional<test::PostgresAdmin> admin_;
    std::string session_;
};

TEST_F(ExecutableOnPostgres, ScriptRunsTheSessionAndTheRowsArrive) {
    const ProcessResult run = RunProcess({WriteRunScript(kTarget)});
    EXPECT_EQ(run.exitCode, 0) << run.output << Log();
    EXPECT_EQ(Scalar(kTarget, "select count(*) from \"DB2INST1\".\"ORDERS\""), "2500") << "Replace emptied the table";
    EXPECT_EQ(Scalar(kTarget, "select \"NAME\" || '|' || \"AMOUNT\" || '|' || \"CREATED\" from \"DB2INST1\".\"ORDERS\" "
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
    Admin(kSource, {"update orders set name = repeat('x', 50) where id in (7, 8, 9)"});
    const ProcessResult run = RunProcess({WriteRunScript(kTarget)});
    EXPECT_EQ(run.exitCode, 2) << run.output << Log();
    EXPECT_EQ(Scalar(kTarget, "select count(*) from \"DB2INST1\".\"ORDERS\""), "2497");
    const std::string bad = test::ReadAll(home_.Documents() + "/Tabvane/_bad.csv");
    EXPECT_NE(bad.find("\"7\",\"" + std::string(50, 'x') + "\""), std::string::npos) << bad;
    EXPECT_NE(Log().find("3 rows can not convert."), std::string::npos) << Log();
}

// The bad file takes the first rejected row, then no more: the program
// runs with a limit on the size of the files it writes (its log goes to
// standard error), as on a disk that filled up once the file had opened.
// The rows the file cannot take are counted as lost and the run exits 1.
TEST_F(ExecutableOnPostgres, RejectedRowsTheOpenBadFileCannotTakeAreLostAndFailTheRun) {
    Admin(kSource, {"alter table orders alter column name type text",
                    "update orders set name = repeat('x', 4000) where id in (7, 1500, 2222)"});
    std::vector<std::string> arguments = CommandLineRun(kSource);
    arguments.erase(arguments.begin() + 2);  // logfile=
    // Room for the program's settings and one line of the bad file (4 KB and a little), not for two.
    arguments.insert(arguments.begin(), {"sh", "-c", "trap '' XFSZ; exec prlimit --fsize=6000 -- \"$@\"", "sh"});
    const ProcessResult run = RunProcess(arguments);
    const std::string badFile = home_.Documents() + "/Tabvane/_bad.csv";
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_THAT(run.output, testing::HasSubstr("The bad file \"" + badFile + "\" cannot be written: Cannot write file \"" +
                                               badFile + "\": " + SystemErrorText(EFBIG) + "\r\n"
                                               "Rejected records that cannot be saved there are lost."));
    EXPECT_THAT(run.output, testing::HasSubstr("] 2 rejected records could not be saved to the bad file and are lost.\n"));
    EXPECT_THAT(run.output, testing::HasSubstr("] Records: 2500 read, 2497 committed, 1 rejected, 2 lost.\n"));
    EXPECT_EQ(Scalar(kTarget, "select count(*) from \"DB2INST1\".\"ORDERS\""), "2497");
    const std::vector<test::CsvRecord> saved = test::ReadCsv(test::ReadAll(badFile));
    ASSERT_EQ(saved.size(), 1u) << test::ReadAll(badFile);
    EXPECT_EQ(saved[0].at(0), test::CsvField("7"));
}

// A session over a table with NULLs, empty texts and empty bytes, and a
// timestamp with microseconds whose stored format has no fraction.
std::string KindsSession(const std::string& loadType) {
    return "[Load]\r\n"
           "ConvertType=QueryToTable\r\nSourceType=Query\r\nDestType=Table\r\nSourceStoreType=\r\n"
           "Columns=\r\nSelectedColumnNames=\r\nMapColumns=0\r\n"
           "Sql=select id, note, memo, bin, qty, stamp, flag from kinds order by id\r\n"
           "DestSchema=DB2INST1\r\nDestTable=KINDS\r\nLoadType=" + loadType + "\r\nUpdateKey=ID\r\n"
           "SaveToSqlFile=\r\nSqlToSqlEncoding=\r\n"
           "DestFields=ID;;;|NOTE;;;|MEMO;;;|BIN;;;|QTY;;;|STAMP;;yyyy-mm-dd hh24:mi:ss;|FLAG;;;\r\n"
           "LoadRowsType=All\r\nLoadRows=0\r\nSkipRows=0\r\nErrorsToAllow=0\r\nLogFile=\r\n";
}

TEST_F(ExecutableOnPostgres, NullsEmptyValuesAndFractionsArriveAsTheyLeft) {
    Admin(kSource, {"create table kinds (id integer, note varchar(20), memo text, bin bytea, qty integer, "
                    "stamp timestamp(6), flag boolean)",
                    "insert into kinds values (1, null, null, null, null, null, null), "
                    "(2, '', '', decode('', 'hex'), null, null, null), "
                    "(3, 'x', 'long text', decode('0aff', 'hex'), 5, '2024-03-05 10:11:12.123456', true)"});
    Admin(kTarget, {"create table \"DB2INST1\".\"KINDS\" (\"ID\" integer primary key, \"NOTE\" varchar(20), "
                    "\"MEMO\" text, \"BIN\" bytea, \"QTY\" integer, \"STAMP\" timestamp, \"FLAG\" boolean)"});
    const std::string rows =
        "select string_agg(concat_ws('|', \"ID\", coalesce('<' || \"NOTE\" || '>', 'NULL'), "
        "coalesce('<' || \"MEMO\" || '>', 'NULL'), coalesce('x' || encode(\"BIN\", 'hex'), 'NULL'), "
        "coalesce(cast(\"QTY\" as text), 'NULL'), coalesce(cast(\"STAMP\" as text), 'NULL'), "
        "coalesce(cast(\"FLAG\" as text), 'NULL')), "
        "' ' order by \"ID\") from \"DB2INST1\".\"KINDS\"";
    const std::string arrived = "1|NULL|NULL|NULL|NULL|NULL|NULL 2|<>|<>|x|NULL|NULL|NULL "
                                "3|<x>|<long text>|x0aff|5|2024-03-05 10:11:12.123456|true";
    for (const char* loadType : {"0", "2"}) {  // Append into an empty table, then Update every row
        test::WriteAll(session_, KindsSession(loadType));
        if (std::string(loadType) == "2") {
            Admin(kTarget, {"update \"DB2INST1\".\"KINDS\" set \"NOTE\" = 'old', \"MEMO\" = 'old', "
                            "\"BIN\" = decode('01', 'hex'), \"QTY\" = 9, \"STAMP\" = '2000-01-01', \"FLAG\" = false"});
        }
        const ProcessResult run = RunProcess({WriteRunScript(kTarget)});
        EXPECT_EQ(run.exitCode, 0) << loadType << run.output << Log();
        EXPECT_EQ(Scalar(kTarget, rows), arrived) << loadType << Log();
    }
}

// A Query To Table session of one source statement into a table of DB2INST1,
// appended, every field matched by position.
std::string AppendSession(const std::string& sql, const std::string& table, const std::string& fields) {
    return "[Load]\r\n"
           "ConvertType=QueryToTable\r\nSourceType=Query\r\nDestType=Table\r\nSourceStoreType=\r\n"
           "Columns=\r\nSelectedColumnNames=\r\nMapColumns=0\r\nSql=" + sql + "\r\n"
           "DestSchema=DB2INST1\r\nDestTable=" + table + "\r\nLoadType=0\r\nSaveToSqlFile=\r\nSqlToSqlEncoding=\r\n"
           "DestFields=" + fields + "\r\n"
           "LoadRowsType=All\r\nLoadRows=0\r\nSkipRows=0\r\nErrorsToAllow=0\r\nLogFile=\r\n";
}

// The whole number that stands right before (or after) the first
// occurrence of a text in the log; -1 when there is none.
int NumberBefore(const std::string& log, const std::string& text) {
    const std::size_t at = log.find(text);
    if (at == std::string::npos) return -1;
    std::size_t start = at;
    while (start > 0 && std::isdigit(static_cast<unsigned char>(log[start - 1]))) --start;
    return start == at ? -1 : std::stoi(log.substr(start, at - start));
}

int NumberAfter(const std::string& log, const std::string& text) {
    const std::size_t at = log.find(text);
    if (at == std::string::npos) return -1;
    const std::size_t start = at + text.size();
    std::size_t end = start;
    while (end < log.size() && std::isdigit(static_cast<unsigned char>(log[end]))) ++end;
    return end == start ? -1 : std::stoi(log.substr(start, end - start));
}

TEST_F(ExecutableOnPostgres, ATerminatedDestinationBackendFailsTheRunWithWhatItLost) {
    constexpr int kRows = 60000;
    Admin(kSource, {"create table many (id integer, name varchar(40))",
                    "insert into many select i, 'name ' || i from generate_series(1, " + std::to_string(kRows) +
                        ") i"});
    Admin(kTarget, {"create table \"DB2INST1\".\"MANY\" (\"ID\" integer primary key, \"NAME\" varchar(40))"});
    test::WriteAll(session_, AppendSession("select id, name from many order by id", "MANY", "ID;;;|NAME;;;"));
    const std::string script = WriteRunScript(kTarget);
    ProcessResult run;
    std::thread runner([&] { run = RunProcess({script}); });
    // Once a commit has landed, the server ends the run's session.
    const std::string count = "select count(*) from \"DB2INST1\".\"MANY\"";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::stoi(Scalar(kTarget, count)) < 1000 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    Admin("postgres", {std::string("select pg_terminate_backend(pid) from pg_stat_activity where datname = '") +
                       kTarget + "'"});
    runner.join();

    EXPECT_EQ(run.exitCode, 1) << run.output << Log();
    const int lost = NumberAfter(Log(), "connection to the database was lost: the ");
    const int kept = NumberBefore(Log(), " records of this item were committed before it failed");
    EXPECT_GE(lost, 0) << Log();
    EXPECT_GE(kept, 1000) << Log();
    EXPECT_EQ(std::stoi(Scalar(kTarget, count)), kept) << "the log says what stayed in the table";
    EXPECT_LE(kept + lost, kRows);
    EXPECT_LT(Log().size(), 20000u) << "no row is tried on the dead connection";
}

// A key checked when the unit of work commits, with a row that already
// holds the ID of a record after the last commit that went well: the
// commit fails, the run exits 1, and the log counts as lost exactly the
// records that commit would have stored.
TEST_F(ExecutableOnPostgres, ACommitThatFailsLosesTheRecordsSinceTheCommitBeforeIt) {
    test::WriteAll(session_, AppendSession("select id, name from orders order by id", "KEYED", "ID;;;|NAME;;;"));
    WriteRunScript(kTarget);  // the logon sections
    const struct {
        int takenId;  // the row already there
        const char* records;
        const char* says;
        const char* kept;
    } cases[] = {
        {1500, "] Records: 2000 read, 1000 committed, 0 rejected, 1000 lost.\r\n",
         "The commit failed: the 1000 records since the last commit are lost, so the item ends here.", "1000"},
        {2345, "] Records: 2500 read, 2000 committed, 0 rejected, 500 lost.\r\n",
         "The last commit failed: the 500 records written since the commit before it are not stored.", "2000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.takenId);
        Admin(kTarget, {"drop table if exists \"DB2INST1\".\"KEYED\"",
                        "create table \"DB2INST1\".\"KEYED\" (\"ID\" integer primary key deferrable initially "
                        "deferred, \"NAME\" varchar(40))",
                        "insert into \"DB2INST1\".\"KEYED\" values (" + std::to_string(c.takenId) + ", 'taken')"});
        std::remove(home_.File("orders.log").c_str());
        const ProcessResult run = RunProcess({Program(), "session=" + session_, "logfile=" + home_.File("orders.log")});
        EXPECT_EQ(run.exitCode, 1) << run.output << Log();
        const std::string log = Log();
        EXPECT_THAT(log, testing::HasSubstr(c.records));
        EXPECT_THAT(log, testing::HasSubstr(c.says));
        EXPECT_THAT(log, testing::HasSubstr("(SQLSTATE 23505"));
        EXPECT_THAT(log, testing::HasSubstr(std::string("] ") + c.kept +
                                            " records of this item were committed before it failed and remain in "
                                            "the destination."));
        EXPECT_EQ(Scalar(kTarget, "select count(*) from \"DB2INST1\".\"KEYED\" where \"NAME\" <> 'taken'"), c.kept);
    }
}

TEST_F(ExecutableOnPostgres, NamesWithQuotesBlanksAndLettersBeyondAsciiLoadExactly) {
    Admin(kTarget, {"create table \"DB2INST1\".\"O'Brien's \"\"T\"\"\" (\"ID\" integer, "
                    "\"say \"\"hi\"\"\" varchar(20), \"Größe\" varchar(20))"});
    test::WriteAll(session_, AppendSession("select id, name, 'Ünï' from orders where id <= 2 order by id",
                                           "O'Brien's \"T\"", "ID;;;|say \"hi\";;;|Größe;;;"));
    const ProcessResult run = RunProcess({WriteRunScript(kTarget)});
    EXPECT_EQ(run.exitCode, 0) << run.output << Log();
    EXPECT_EQ(Scalar(kTarget, "select string_agg(\"ID\" || '|' || \"say \"\"hi\"\"\" || '|' || \"Größe\", ' ' "
                              "order by \"ID\") from \"DB2INST1\".\"O'Brien's \"\"T\"\"\""),
              "1|Customer 1|Ünï 2|Customer 2|Ünï")
        << Log();
}

TEST_F(ExecutableOnPostgres, CommandLineLogonWithTheValuesOfTheHelp) {
    const ProcessResult run = RunProcess(CommandLineRun(kSource));
    EXPECT_EQ(run.exitCode, 0) << run.output << Log();
    EXPECT_EQ(Scalar(kTarget, "select count(*) from \"DB2INST1\".\"ORDERS\""), "2500");
    EXPECT_EQ(run.output, "") << "with a log file and no terminal the program prints nothing";
}

// Passwords may stay off the command line, where every user of the machine
// sees them: each side takes its password from its environment variable
// when the command line gives none, and no log holds it.
TEST_F(ExecutableOnPostgres, PasswordsFromTheEnvironmentLogOnAndStayOutOfTheLog) {
    const std::string password = "env s3cret";  // the server checks this role's password
    Admin("postgres", {"do $$ begin if not exists (select from pg_roles where rolname = 'tabvane_env') then "
                       "create role tabvane_env login superuser; end if; end $$",
                       "alter role tabvane_env password '" + password + "'"});
    // The program's arguments without passwords, after the environment's.
    const auto withEnvironment = [&](std::vector<std::string> arguments) {
        for (const std::string& argument : CommandLineRun(kSource)) {
            const std::string name = argument.substr(0, argument.find('='));
            if (name.ends_with("_password")) continue;
            arguments.push_back(name.ends_with("_username") ? name + "=tabvane_env" : argument);
        }
        return arguments;
    };
    const ProcessResult refused =
        RunProcess(withEnvironment({"env", "-u", "TABVANE_MSSQL_PASSWORD", "-u", "TABVANE_DB2_PASSWORD"}));
    EXPECT_EQ(refused.exitCode, 1) << "without a password the server refuses\n" << refused.output << Log();
    EXPECT_NE(Log().find("] [error]\tCan not via cmd login database " + std::string(kSource) + ". "),
              std::string::npos)
        << Log();

    const ProcessResult run = RunProcess(
        withEnvironment({"env", "TABVANE_MSSQL_PASSWORD=" + password, "TABVANE_DB2_PASSWORD=" + password}));
    EXPECT_EQ(run.exitCode, 0) << run.output << Log();
    EXPECT_EQ(Scalar(kTarget, "select count(*) from \"DB2INST1\".\"ORDERS\""), "2500");
    EXPECT_EQ(Log().find(password), std::string::npos) << "no password in the log";
}

// config.ini's statement timeout: a source query that outruns it fails the
// run, and so does a write, with what the item lost and what it left.
TEST_F(ExecutableOnPostgres, StatementsThatOutrunTheStatementTimeoutFailTheRunAndSaySo) {
    test::WriteAll(home_.DataHome() + "/tabvane/config.ini", "[ODBC]\r\nSQLServer=" + server_->odbcTemplate +
                                                                 "\r\nDB2=" + server_->odbcTemplate +
                                                                 "\r\nStatementTimeout=1\r\n");
    const std::string timeoutLine = "The statement did not finish within the statement timeout of 1 second "
                                    "(config.ini, [ODBC] StatementTimeout) and was cancelled.";
    test::WriteAll(session_, ReplaceAll(kSession, "from orders order by id", "from orders, pg_sleep(3) order by id"));
    const std::string script = WriteRunScript(kTarget);
    const ProcessResult reading = RunProcess({script});
    EXPECT_EQ(reading.exitCode, 1) << reading.output << Log();
    EXPECT_NE(Log().find(timeoutLine), std::string::npos) << Log();

    // A write that the destination holds up: the insert of ID 1500.
    Admin(kTarget, {"create function slow_insert() returns trigger language plpgsql as "
                    "$$ begin if new.\"ID\" = 1500 then perform pg_sleep(3); end if; return new; end $$",
                    "create trigger slow_insert before insert on \"DB2INST1\".\"ORDERS\" "
                    "for each row execute function slow_insert()"});
    test::WriteAll(session_, kSession);
    WriteRunScript(kTarget);  // the logon sections again
    std::remove(home_.File("orders.log").c_str());
    const ProcessResult writing = RunProcess({script});
    EXPECT_EQ(writing.exitCode, 1) << writing.output << Log();
    EXPECT_NE(Log().find(timeoutLine), std::string::npos) << Log();
    const int lost = NumberAfter(Log(), "The statement was cancelled before it finished: the ");
    const int kept = NumberBefore(Log(), " records of this item were committed before it failed");
    EXPECT_GE(lost, 0) << Log();
    EXPECT_EQ(std::stoi(Scalar(kTarget, "select count(*) from \"DB2INST1\".\"ORDERS\"")), kept)
        << "the log says what stayed in the table";
    // auto writes 1000 records a statement: the one that timed out held
    // records 1001 to 2000.
    EXPECT_EQ(kept + lost, 2000) << "the records up to the end of the statement that timed out";
}

TEST_F(ExecutableOnPostgres, SourceThroughTheSqliteOdbcDriver) {
    const std::string sqlite = home_.File("source.db");
    const ProcessResult made = RunProcess(
        {"sqlite3", sqlite},
        "create table orders (id integer, name varchar(60), amount numeric(12,2), created timestamp, "
        "note varchar(200));\n"
        "with recursive n(i) as (select 1 union all select i + 1 from n where i < 300) "
        "insert into orders select i, 'Customer ' || i, i * 1.25, "
        "strftime('%Y-%m-%d %H:%M:%f', '2024-03-05 10:11:12.345', '+' || i || ' minutes'), 'note ' || i from n;\n");
    ASSERT_EQ(made.exitCode, 0) << made.output;
    test::WriteAll(home_.DataHome() + "/tabvane/config.ini",
                   "[ODBC]\r\nSQLServer=Driver=SQLite3;Database={database}\r\nDB2=" + server_->odbcTemplate + "\r\n");
    const ProcessResult run = RunProcess(CommandLineRun(sqlite));
    EXPECT_EQ(run.exitCode, 0) << run.output << Log();
    EXPECT_EQ(Scalar(kTarget, "select count(*) from \"DB2INST1\".\"ORDERS\""), "300");
    EXPECT_EQ(Scalar(kTarget, "select \"NAME\" || '|' || \"AMOUNT\" || '|' || "
                              "to_char(\"CREATED\", 'YYYY-MM-DD HH24:MI:SS') from \"DB2INST1\".\"ORDERS\" "
                              "where \"ID\" = 2"),
              "Customer 2|2.50|2024-03-05 10:13:12");
}

// The README's other runs: a workspace, whose logon comes from the
// sections of the file named by session=, and SQL scripts on the
// destination, which take the logon values from the command line (a
// session= would run the session instead).
TEST_F(ExecutableOnPostgres, WorkspaceAndSqlScriptRunsExitAsDocumented) {
    WriteRunScript(kTarget);  // the session's logon sections
    test::WriteAll(home_.File("nightly.txt"), session_ + "\r\n");
    const ProcessResult workspace = RunProcess({Program(), "workspace=" + home_.File("nightly.txt"),
                                                "session=" + session_, "logfile=" + home_.File("orders.log")});
    EXPECT_EQ(workspace.exitCode, 0) << workspace.output << Log();
    EXPECT_EQ(Scalar(kTarget, "select count(*) from \"DB2INST1\".\"ORDERS\""), "2500");

    test::WriteAll(home_.File("empty.sql"), "delete from \"DB2INST1\".\"ORDERS\";\n");
    test::WriteAll(home_.File("broken.sql"), "delete from \"DB2INST1\".\"NO_SUCH_TABLE\";\n");
    for (const auto& [script, exitCode] : {std::pair<std::string, int>{"empty.sql", 0}, {"broken.sql", 1}}) {
        std::vector<std::string> arguments = CommandLineRun(kSource);
        arguments[1] = "dest_sql=" + home_.File(script);
        const ProcessResult run = RunProcess(arguments);
        EXPECT_EQ(run.exitCode, exitCode) << script << "\n" << run.output << Log();
    }
    EXPECT_EQ(Scalar(kTarget, "select count(*) from \"DB2INST1\".\"ORDERS\""), "0");
    EXPECT_NE(Log().find("] [error]\texception: "), std::string::npos) << Log();
}

// A workspace of four sessions, each a query into a table of its own with
// rows the table refuses, run with parallel=4 over PostgreSQL's real
// driver: every table, the bad files and the exit status are those of
// parallel=1, where the sessions ran one after another.
TEST_F(ExecutableOnPostgres, AWorkspaceOfFourSessionsAtOnceLeavesWhatOneAtATimeLeaves) {
    WriteRunScript(kTarget);  // the logon sections the workspace run takes
    Admin(kSource, {"update orders set name = repeat('x', 50) where id % 100 < 4"});
    std::string workspace;
    for (int k = 1; k <= 4; ++k) {
        const std::string table = "ORDERS" + std::to_string(k);
        Admin(kTarget, {"create table \"DB2INST1\".\"" + table +
                        "\" (\"ID\" integer primary key, \"NAME\" varchar(40), \"AMOUNT\" numeric(12,2), "
                        "\"CREATED\" timestamp, \"NOTE\" varchar(200))"});
        std::string session = kSession;
        session = ReplaceAll(session, "DestTable=ORDERS", "DestTable=" + table);
        session = ReplaceAll(session, "from orders order by id",
                             "from orders where id % 4 <> " + std::to_string(k - 1) + " order by id");
        const std::string file = home_.File("orders" + std::to_string(k) + ".ulq");
        test::WriteAll(file, session);
        workspace += file + "\r\n";
    }
    test::WriteAll(home_.File("nightly.txt"), workspace);
    const std::string badFolder = home_.Documents() + "/Tabvane";

    struct Run {
        int exitCode = -1;
        std::vector<std::string> tables;    // per table: rows, their sum of ids
        std::vector<std::string> badFiles;  // their texts, sorted: their numbering follows who came first
    };
    const auto run = [&](const std::string& parallel) {
        for (int k = 1; k <= 4; ++k) Admin(kTarget, {"delete from \"DB2INST1\".\"ORDERS" + std::to_string(k) + "\""});
        std::filesystem::remove_all(badFolder);
        const ProcessResult ran = RunProcess({Program(), "workspace=" + home_.File("nightly.txt"),
                                              "session=" + session_, "logfile=" + home_.File("orders.log"),
                                              "parallel=" + parallel});
        Run result;
        result.exitCode = ran.exitCode;
        for (int k = 1; k <= 4; ++k) {
            result.tables.push_back(Scalar(kTarget, "select count(*) || ' ' || coalesce(sum(\"ID\"), 0) from "
                                                    "\"DB2INST1\".\"ORDERS" + std::to_string(k) + "\""));
        }
        if (std::filesystem::exists(badFolder)) {
            for (const auto& entry : std::filesystem::directory_iterator(badFolder)) {
                result.badFiles.push_back(test::ReadAll(entry.path().string()));
            }
        }
        std::sort(result.badFiles.begin(), result.badFiles.end());
        return result;
    };

    const Run serial = run("1");
    const Run parallel = run("4");
    EXPECT_EQ(serial.exitCode, 2) << Log();
    EXPECT_EQ(parallel.exitCode, serial.exitCode) << Log();
    EXPECT_EQ(parallel.tables, serial.tables);
    EXPECT_EQ(parallel.badFiles, serial.badFiles);
    // Each session leaves out a quarter of the rows and refuses the long
    // names it reads (ids 1-3, 100-103, ...): each has rows and a bad file.
    ASSERT_EQ(serial.badFiles.size(), 4u);
    for (const std::string& table : serial.tables) EXPECT_NE(table.rfind("0 ", 0), 0u) << table;
}

// The run under a pseudo-terminal (script), once with standard error on
// the terminal and once redirected to a file.
TEST_F(ExecutableOnPostgres, ATerminalShowsProgressAndSummaryARedirectedStandardErrorNeither) {
    Admin(kSource, {"update orders set name = repeat('x', 50) where id = 7"});
    const std::string command = ShellCommand(CommandLineRun(kSource));
    const ProcessResult terminal = RunProcess({"script", "-qec", command, "/dev/null"});
    EXPECT_EQ(terminal.exitCode, 2) << terminal.output << Log();
    for (const std::string& shown :
         {std::string("\x1b[KORDERS  2500 / 2500 rows  100 %  "), std::string(" rows/s  elapsed 00:00:"),
          std::string("Item    Status        Read  Committed  Rejected    Lost  Time"),
          std::string("ORDERS  Partly        2500       2499         1       0  "),
          "Log: " + home_.File("orders.log"), "Bad file: " + home_.Documents() + "/Tabvane/_bad.csv"}) {
        EXPECT_NE(terminal.output.find(shown), std::string::npos) << shown << "\n" << terminal.output;
    }
    EXPECT_EQ(terminal.output.find("Total Convert Records"), std::string::npos) << "log lines stay in the log file";

    const std::string errors = home_.File("errors.txt");
    const ProcessResult redirected = RunProcess({"script", "-qec", command + " 2>" + ShellQuote(errors), "/dev/null"});
    EXPECT_EQ(redirected.exitCode, 2) << redirected.output;
    EXPECT_EQ(redirected.output, "");
    EXPECT_EQ(test::ReadAll(errors), "");
}

TEST_F(ExecutableOnPostgres, WithoutALogFileTheLogLinesGoToStandardError) {
    std::vector<std::string> arguments = CommandLineRun(kSource);
    arguments.erase(arguments.begin() + 2);  // logfile=
    const ProcessResult run = RunProcess(arguments);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("] [info]\t" + session_ + "\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("] Total Convert Records: 2500\n"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("rows/s"), std::string::npos) << "no progress without a terminal";
}

// The program as a background process that the test can signal; its
// standard error goes to a file.
class BackgroundRun {
public:
    BackgroundRun(const std::vector<std::string>& arguments, const std::string& errorFile) {
        std::vector<char*> argv;
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        if (::posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~BackgroundRun() {
        if (pid_ > 0 && !ended_) {
            ::kill(pid_, SIGKILL);
            Wait();
        }
    }
    bool Started() const { return pid_ > 0; }
    void Signal(int signal) const { ::kill(pid_, signal); }
    // The exit status; minus the signal's number when a signal ended it.
    int Wait() {
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        ended_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }

private:
    pid_t pid_ = -1;
    bool ended_ = false;
};

// The numbers of the log's line "Records: 5 read, 3 committed, 1 rejected, 1 lost.".
RecordCounts CountsInLog(const std::string& log) {
    RecordCounts counts{-1, -1, -1, -1};
    const std::size_t at = log.find("] Records: ");
    if (at == std::string::npos) return counts;
    std::sscanf(log.c_str() + at, "] Records: %d read, %d committed, %d rejected, %d lost.", &counts.read,
                &counts.committed, &counts.rejected, &counts.lost);
    return counts;
}

// A load of 200,000 rows, some of them rejected, stopped by a signal in
// the middle, in every write mode: the run finishes the record in hand,
// commits and exits 2; the log, standard error and the report give the
// counts the table and the bad file hold.
TEST_F(ExecutableOnPostgres, ASignalStopsALoadAndEveryCountMatchesTheTableAndTheBadFile) {
    constexpr int kRows = 200000;
    Admin(kSource, {"create table big (id integer, name varchar(40))",
                    "insert into big select i, case when i % 997 = 0 then repeat('x', 20) else 'n' || i end "
                    "from generate_series(1, " + std::to_string(kRows) + ") i"});
    Admin(kTarget, {"create table \"DB2INST1\".\"BIG\" (\"ID\" integer primary key, \"NAME\" varchar(8))"});
    test::WriteAll(session_, AppendSession("select id, name from big order by id", "BIG", "ID;;;|NAME;;;"));
    const std::string script = WriteRunScript(kTarget);  // the logon sections
    (void)script;
    const std::string badFile = home_.Documents() + "/Tabvane/_bad.csv";
    const std::string report = home_.File("report.json");
    const std::string errors = home_.File("errors.txt");
    const std::string count = "select count(*) from \"DB2INST1\".\"BIG\"";
    const struct {
        const char* mode;
        int signal;
    } cases[] = {{"one_by_one", SIGTERM}, {"one_by_one", SIGINT},    {"values_array", SIGTERM},
                 {"values_array", SIGINT}, {"batch_operate", SIGTERM}, {"batch_operate", SIGINT},
                 {"auto", SIGHUP}};
    for (const auto& c : cases) {
        const std::string where = std::string(c.mode) + " " + SignalName(c.signal);
        SCOPED_TRACE(where);
        test::WriteAll(home_.DataHome() + "/tabvane/config.ini", "[ODBC]\r\nSQLServer=" + server_->odbcTemplate +
                                                                     "\r\nDB2=" + server_->odbcTemplate +
                                                                     "\r\n[DBWrite]\r\nWriteMode=" + c.mode + "\r\n");
        Admin(kTarget, {"truncate \"DB2INST1\".\"BIG\""});
        for (const std::string& file : {badFile, report, home_.File("orders.log")}) std::remove(file.c_str());
        BackgroundRun run({Program(), "session=" + session_, "logfile=" + home_.File("orders.log"),
                           "report=" + report},
                          errors);
        ASSERT_TRUE(run.Started());
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (std::stoi(Scalar(kTarget, count)) < 2000 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        run.Signal(c.signal);
        EXPECT_EQ(run.Wait(), 2) << Log();

        const int rows = std::stoi(Scalar(kTarget, count));
        const RecordCounts counts = CountsInLog(Log());
        const std::string bad = test::ReadAll(badFile);
        ASSERT_FALSE(bad.empty()) << Log();
        EXPECT_EQ(bad.substr(bad.size() - 2), "\r\n") << "the bad file ends in a whole line";
        const int badLines = static_cast<int>(test::ReadCsv(bad).size());
        EXPECT_EQ(counts.committed, rows) << Log();
        EXPECT_EQ(counts.rejected, badLines);
        EXPECT_EQ(counts.lost, 0);
        EXPECT_EQ(counts.committed + counts.rejected + counts.lost, counts.read);
        EXPECT_LT(counts.read, kRows) << "the signal stopped the load";
        EXPECT_NE(Log().find("] Stopped by " + SignalName(c.signal) + ".\r\n"), std::string::npos) << Log();
        EXPECT_NE(Log().find("] The item stopped after record " + std::to_string(counts.read) +
                             "; what it wrote is committed.\r\n"),
                  std::string::npos)
            << Log();

        const std::string shown = test::ReadAll(errors);
        EXPECT_NE(shown.find("tabvane: " + SignalName(c.signal) + " received: "), std::string::npos) << shown;
        EXPECT_NE(shown.find("tabvane: stopped by " + SignalName(c.signal) + ".\n"), std::string::npos) << shown;
        char row[160];
        std::snprintf(row, sizeof row, "BIG   Partly   %9d  %9d  %8d  %6d  ", counts.read, counts.committed,
                      counts.rejected, counts.lost);
        EXPECT_NE(shown.find(row), std::string::npos) << row << "\n" << shown;

        const test::JsonValue json = test::ReadJson(test::ReadAll(report));
        EXPECT_EQ(json["exit_status"].Integer(), 2);
        EXPECT_EQ(json["stopped_by"].String(), SignalName(c.signal));
        const test::JsonValue& item = json["items"][0];
        EXPECT_EQ(item["read"].Integer(), counts.read);
        EXPECT_EQ(item["committed"].Integer(), rows);
        EXPECT_EQ(item["rejected"].Integer(), badLines);
        EXPECT_EQ(item["lost"].Integer(), 0);
        EXPECT_TRUE(item["count_check"]["matches"].boolean);
        std::printf("[ measured ] %s: read %d, committed %d, rejected %d, lost %d\n", where.c_str(), counts.read,
                    counts.committed, counts.rejected, counts.lost);
    }
}

// A run held up in a statement cannot reach the record's end: a second
// signal ends the program at once.
TEST_F(ExecutableOnPostgres, ASecondSignalEndsTheProgramAtOnce) {
    // The statement the program left behind goes with it.
    struct AtEnd {
        std::function<void()> action;
        ~AtEnd() { action(); }
    } endSessions{[this] {
        Admin("postgres", {std::string("select pg_terminate_backend(pid) from pg_stat_activity where datname = '") +
                           kTarget + "'"});
    }};
    Admin(kTarget, {"create function slow_insert() returns trigger language plpgsql as "
                    "$$ begin if new.\"ID\" = 1500 then perform pg_sleep(60); end if; return new; end $$",
                    "create trigger slow_insert before insert on \"DB2INST1\".\"ORDERS\" "
                    "for each row execute function slow_insert()"});
    WriteRunScript(kTarget);
    BackgroundRun run({Program(), "session=" + session_, "logfile=" + home_.File("orders.log")},
                      home_.File("errors.txt"));
    ASSERT_TRUE(run.Started());
    const std::string sleeping = std::string("select count(*) from pg_stat_activity where datname = '") + kTarget +
                                 "' and wait_event = 'PgSleep'";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (Scalar("postgres", sleeping) == "0" && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    run.Signal(SIGTERM);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const auto signalled = std::chrono::steady_clock::now();
    run.Signal(SIGTERM);
    EXPECT_EQ(run.Wait(), -SIGTERM);
    EXPECT_LT(std::chrono::steady_clock::now() - signalled, std::chrono::seconds(10));
    EXPECT_NE(test::ReadAll(home_.File("errors.txt")).find("tabvane: SIGTERM received: "), std::string::npos);
}

}  // namespace
}  // namespace tabvane
