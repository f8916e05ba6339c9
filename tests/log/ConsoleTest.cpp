#include "log/Console.h"
#include "log/ConsoleLogAppender.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace tabvane
