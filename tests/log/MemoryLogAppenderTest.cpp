/*
 * Tests the in-memory appender, which stamps each line and trims its text to a maximum size only
 * at fixed intervals of appends.
 */
#include "log/MemoryLogAppender.h"

#include <gtest/gtest.h>

namespace tabvane {
namespace {

// A 23-character stamp with '-' at index 4 and ':' at index 19, a tab, the 12-character message
// and CRLF: 23 + 1 + 12 + 2 = 38.
TEST(MemoryLogAppender, LinesCarryTimeStampAndTab) {
    TMemoryLogAppender appender;
    appender.Append("[info]\thello");
    const std::string text = appender.GetText();
    ASSERT_EQ(text.size(), 23u + 1 + 12 + 2);
    EXPECT_EQ(text[4], '-');
    EXPECT_EQ(text[19], ':');
    EXPECT_EQ(text.substr(23), "\t[info]\thello\r\n");
}

// Each line is 23 + 1 + 10 + 2 = 36 bytes, so 1000 lines hold 36000 bytes yet are not trimmed. The
// 1001st append trims to exactly 1024 bytes, starting with "......" and ending with the newest
// line.
TEST(MemoryLogAppender, TrimsToExactlyMaxSizeOnThe1001stAppend) {
    TMemoryLogAppender appender(1024);
    for (int i = 0; i < 1000; ++i) appender.Append("0123456789");
    EXPECT_GT(appender.GetText().size(), 1024u) << "no check before the 1001st append";
    appender.Append("0123456789");
    const std::string text = appender.GetText();
    EXPECT_EQ(text.size(), 1024u);
    EXPECT_EQ(text.substr(0, 6), "......");
    EXPECT_EQ(text.substr(text.size() - 12), "0123456789\r\n");
}

// After a trim, the count starts again: 1000 more appends are not checked, the next one is.
TEST(MemoryLogAppender, ChecksAgainEvery1001Appends) {
    TMemoryLogAppender appender(1024);
    for (int i = 0; i < 1001; ++i) appender.Append("0123456789");
    for (int i = 0; i < 1000; ++i) appender.Append("x");
    EXPECT_GT(appender.GetText().size(), 1024u);
    appender.Append("x");
    EXPECT_EQ(appender.GetText().size(), 1024u);
}

// With a maximum of 0, 2500 lines of 36 bytes give 90000 bytes untrimmed.
TEST(MemoryLogAppender, MaxSizeZeroNeverTrims) {
    TMemoryLogAppender appender(0);
    for (int i = 0; i < 2500; ++i) appender.Append("0123456789");
    EXPECT_EQ(appender.GetText().size(), 2500u * 36);
    appender.Clear();
    EXPECT_EQ(appender.GetText(), "");
}

}  // namespace
}  // namespace tabvane
