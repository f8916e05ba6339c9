/*
 * Tests TCmdLineProcessor's argument parsing and where its log lines go. FailingProcessor logs one
 * info line and then throws from DoProcess, so each Execute produces a normal line and an escaping
 * error and should return ExitStatus::Failed. Lines go to the logfile= file with CRLF endings, or
 * to the console with LF when no file is named. A terminal console also shows the error lines
 * beside the file, and a log that cannot be opened or written is reported on the console.
 */
#include "app/CmdLineProcessor.h"
#include "log/Logger.h"
#include "platform/Error.h"
#include "platform/Files.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace tabvane {
namespace {

class FailingProcessor : public TCmdLineProcessor {
public:
    using TCmdLineProcessor::TCmdLineProcessor;

protected:
    ExitStatus DoProcess() override {
        Log().Info("working");
        throw Error("workspace exploded");
    }
};

TEST(CmdLineProcessor, NamesIgnoreCaseFirstOccurrenceWinsValuesAreTrimmed) {
    // Holds a repeated name in two cases, an argument without '=', one with an empty name, and a
    // value that contains '='.
    TCmdLineProcessor processor({"SESSION= /a.uld ", "session=/b.uld", "novalue", "=x", "Logfile=/l.log", "a=b=c"});
    // "SESSION" matches "session" whatever the case; the first occurrence wins over "/b.uld", and
    // the value's surrounding spaces are trimmed.
    EXPECT_EQ(processor.ParamValue("session"), "/a.uld");
    EXPECT_EQ(processor.ParamValue("LOGFILE"), "/l.log");
    // Only the first '=' splits the name from the value.
    EXPECT_EQ(processor.ParamValue("a"), "b=c");
    EXPECT_EQ(processor.ParamValue("novalue"), "");
    // An argument without '=' gives an empty value, and so does the empty name, even though "=x"
    // is present.
    EXPECT_EQ(processor.ParamValue(""), "");
}

TEST(CmdLineProcessor, EscapingErrorsGoToTheLogFileAndFailTheRun) {
    test::TempFolder folder;
    const std::string log = folder.File("run.log");
    FailingProcessor processor({"logfile=" + log});
    EXPECT_EQ(processor.Execute(), ExitStatus::Failed);
    const std::string text = test::ReadAll(log);
    // Each line starts with a bracketed prefix, then "] [info]\t" and the text, ending in CRLF in
    // the file.
    EXPECT_NE(text.find("] [info]\tworking\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("] [error]\tworkspace exploded\r\n"), std::string::npos) << text;
}

TEST(CmdLineProcessor, WithoutALogFileTheLogLinesGoToTheConsole) {
    std::ostringstream stream;
    TConsole console(stream, false);
    // With no logfile argument, lines go to the console passed as the second argument.
    FailingProcessor processor({"session=a.uld"}, console);
    EXPECT_EQ(processor.Execute(), ExitStatus::Failed);
    const std::string text = stream.str();
    // The console output starts with the '[' of the first line's prefix.
    EXPECT_EQ(text.rfind("[", 0), 0u) << text;
    // Console lines end in LF alone, unlike the CRLF of the file.
    EXPECT_NE(text.find("] [info]\tworking\n["), std::string::npos) << text;
    EXPECT_NE(text.find("] [error]\tworkspace exploded\n"), std::string::npos) << text;
}

TEST(CmdLineProcessor, OnATerminalTheErrorLinesShowBesideTheLogFile) {
    test::TempFolder folder;
    const std::string log = folder.File("run.log");
    std::ostringstream stream;
    // true marks the console as a terminal.
    TConsole terminal(stream, true);
    FailingProcessor processor({"logfile=" + log}, terminal);
    EXPECT_EQ(processor.Execute(), ExitStatus::Failed);
    const std::string shown = stream.str();
    EXPECT_EQ(shown.rfind("[", 0), 0u) << shown;
    EXPECT_NE(shown.find("] [error]\tworkspace exploded\n"), std::string::npos) << shown;
    // The terminal shows only error lines; the info line reaches the file alone.
    EXPECT_EQ(shown.find("working"), std::string::npos) << "info lines stay in the log file: " << shown;
    EXPECT_NE(test::ReadAll(log).find("] [error]\tworkspace exploded\r\n"), std::string::npos);
}

// A log that cannot be written still leaves the reason on the console
// (standard error): a missing folder, a folder in the file's place, a full
// device, a folder the user may not write to.
TEST(CmdLineProcessor, ALogFileThatCannotBeWrittenIsReportedOnTheConsole) {
    test::TempFolder folder;
    ::mkdir(folder.File("a folder").c_str(), 0755);
    ::mkdir(folder.File("read-only").c_str(), 0555);
    // Each case holds a log path, the step the message must name, and the errno whose system text
    // must follow. "/dev/full" opens but refuses every write with ENOSPC.
    const struct {
        std::string log;
        const char* step;  // "open" or "write"
        int error;
    } cases[] = {
        {folder.File("no such folder/run.log"), "open", ENOENT},
        {folder.File("a folder"), "open", EISDIR},
        {"/dev/full", "write", ENOSPC},
        {folder.File("read-only/run.log"), "open", EACCES},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.log);
        if (c.error == EACCES && ::geteuid() == 0) continue;  // root writes into read-only folders
        std::ostringstream stream;
        TConsole console(stream, false);
        FailingProcessor processor({"logfile=" + c.log}, console);
        EXPECT_EQ(processor.Execute(), ExitStatus::Failed);
        // The expected console line is: tabvane: I/O error: cannot <step> log file "<path>":
        // <system error text>, then a newline.
        EXPECT_NE(stream.str().find("tabvane: I/O error: cannot " + std::string(c.step) + " log file \"" + c.log +
                                    "\": " + SystemErrorText(c.error) + "\n"),
                  std::string::npos)
            << stream.str();
    }
}

TEST(CmdLineProcessor, NoArgumentsDoNothing) {
    // With no arguments Execute returns Success; DoProcess, which would throw, never runs.
    FailingProcessor processor(std::vector<std::string>{});
    EXPECT_EQ(processor.Execute(), ExitStatus::Success);
}

}  // namespace
}  // namespace tabvane
