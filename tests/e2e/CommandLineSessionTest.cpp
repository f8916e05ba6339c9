// Command-line runs of whole sessions on the emulated sides, in process:
// logon from the session file's sections or from the command line, a
// workspace, and which SQL file runs when several are named.
#include "app/DBConvertCmdLineProcessor.h"
#include "e2e/EmulatorLogons.h"
#include "session/EmulatedSides.h"
#include "session/TableDestOptions.h"
#include "session/TableSourceOptions.h"
#include "support/FixedClock.h"

#include <gtest/gtest.h>

#include <sstream>

namespace tabvane {
namespace {

using test::ReadAll;
using test::WriteAll;

// Each test saves a session of dbo.Orders from the sample source, optionally adds logon sections,
// and runs the command-line processor in process against the emulated sides.
class CommandLineSessionTest : public testing::Test {
protected:
    // Members are built in declaration order: clock_ first, then sides_, then log_, which needs
    // sides_.home, then consoleText_ before the console that writes into it. Reordering them would
    // break this setup.
    CommandLineSessionTest() : sides_(test::SampleSource(), test::SampleTarget()) {}

    // A Table To Table session dbo.Orders → DB2INST1.ORDERS saved to a file.
    std::string SaveOrdersSession(const std::string& name, const std::string& loadType = "Append") {
        // The dynamic_cast calls on references throw std::bad_cast if a session type yields other
        // option classes.
        auto session = sides_.NewSession("TableToTable");
        auto& source = dynamic_cast<TTableSourceOptions&>(session->SourceSet().Source());
        source.SetSchemaName("dbo");
        source.SetItemName("Orders");
        auto& dest = dynamic_cast<TTableDestOptions&>(session->DestSet().Dest());
        dest.SetSchemaName("DB2INST1");
        dest.SetDestTableName("ORDERS");
        dest.SetLoadTypeName(loadType);
        dest.AfterLoad();
        // The four fields are listed in table order, each with "auto detect" as its second value.
        for (const char* field : {"ID", "NAME", "ORDERED", "AMOUNT"}) dest.AddField({field, "auto detect", ""});
        const std::string file = sides_.home.File(name);
        session->SaveToFile(file);
        return file;
    }

    void WriteLogonSections(const std::string& sessionFile) {
        // The session file gains logon sections for both emulators, so a run needs no logon
        // arguments.
        test::WriteEmulatorLogonSections(sessionFile, sides_.home.File("run.log"), sides_.home.File("run.sh"));
    }

    // A run as the application makes it: fresh, closed connections of both
    // sides and the product's session object factory.
    ExitStatus Run(std::vector<std::string> arguments) {
        // logfile is appended last, so the tests built on Run never pass it themselves.
        arguments.push_back("logfile=" + log_);
        return RunOn(console_, arguments);
    }

    // The same on a console of its own, with exactly these arguments.
    ExitStatus RunOn(TConsole& console, const std::vector<std::string>& arguments) {
        // Closing both connections makes each run log on again as a fresh process would, instead
        // of reusing a connection left open by an earlier run in the same test.
        sides_.sourceFactory.GetConnection().Close();
        sides_.destFactory.GetConnection().Close();
        TDBConvertCmdLineProcessor processor(arguments, &sides_.sourceFactory, &sides_.destFactory, &sides_.sessions,
                                             console);
        return processor.Execute();
    }

    // The sample Orders table holds three rows, so a complete load gives 3.
    int TargetRows() { return sides_.target.RowCount("DB2INST1", "ORDERS"); }

    // The fixed clock makes the log time stamps repeatable.
    ScopedClock clock_ = test::FixedClock();
    test::EmulatedSides sides_;
    std::string log_ = sides_.home.File("cmd.log");
    std::ostringstream consoleText_;
    // false marks this console as not a terminal; consoleText_ collects everything it prints.
    TConsole console_{consoleText_, false};
};

TEST_F(CommandLineSessionTest, SessionRunsWithTheLogonOfItsSections) {
    const std::string session = SaveOrdersSession("orders.uld");
    WriteLogonSections(session);
    EXPECT_EQ(Run({"session=" + session}), ExitStatus::Success) << ReadAll(log_);
    EXPECT_EQ(TargetRows(), 3);
    const std::string log = ReadAll(log_);
    // The log file ends lines with CRLF, while the console output checked later uses a bare LF.
    EXPECT_NE(log.find("] [info]\t" + session + "\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("] Total Convert Records: 3\r\n"), std::string::npos) << log;
}

TEST_F(CommandLineSessionTest, SessionRunsWithTheLogonOfTheCommandLine) {
    const std::string session = SaveOrdersSession("orders.uld");
    EXPECT_EQ(Run({"session=" + session, "mssql_server=s", "mssql_database=SourceDb", "mssql_username=u",
                   "mssql_password=p", "mssql_auth=SQL Server Authentication", "db2_server=TARGETDB",
                   "db2_port=50000", "db2_username=u", "db2_password=p"}),
              ExitStatus::Success)
        << ReadAll(log_);
    EXPECT_EQ(TargetRows(), 3);
}

TEST_F(CommandLineSessionTest, WorkspaceRunsEveryLineAndABlankLineIsAMissingFile) {
    const std::string first = SaveOrdersSession("first.uld");
    const std::string second = SaveOrdersSession("second.uld");
    WriteLogonSections(first);
    // The empty middle line becomes a session with an empty path, which is why the expected error
    // below shows two spaces where the name would be.
    WriteAll(sides_.home.File("nightly.txt"), first + "\r\n\r\n" + second + "\r\n");
    EXPECT_EQ(Run({"workspace=" + sides_.home.File("nightly.txt"), "session=" + first}), ExitStatus::Failed)
        << "the blank line fails the run";
    const std::string log = ReadAll(log_);
    EXPECT_NE(log.find("] [error]\tsession file:  not exists.\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("] [info]\t" + second + "\r\n"), std::string::npos) << "the line after the blank one ran";
    std::size_t totals = 0;
    // Searching from at + 1 counts each occurrence exactly once. Two totals prove that both
    // non-blank lines ran.
    for (std::size_t at = log.find("] Total Convert Records: "); at != std::string::npos;
         at = log.find("] Total Convert Records: ", at + 1)) {
        ++totals;
    }
    EXPECT_EQ(totals, 2u);
}

TEST_F(CommandLineSessionTest, ATerminalShowsEachItemsProgressAndASummaryAndNoLogLines) {
    const std::string session = SaveOrdersSession("orders.uld");
    WriteLogonSections(session);
    std::ostringstream text;
    // true marks this console as a terminal, which switches the output from log lines to a
    // progress line and a summary.
    TConsole terminal(text, true);
    EXPECT_EQ(RunOn(terminal, {"session=" + session, "logfile=" + log_}), ExitStatus::Success) << ReadAll(log_);
    const std::string shown = text.str();
    // The progress line begins with a carriage return and an erase-line escape, so each update
    // overwrites the previous one.
    EXPECT_NE(shown.find("\r\x1b[KOrders  3 / 3 rows  100 %  elapsed 00:00:00\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Item    Status        Read  Committed  Rejected    Lost  Time\n"
                         "Orders  Success          3          3         0       0  00:00:00\n"
                         "Log: " + log_ + "\n"),
              std::string::npos)
        << shown;
    EXPECT_EQ(shown.find("Total Convert Records"), std::string::npos) << "log lines stay in the log file";
    EXPECT_NE(ReadAll(log_).find("] Total Convert Records: 3\r\n"), std::string::npos);
    // The fixture's own console was not used for this run, so it stays empty.
    EXPECT_EQ(consoleText_.str(), "");
}

TEST_F(CommandLineSessionTest, WithoutATerminalOrALogFileOnlyTheLogLinesGoToStandardError) {
    const std::string session = SaveOrdersSession("orders.uld");
    WriteLogonSections(session);
    // RunOn is called directly so that no logfile argument is added; the log lines then go to the
    // console, with LF endings and no escapes or summary.
    EXPECT_EQ(RunOn(console_, {"session=" + session}), ExitStatus::Success) << consoleText_.str();
    const std::string shown = consoleText_.str();
    EXPECT_NE(shown.find("] [info]\t" + session + "\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find("] Total Convert Records: 3\n"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("\x1b"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("Item "), std::string::npos) << "no summary" << shown;
    EXPECT_EQ(shown.find("\r"), std::string::npos) << shown;
}

TEST_F(CommandLineSessionTest, OnlyTheFirstSqlOptionRuns) {
    const std::string session = SaveOrdersSession("orders.uld");
    WriteLogonSections(session);
    WriteAll(sides_.home.File("a.sql"), "select 1 from [dbo].[Orders]\n");
    WriteAll(sides_.home.File("b.sql"), "delete from \"DB2INST1\".\"ORDERS\"\n");
    // Clearing both statement logs first means only this run's statements are inspected.
    sides_.source.ClearLog();
    sides_.target.ClearLog();
    // The session is empty, so only the SQL options and the command-line logon decide what runs.
    EXPECT_EQ(Run({"session=", "source_sql=" + sides_.home.File("a.sql"), "dest_sql=" + sides_.home.File("b.sql"),
                   "mssql_server=s", "mssql_database=SourceDb", "mssql_username=u", "mssql_password=p",
                   "db2_server=TARGETDB", "db2_port=50000", "db2_username=u", "db2_password=p"}),
              ExitStatus::Success)
        << ReadAll(log_);
    bool ranA = false, ranB = false;
    // find(...) == 0 tests whether the statement begins with the text.
    for (const std::string& statement : sides_.source.Statements()) ranA |= statement.find("select 1") == 0;
    for (const std::string& statement : sides_.target.Statements()) ranB |= statement.find("delete from") == 0;
    EXPECT_TRUE(ranA);
    EXPECT_FALSE(ranB);
}

}  // namespace
}  // namespace tabvane
