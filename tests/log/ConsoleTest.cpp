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
#include <thread>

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

// A block of live lines (items that run at once) is redrawn as a whole:
// back up to its first line, clear below, draw it again; a line written
// meanwhile goes above it.
TEST(Console, AStatusBlockIsRedrawnWholeAndLinesGoAboveIt) {
    std::ostringstream stream;
    TConsole console(stream, true);
    console.ShowStatusLines({"a 10", "b 20"});
    console.ShowStatusLines({"a 11", "b 21", "c 1"});
    console.WriteLine("a ended");
    console.ShowStatusLines({"b 22"});
    console.ShowStatusLines({});
    console.WriteLine("last");
    EXPECT_EQ(stream.str(),
              "a 10\nb 20"
              "\x1b[1A\r\x1b[J" "a 11\nb 21\nc 1"
              "\x1b[2A\r\x1b[J" "a ended\n" "a 11\nb 21\nc 1"
              "\x1b[2A\r\x1b[J" "b 22"
              "\r\x1b[K"
              "last\n");
    std::ostringstream elsewhere;
    TConsole pipe(elsewhere, false);
    pipe.ShowStatusLines({"a 10", "b 20"});
    pipe.WriteLine("last");
    EXPECT_EQ(elsewhere.str(), "last\n");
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

// Lines a thread holds keep the time they were written and go out together
// when it writes them; other threads' lines go out at once.
TEST(RunLog, LinesHeldByAThreadGoOutTogetherWithTheirOwnTimes) {
    auto time = std::chrono::system_clock::from_time_t(1700000000);
    ScopedClock clock([&time] { return time; });
    std::ostringstream stream;
    TConsole console(stream, false);
    TRunLog log("", console);
    log.HoldLinesOfThisThread();
    log.WriteLine("item 1 begins");
    const auto first = time;
    time += std::chrono::seconds(5);
    std::thread other([&log] { log.WriteLine("item 2 ends"); });
    other.join();
    log.WriteLine("item 1 ends");
    EXPECT_EQ(stream.str(), "[" + LogTimestamp(time) + "] item 2 ends\n");
    log.WriteHeldLines();
    log.WriteLine("after");
    EXPECT_EQ(stream.str(), "[" + LogTimestamp(time) + "] item 2 ends\n"
                            "[" + LogTimestamp(first) + "] item 1 begins\n"
                            "[" + LogTimestamp(time) + "] item 1 ends\n"
                            "[" + LogTimestamp(time) + "] after\n");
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
