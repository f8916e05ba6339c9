/*
 * Checks the text helpers: ASCII-only case folding and ordering, trimming of blanks and control
 * characters, non-rescanning replacement, and UTF-8/UTF-16LE conversion with validation.
 */
#include "platform/Text.h"

#include <gtest/gtest.h>

namespace tabvane {
namespace {

TEST(Text, CaseFoldingIsAsciiOnly) {
    EXPECT_TRUE(SameText("CmdLine", "cmdline"));
    EXPECT_FALSE(SameText("cmdline", "cmdlines"));
    // "Ä" is a two-byte UTF-8 sequence outside ASCII, so it is left unchanged.
    EXPECT_EQ(LowerCase("ÄB"), "Äb");
    EXPECT_TRUE(ContainsText("Microsoft SQL Server", "sql server"));
    CaseInsensitiveLess less;
    EXPECT_TRUE(less("alpha", "Beta"));
    EXPECT_FALSE(less("Beta", "alpha"));
    // Texts equal but for case are not less in either direction, so the ordering is strict.
    EXPECT_FALSE(less("ABC", "abc"));
}

TEST(Text, TrimRemovesBlanksAndControlCharacters) {
    EXPECT_EQ(Trim(" \t\r\n x y \x01"), "x y");
    EXPECT_EQ(TrimLeft("  x "), "x ");
    EXPECT_EQ(TrimRight("  x "), "  x");
    EXPECT_EQ(TrimmedView(" \t\r\n x y \x01"), "x y");
    EXPECT_EQ(TrimmedView("   "), "");
    const std::string plain = "x";
    // TrimmedView points into its argument, so the argument must outlive the view.
    EXPECT_EQ(TrimmedView(plain).data(), plain.data());  // the same characters, not a copy
}

TEST(Text, ReplaceAllDoesNotSearchReplacedText) {
    // Replacements are not searched again, so "a"→"aa" ends. An empty pattern returns the input
    // unchanged.
    EXPECT_EQ(ReplaceAll("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(ReplaceAll("x\r\ny\r\n", "\r\n", "{<br>}"), "x{<br>}y{<br>}");
    EXPECT_EQ(ReplaceAll("abc", "", "z"), "abc");
}

TEST(Text, Utf8AndUtf16RoundTrip) {
    const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";  // a é € 😀
    EXPECT_EQ(Utf16LeToUtf8(Utf8ToUtf16Le(text)), text);
    EXPECT_EQ(Utf8ToUtf16Le("\xF0\x9F\x98\x80"), std::string("\x3D\xD8\x00\xDE", 4));
    EXPECT_TRUE(IsValidUtf8(text));
    EXPECT_FALSE(IsValidUtf8("\xC3"));
    EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));  // an encoded surrogate
    // A high surrogate followed by a non-surrogate unit becomes U+FFFD, and the following "a" is
    // kept.
    EXPECT_EQ(Utf16LeToUtf8(std::string("\x3D\xD8" "a\0", 4)), "\xEF\xBF\xBD" "a");  // lone surrogate
}

}  // namespace
}  // namespace tabvane
