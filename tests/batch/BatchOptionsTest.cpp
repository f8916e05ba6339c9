/*
 * Checks how the batch options turn a saved session into a runnable shell script. The tests cover
 * validation of the three file names, the written script's quoting and permissions, and the logon
 * sections added to the session. They also cover the helpers that propose names, find the
 * command-line program, quote for the shell and mask passwords. TLogonBatchFileCreator is checked
 * to refuse a session that has not been saved.
 */
#include "batch/BatchOptions.h"
#include "batch/LogonBatchOptions.h"
#include "dialects/db2/DB2DBLogonOption.h"
#include "dialects/mssql/MsSqlDBLogonOption.h"
#include "platform/Files.h"
#include "platform/IniDocument.h"
#include "platform/Process.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace tabvane {
namespace {

using test::TempFolder;

TEST(BatchOptions, ValidateNamesTheFirstMissingFileAndRefusesOverlaps) {
    TBatchOptions options;
    // Validate checks the session, log and batch file in that order, stops at the first empty one
    // and leaves its message in LastError.
    EXPECT_FALSE(options.Validate());
    EXPECT_EQ(options.LastError, "Please enter sessoin file name.");
    options.SessionFile = "/s/a.uld";
    EXPECT_FALSE(options.Validate());
    EXPECT_EQ(options.LastError, "Please enter log file name.");
    options.LogFile = "/s/a.log";
    EXPECT_FALSE(options.Validate());
    EXPECT_EQ(options.LastError, "Please enter batch file name.");
    // The ./ is resolved before comparing, so this names the session file itself and is refused.
    options.BatchFile = "/s/./a.uld";
    EXPECT_FALSE(options.Validate()) << "the script would overwrite the session";
    options.BatchFile = "/s/a.sh";
    EXPECT_TRUE(options.Validate());
}

TEST(BatchOptions, ScriptPassesEveryArgumentUntouchedByTheShell) {
    TempFolder folder;
    const std::string printer = folder.File("print args");
    // A helper script that prints each argument it receives in brackets, one per line, so any
    // splitting or expansion by the shell would show.
    test::WriteAll(printer, "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done\n");
    ::chmod(printer.c_str(), 0755);
    TBatchOptions options;
    options.Program = printer;
    // Quote, dollar sign, backticks, double quotes and, below, a semicolon would all be expanded
    // or split if passed unquoted.
    options.SessionFile = folder.File("it's $HOME `id` \"s\".uld");
    options.LogFile = folder.File("run; rm -rf x.log");
    options.BatchFile = folder.File("run.sh");
    ASSERT_TRUE(options.Validate());
    options.WriteBatchFile();
    struct stat info {};
    ASSERT_EQ(::stat(options.BatchFile.c_str(), &info), 0);
    // The script is left readable, writable and runnable by its owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    const ProcessResult run = RunProcess({options.BatchFile});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // Exactly two arguments arrive, each whole: session= and logfile= followed by the path.
    EXPECT_EQ(run.output, "[session=" + options.SessionFile + "]\n[logfile=" + options.LogFile + "]\n");
}

TEST(BatchOptions, LogonSectionsMakeTheSessionFileItsOwnersOnly) {
    TempFolder folder;
    test::WriteAll(folder.File("s.uld"), "[Load]\r\nConvertType=TableToTable\r\n");
    ::chmod(folder.File("s.uld").c_str(), 0644);
    TMsSqlDBLogonOption source;
    source.Server = "127.0.0.1";
    source.Password = "s3cret";
    TDB2DBLogonOption target;
    target.Server = "SAMPLE";
    TLogonBatchOptions options;
    options.Program = "/usr/bin/tabvane";
    options.SourceLogon = &source;
    options.TargetLogon = &target;
    options.SessionFile = folder.File("s.uld");
    options.LogFile = folder.File("s.log");
    options.BatchFile = folder.File("s.sh");
    options.WriteBatchFile();
    struct stat info {};
    ASSERT_EQ(::stat(options.SessionFile.c_str(), &info), 0);
    // After the logon sections are added, the session file is narrowed to mode 0600.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const IniDocument session(options.SessionFile);
    // The Load section stays first; the source logon goes to SourceDB and the target's to
    // TargetDB, where the DB2 Server value is stored under Database.
    EXPECT_EQ(session.SectionNames(), (std::vector<std::string>{"Load", "SourceDB", "TargetDB"}));
    EXPECT_EQ(session.ReadString("SourceDB", "Server"), "127.0.0.1");
    EXPECT_EQ(session.ReadString("TargetDB", "Database"), "SAMPLE");
}

TEST(BatchOptions, AMissingSessionFileIsRefusedAndNothingIsWritten) {
    TempFolder folder;
    TLogonBatchFileCreator creator;
    TLogonBatchOptions options = creator.OptionsFor(folder.File("missing.uld"));
    EXPECT_FALSE(creator.Create(options));
    EXPECT_EQ(options.LastError,
              "The session file \"" + folder.File("missing.uld") + "\" does not exist. Save the session first.");
    // Create must not build a new file out of logon sections when the session is missing.
    EXPECT_FALSE(FileExists(folder.File("missing.uld"))) << "no session made of logon sections alone";
    EXPECT_FALSE(FileExists(options.BatchFile));
}

TEST(BatchOptions, ScriptsWrittenFromTheWindowRunTheCommandLineProgram) {
    const std::pair<const char*, const char*> cases[] = {
        {"/usr/bin/tabvane-window", "/usr/bin/tabvane"},
        {"/opt/tabvane/bin/tabvane", "/opt/tabvane/bin/tabvane"},
        {"/home/me/build/my-tabvane", "/home/me/build/my-tabvane"},
    };
    // The window program's name maps to the command-line program beside it; any other executable
    // is used unchanged.
    for (const auto& [executable, program] : cases) EXPECT_EQ(CommandLineProgramFor(executable), program);
}

TEST(BatchOptions, MaskPassword) {
    struct Case {
        const char* text;
        const char* masked;
    };
    const Case cases[] = {
        {"mssql_server=\"s\" mssql_password=\"secret\" mssql_port=\"1433\"",
         "mssql_server=\"s\" mssql_password=\"******\" mssql_port=\"1433\""},
        {"db2_password=\"pa\"ss\" db2_port=\"50000\"", "db2_password=\"******\"ss\" db2_port=\"50000\""},
        {"password=\"a\" password=\"b\"", "password=\"******\" password=\"b\""},
        {"no secret here", "no secret here"},
        {"password=plain", "password=plain"},
    };
    // The quoted value after password= becomes six asterisks up to the next double quote. Only the
    // first such value is masked, and an unquoted value is left as it is.
    for (const Case& c : cases) EXPECT_EQ(MaskPassword(c.text), c.masked) << c.text;
}

TEST(BatchOptions, ProposedNamesReplaceOnlyTheExtensionAtTheEnd) {
    // The .uld inside the folder name is untouched; only the final extension is replaced.
    EXPECT_EQ(ProposedLogFile("/data/x.uld.backup/s.uld"), "/data/x.uld.backup/s.log");
    EXPECT_EQ(ProposedBatchFile("/data/s.uld"), "/data/s.sh");
    // A name without an extension gets .sh appended.
    EXPECT_EQ(ProposedBatchFile("/data/session"), "/data/session.sh");
    // The text is wrapped in single quotes; each inner quote closes the string, adds an escaped
    // quote and reopens it.
    EXPECT_EQ(ShellQuote("it's"), "'it'\\''s'");
}

}  // namespace
}  // namespace tabvane
