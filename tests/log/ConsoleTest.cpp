#include "log/Console.h"
#include "log/ConsoleLogAppender.h"
#include "log/RunLog.h"
#include "platform/Clock.h"
#include "platform/Error.h"
#include "platform/Files.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sstream>

namespace tabvane {
namespace {

// What a console writes for a sequence of lines and status lines, on a
// terminal and elsewhere.
TEST(Console, StatusLinesOnlyOnATerminalAndLinesGoAboveThem) {
    struct Case {
        bool terminal;
        const char* expected;
    };
    const Case cases[] = {
        {true,
         "first\n"
         "\r\x1b[K" "copying 10"
         "\r\x1b[K" "copying 20"
         "\r\x1b[K" "a line\n" "copying 20"
         "\r\x1b[K" "copying 30"
         "\n"
         "last\n"},
        {false, "first\na line\nlast\n"},
    };
    for (const Case& c : cases) {
        std::ostringstream stream;
        TConsole console(stream, c.terminal);
        console.WriteLine("first");
        console.ShowStatus("copying 10");
        console.ShowStatus("copying 20");
        console.WriteLine("a line");
        console.ShowStatus("copying 30");
        console.KeepStatus();
        console.KeepStatus();
        console.WriteLine("last");
        EXPECT_EQ(stream.str(), c.expected) << (c.terminal ? "terminal" : "no terminal");
    }
}

TEST(ConsoleLogAppender, WritesTheLinesAFileLogHolds) {
    const auto time = std::chrono::system_clock::from_time_t(1700000000);
    ScopedClock clock([time] { return time; });
    std::ostringstream stream;
    TConsole console(stream, false);
    TConsoleLogAppender appender(console, LogLevel::Info);
    TLogger logger;
    logger.AddAppender(appender);
    logger.Debug("not shown");
    logger.Info("session.uld");
    logger.Error("Can not logon Source DB, no cmd params, no ini values.");
    logger.RemoveAppender(appender);
    const std::string stamp = "[" + LogTimestamp(time) + "] ";
    EXPECT_EQ(stream.str(), stamp + "[info]\tsession.uld\n" + stamp +
                                "[error]\tCan not logon Source DB, no cmd params, no ini values.\n");
}

TEST(RunLog, WithoutAFileWritesTheLinesAFileLogHoldsToTheConsole) {
    const auto time = std::chrono::system_clock::from_time_t(1700000000);
    ScopedClock clock([time] { return time; });
    std::ostringstream stream;
    TConsole console(stream, false);
    TRunLog appender("", console, LogLevel::Info);
    TLogger logger;
    logger.AddAppender(appender);
    logger.Debug("not shown");
    logger.Info("session.uld");
    logger.Error("Can not logon Source DB, no cmd params, no ini values.");
    logger.RemoveAppender(appender);
    const std::string stamp = "[" + LogTimestamp(time) + "] ";
    EXPECT_EQ(stream.str(), stamp + "[info]\tsession.uld\n" + stamp +
                                "[error]\tCan not logon Source DB, no cmd params, no ini values.\n");
}

// A log file that cannot take lines (here its folder is missing) never
// fails the run: the first loss is told on the console, and once the file
// takes lines again a line says how many were lost.
TEST(RunLog, LinesTheFileCannotTakeAreCountedToldOnceAndNamedWhenItTakesLinesAgain) {
    const auto time = std::chrono::system_clock::from_time_t(1700000000);
    ScopedClock clock([time] { return time; });
    test::TempFolder folder;
    const std::string path = folder.File("later/run.log");
    std::ostringstream stream;
    TConsole console(stream, false);
    TRunLog log(path, console);
    log.WriteLine("one");
    log.WriteLine("two");
    EXPECT_EQ(log.LinesLost(), 2);
    const std::string problem = "I/O error: cannot open log file \"" + path + "\": " + SystemErrorText(ENOENT);
    EXPECT_EQ(log.Problem(), problem);
    EXPECT_EQ(stream.str(), "tabvane: " + problem +
                                "\ntabvane: the run goes on without these lines of its log; its summary follows here "
                                "at the end.\n");
    ForceFolders(folder.File("later"));
    log.WriteLine("three");
    const std::string stamp = "[" + LogTimestamp(time) + "] ";
    EXPECT_EQ(test::ReadAll(path), stamp + "[warn]\t2 lines of this log could not be written (" + problem + ").\r\n" +
                                       stamp + "three\r\n");
    EXPECT_EQ(log.LinesLost(), 2);
}

}  // namespace
}  // namespace tabvane
