/*
 * Tests the appender that writes each log line to a file with a timestamp and CRLF, under a fixed
 * clock so the stamps can be compared exactly.
 */
#include "log/FileLogAppender.h"
#include "platform/Clock.h"
#include "platform/Error.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <thread>

namespace tabvane {
namespace {

using test::ReadAll;
using test::TempFolder;

// Builds a local time plus 45 ms for ScopedClock. tm_mon counts from zero, so 4 appears as 05 in
// the stamp, and tm_isdst -1 lets mktime decide daylight saving.
SystemTime FixedTime() {
    std::tm local{};
    local.tm_year = 2024 - 1900;
    local.tm_mon = 4;
    local.tm_mday = 1;
    local.tm_hour = 9;
    local.tm_min = 30;
    local.tm_sec = 12;
    local.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&local)) + std::chrono::milliseconds(45);
}

// The stamp is "[date time:milliseconds] " with three digits after a colon, and the debug line
// falls below the Info threshold.
TEST(FileLogAppender, WritesOneStampedCrLfLinePerMessage) {
    TempFolder folder;
    ScopedClock clock(FixedTime);
    TLogger logger;
    TFileLogAppender appender(folder.File("cmd.log"), LogLevel::Info);
    logger.AddAppender(appender);
    logger.Debug("not written");
    logger.Info("Started");
    logger.Error("Can not logon Source DB, no cmd params, no ini values.");
    EXPECT_EQ(ReadAll(folder.File("cmd.log")),
              "[2024-05-01 09:30:12:045] [info]\tStarted\r\n"
              "[2024-05-01 09:30:12:045] [error]\tCan not logon Source DB, no cmd params, no ini values.\r\n");
}

TEST(FileLogAppender, EmptyFileNameDropsLines) {
    TFileLogAppender appender("");
    EXPECT_NO_THROW(appender.Append("[info]\tlost"));
}

// Missing folders are not created; the write raises IoError.
TEST(FileLogAppender, UnwritableFileRaisesIoError) {
    TempFolder folder;
    TFileLogAppender appender(folder.File("missing/folder/cmd.log"));
    EXPECT_THROW(appender.Append("[info]\tx"), IoError);
}

// Two threads each write 200 lines of 3000 characters; every line must hold exactly one whole
// message, and there must be 400 lines.
TEST(FileLogAppender, LinesOfTwoThreadsDoNotInterleave) {
    TempFolder folder;
    TFileLogAppender appender(folder.File("t.log"));
    const std::string a(3000, 'a'), b(3000, 'b');
    std::thread first([&] { for (int i = 0; i < 200; ++i) appender.Append(a); });
    std::thread second([&] { for (int i = 0; i < 200; ++i) appender.Append(b); });
    first.join();
    second.join();
    const std::string content = ReadAll(folder.File("t.log"));
    std::size_t lines = 0;
    for (std::size_t start = 0; start < content.size();) {
        const std::size_t end = content.find("\r\n", start);
        ASSERT_NE(end, std::string::npos);
        // The stamp "[yyyy-mm-dd hh:mm:ss:mmm] " is 26 characters long, so the message starts 26
        // characters into each line.
        const std::string message = content.substr(start + 26, end - start - 26);
        EXPECT_TRUE(message == a || message == b);
        start = end + 2;
        ++lines;
    }
    EXPECT_EQ(lines, 400u);
}

}  // namespace
}  // namespace tabvane
