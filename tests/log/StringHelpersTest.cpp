/*
 * Tests the small text helpers used for splitting, cutting, padding, hex output and removing
 * quotes.
 */
#include "log/StringHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tabvane {
namespace {

using Parts = std::vector<std::string>;

// A trailing separator gives a final empty part and empty input gives one empty part. Blanks
// around the text are dropped, a separator of several characters must match whole, and an
// incomplete one stays in the text.
TEST(StringHelpers, SplitText) {
    EXPECT_EQ(SplitText("a;b;", ";"), (Parts{"a", "b", ""}));
    EXPECT_EQ(SplitText("", ";"), (Parts{""}));
    EXPECT_EQ(SplitText("  a|b  ", "|"), (Parts{"a", "b"}));
    EXPECT_EQ(SplitText("a{<br>}b", "{<br>}"), (Parts{"a", "b"}));
    EXPECT_EQ(SplitText("a{<br>}{<br>b", "{<br>}"), (Parts{"a", "{<br>b"}));
    // A damaged session value of a million separators: a million and one
    // empty entries.
    const Parts parts = SplitText(std::string(1 << 20, '|'), "|");
    EXPECT_EQ(parts.size(), (1u << 20) + 1);
    EXPECT_TRUE(std::all_of(parts.begin(), parts.end(), [](const std::string& part) { return part.empty(); }));
}

// Both cut at the first separator; when it is missing, both return empty text.
TEST(StringHelpers, TextBeforeAfterBetween) {
    EXPECT_EQ(TextBefore("name=value=x", "="), "name");
    EXPECT_EQ(TextAfter("name=value=x", "="), "value=x");
    EXPECT_EQ(TextBefore("novalue", "="), "");
    EXPECT_EQ(TextAfter("novalue", "="), "");
    EXPECT_EQ(TextBetween("f(a,b)", "(", ")"), "a,b");
}

// FlattenLines turns each CR and each LF into one space, so CRLF becomes two. PadLeft never
// shortens, DropRight stops at empty, and BytesToHex writes two uppercase digits per byte.
TEST(StringHelpers, SmallTransformations) {
    EXPECT_EQ(StripTrailingChar("a\\", '\\'), "a");
    EXPECT_EQ(StripTrailingChar("a", '\\'), "a");
    EXPECT_EQ(FlattenLines("a\r\nb\nc"), "a  b c");
    EXPECT_EQ(PadLeft("7", 3, '0'), "007");
    EXPECT_EQ(PadLeft("1234", 3, '0'), "1234");
    EXPECT_EQ(RightChars("abcdef", 2), "ef");
    EXPECT_EQ(DropRight("abcdef", 2), "abcd");
    EXPECT_EQ(DropRight("ab", 5), "");
    EXPECT_EQ(BytesToHex(std::string("\x00\x1F\xAB", 3)), "001FAB");
}

// Outer quotes are removed and doubled inner quotes become one. A quote at only one end is still
// dropped, and two quotes alone give empty text.
TEST(StringHelpers, Dequote) {
    EXPECT_EQ(Dequote("\"Order Details\"", '"'), "Order Details");
    EXPECT_EQ(Dequote("\"say \"\"hi\"\"\"", '"'), "say \"hi\"");
    EXPECT_EQ(Dequote("\"open", '"'), "open");
    EXPECT_EQ(Dequote("close\"", '"'), "close");
    EXPECT_EQ(Dequote("\"\"", '"'), "");
    EXPECT_EQ(Dequote("plain", '"'), "plain");
}

}  // namespace
}  // namespace tabvane
