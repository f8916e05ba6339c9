/*
 * Drives the command-line processor against the source and target emulators and compares its log
 * file text at the fixed clock's time stamp. The fixture registers the product classes first, then
 * constructs the emulators and the factories by name and registers the emulators. Run appends a
 * logfile argument, and tests that run several cases delete the log before each one, so every
 * comparison sees only that case's lines. The tests cover error lines for missing or unreadable
 * files and missing logon values, a failing SQL script, a refused connection, and logon taken from
 * a session file's sections.
 */
#include "app/ClassRegistration.h"
#include "app/DBConvertCmdLineProcessor.h"
#include "db/DBObjectFactory.h"
#include "e2e/EmulatorLogons.h"
#include "e2e/EmulatorTestSupport.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace tabvane {
namespace {

using test::ReadAll;
using test::WriteAll;

// The command-line run against the two emulators, with the log read back
// line by line at a fixed time.
// Registers the product's classes before the members below are made.
struct ProductClasses {
    // registered_ is the first member declared, and that declaration order is what makes
    // registration precede every other member.
    ProductClasses() { RegisterProductClasses(); }
};

class CommandLineTest : public testing::Test {
protected:
    // The constructor body runs after every member, the factories included, has been constructed.
    CommandLineTest() {
        source_.Register();
        target_.Register();
    }

    ExitStatus Run(std::vector<std::string> arguments, bool withDest = true) {
        arguments.push_back("logfile=" + log_);
        // withDest false passes no destination factory, so a destination SQL file has no side to
        // run on; no session object factory is passed either.
        TDBConvertCmdLineProcessor processor(arguments, &sourceFactory_, withDest ? &destFactory_ : nullptr, nullptr);
        return processor.Execute();
    }

    std::string Log() const { return ReadAll(log_); }
    static std::string Line(const std::string& level, const std::string& text) {
        // Builds one expected log line: the fixed time stamp, the level in brackets, a tab, the
        // text and CRLF.
        return "[2024-07-20 12:00:00:000] [" + level + "]\t" + text + "\r\n";
    }

    // Logon values of both emulators written into a session file, as a
    // run script's creation stores them.
    void WriteLogonSections(const std::string& sessionFile) {
        test::WriteEmulatorLogonSections(sessionFile, home_.File("run.log"), home_.File("run.sh"));
    }

    ProductClasses registered_;
    test::TempHome home_;
    ScopedClock clock_ = test::FixedClock();
    test::SqlServerEmulator source_;
    test::Db2Emulator target_;
    TDBObjectFactory sourceFactory_{"MsSql"};
    TDBObjectFactory destFactory_{"DB2"};
    std::string log_ = home_.File("cmd.log");
};

TEST_F(CommandLineTest, FailureLines) {
    WriteAll(home_.File("a.uld"), "[Load]\r\nConvertType=TableToTable\r\n");
    WriteAll(home_.File("bad.sql"), "select 1 from sysibm.sysdummy1;\nselect nothing from nowhere;\n");
    WriteAll(home_.File("listed.txt"), home_.File("a.uld") + "\r\n");
    ::mkdir(home_.File("folder.uld").c_str(), 0700);
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        bool withDest;
        ExitStatus status;
        std::string log;
    };
    const std::string cmd = "mssql_server=s mssql_database=SourceDb mssql_username=u mssql_password=p "
                            "db2_server=TARGETDB db2_port=50000 db2_username=u db2_password=p";
    std::vector<std::string> logon;
    // Splits the logon string on single spaces, which works because no value contains a space. At
    // the last word find gives npos, end becomes the size, and start = end + 1 then ends the loop.
    for (std::size_t start = 0, end; start < cmd.size(); start = end + 1) {
        end = cmd.find(' ', start);
        if (end == std::string::npos) end = cmd.size();
        logon.push_back(cmd.substr(start, end - start));
    }
    // The case's own arguments follow the logon values.
    const auto with = [&](std::vector<std::string> extra) {
        std::vector<std::string> all = logon;
        all.insert(all.end(), extra.begin(), extra.end());
        return all;
    };
    // Some cases check order: a missing session file is reported before a missing logon or a
    // missing workspace. A folder used as a session gives the system's error text. An invalid
    // session file first logs its path at info level.
    const Case cases[] = {
        {"no_logon_values", {"session=" + home_.File("a.uld")}, true, ExitStatus::Failed,
         Line("error", "Can not logon Source DB, no cmd params, no ini values.")},
        {"workspace_without_session", {"workspace=" + home_.File("listed.txt")}, true, ExitStatus::Failed,
         Line("error", "Can not logon Source DB, no cmd params, no ini values.")},
        {"missing_workspace", with({"workspace=" + home_.File("w.txt")}), true, ExitStatus::Failed,
         Line("error", "workspace file: " + home_.File("w.txt") + " not exists.")},
        {"missing_session", with({"session=" + home_.File("none.uld")}), true, ExitStatus::Failed,
         Line("error", "session file: " + home_.File("none.uld") + " not exists.")},
        {"missing_session_without_logon_values", {"session=" + home_.File("none.uld")}, true, ExitStatus::Failed,
         Line("error", "session file: " + home_.File("none.uld") + " not exists.")},
        {"folder_as_session", {"session=" + home_.File("folder.uld")}, true, ExitStatus::Failed,
         Line("error", "session file: " + home_.File("folder.uld") + " cannot be read: Is a directory")},
        {"missing_workspace_and_session", {"workspace=" + home_.File("w.txt"), "session=" + home_.File("none.uld")},
         true, ExitStatus::Failed,
         Line("error", "session file: " + home_.File("none.uld") + " not exists.") +
             Line("error", "workspace file: " + home_.File("w.txt") + " not exists.")},
        {"missing_sql_file", with({"dest_sql=" + home_.File("none.sql")}), true, ExitStatus::Failed,
         Line("error", "sql file: " + home_.File("none.sql") + " not exists.")},
        {"invalid_session", with({"session=" + home_.File("bad.sql")}), true, ExitStatus::Failed,
         Line("info", home_.File("bad.sql")) + Line("error", "invalid session file: " + home_.File("bad.sql"))},
        {"sql_without_its_side", with({"dest_sql=" + home_.File("bad.sql")}), false, ExitStatus::Failed,
         Line("error", "can not execute sql file, check your parameter sql/source_sql/dest_sql.")},
    };
    for (const Case& c : cases) {
        // The log is deleted before each case so Log() holds only this case's lines; EXPECT rather
        // than ASSERT lets every case run and report.
        std::remove(log_.c_str());
        EXPECT_EQ(Run(c.arguments, c.withDest), c.status) << c.name;
        EXPECT_EQ(Log(), c.log) << c.name;
    }
}

TEST_F(CommandLineTest, ScriptFailureStopsAtTheFailingStatement) {
    // The second of the three statements fails, so T is created and U is not.
    WriteAll(home_.File("bad.sql"), "create table \"T\" (\"ID\" integer);\nselect nothing from nowhere;\n"
                                     "create table \"U\" (\"ID\" integer);\n");
    const std::vector<std::string> logon = {"db2_server=TARGETDB", "db2_port=50000", "db2_username=db2inst1", "db2_password=p",
                                            "mssql_server=s", "mssql_database=SourceDb", "mssql_username=u",
                                            "mssql_password=p"};
    std::vector<std::string> arguments = logon;
    arguments.push_back("dest_sql=" + home_.File("bad.sql"));
    EXPECT_EQ(Run(arguments), ExitStatus::Failed);
    const std::string log = Log();
    EXPECT_NE(log.find(Line("info", "start execute sql.")), std::string::npos) << log;
    EXPECT_NE(log.find("] [error]\texception: "), std::string::npos) << log;
    EXPECT_NE(log.find(Line("info", "end execute sql.")), std::string::npos) << log;
    EXPECT_EQ(target_.RowCount("DB2INST1", "T"), 0) << "the first statement ran";
    // RowCount throws for a table that does not exist, which proves the script stopped at the
    // failure.
    EXPECT_THROW(target_.RowCount("DB2INST1", "U"), Error) << "the third did not";
}

TEST_F(CommandLineTest, FailedConnectionNamesTheDatabase) {
    WriteAll(home_.File("a.uld"), "[Load]\r\nConvertType=TableToTable\r\n");
    // Only the target refuses, so the source logon succeeds and the error must name the target's
    // server.
    target_.FailConnect("connection refused by the test");
    const std::vector<std::string> arguments = {"mssql_server=s", "mssql_database=SourceDb", "mssql_username=u",
                                                "mssql_password=p", "db2_server=TARGETDB", "db2_port=50000", "db2_username=u",
                                                "db2_password=p", "session=" + home_.File("a.uld")};
    EXPECT_EQ(Run(arguments), ExitStatus::Failed);
    const std::string log = Log();
    // rfind with start position 0 tests whether the log begins with this line.
    EXPECT_EQ(log.rfind("[2024-07-20 12:00:00:000] [error]\tCan not via cmd login database TARGETDB. ", 0), 0u)
        << log;
    // No logon value appears in the error, not even the word password.
    EXPECT_EQ(log.find("password"), std::string::npos);
}

// A file the run needs and cannot read ends it before any logon, whatever
// logon values are given: the log names the file, not the (failing) logon.
TEST_F(CommandLineTest, AFileThatCannotBeReadStopsTheRunBeforeAnyLogon) {
    target_.FailConnect("connection refused by the test");
    const std::vector<std::string> logon = {"mssql_server=s", "mssql_database=SourceDb", "mssql_username=u",
                                            "mssql_password=p", "db2_server=TARGETDB", "db2_port=50000",
                                            "db2_username=u", "db2_password=p"};
    const std::pair<std::string, std::string> cases[] = {
        {"session=" + home_.File("none.uld"), "session file: " + home_.File("none.uld") + " not exists."},
        {"workspace=" + home_.File("w.txt"), "workspace file: " + home_.File("w.txt") + " not exists."},
        {"source_sql=" + home_.File("none.sql"), "sql file: " + home_.File("none.sql") + " not exists."},
    };
    for (const auto& [file, line] : cases) {
        std::remove(log_.c_str());
        std::vector<std::string> arguments = logon;
        arguments.push_back(file);
        EXPECT_EQ(Run(arguments), ExitStatus::Failed) << file;
        EXPECT_EQ(Log(), Line("error", line)) << file;
        // The source would connect, so a closed connection proves the run stopped before any
        // logon.
        EXPECT_FALSE(sourceFactory_.GetConnection().Connected()) << file;
    }
}

TEST_F(CommandLineTest, SessionSectionsOfARunScriptLogOnBothSides) {
    const std::string session = home_.File("orders.uld");
    WriteAll(session, "[Load]\r\nConvertType=TableToTable\r\n");
    WriteLogonSections(session);
    struct stat info {};
    ASSERT_EQ(::stat(session.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u) << "the session file now holds passwords";
    const std::string text = ReadAll(session);
    EXPECT_NE(text.find("[SourceDB]"), std::string::npos);
    EXPECT_NE(text.find("[TargetDB]"), std::string::npos);
    EXPECT_EQ(text.find("secret"), std::string::npos) << "passwords are enciphered";
    // The exit status is not checked because the session holds only its type; the test checks only
    // that both sides logged on from the sections.
    Run({"session=" + session});
    EXPECT_TRUE(sourceFactory_.GetConnection().Connected());
    EXPECT_TRUE(destFactory_.GetConnection().Connected());
    EXPECT_EQ(Log().find("Can not"), std::string::npos) << Log();
}

}  // namespace
}  // namespace tabvane
