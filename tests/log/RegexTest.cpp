/*
 * Tests a regular expression wrapper for UTF-8 text: numbered and named groups, all matches,
 * replacement by text or callback, errors raised as Error, and consistent results when one
 * expression is used by several threads.
 */
#include "log/Regex.h"
#include "platform/Error.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <vector>

namespace tabvane {
namespace {

// Groups count from 1 and the named group is number 4; an optional group that did not take part
// reports not matched and reads as empty text.
TEST(Regex, MatchWithGroups) {
    const Regex date("^(\\d{4})-(\\d{2})-(\\d{2})(?: (?<hour>\\d{2}))?$");
    const auto match = date.Match("2024-05-01");
    ASSERT_TRUE(match);
    EXPECT_EQ(match->Group(1), "2024");
    EXPECT_EQ(match->Group(3), "01");
    EXPECT_FALSE(match->Matched(4));
    EXPECT_EQ(match->Group("hour"), "");
    EXPECT_EQ(date.Match("2024-05-01 13")->Group("hour"), "13");
    EXPECT_FALSE(date.IsMatch("2024-05-1"));
}

// \d accepts only ASCII digits, and $ does not match before a final newline.
TEST(Regex, DigitsAreAsciiAndDollarIsTheVeryEnd) {
    EXPECT_FALSE(Regex("^\\d$").IsMatch("\xD9\xA3"));  // ARABIC-INDIC DIGIT THREE
    EXPECT_FALSE(Regex("^\\d+$").IsMatch("12\n"));
    EXPECT_TRUE(Regex("^\\w\\w$").IsMatch("ab"));
}

// "." takes one whole character, so the two-byte é counts once; matching is case sensitive unless
// caseless is set.
TEST(Regex, MatchesUnicodeTextCaseSensitively) {
    EXPECT_TRUE(Regex("^.{3}$").IsMatch("\xC3\xA9t\xC3\xA9"));  // "été": three characters
    EXPECT_FALSE(Regex("abc").IsMatch("ABC"));
    EXPECT_TRUE(Regex("abc", {.caseless = true}).IsMatch("ABC"));
}

// Start is a byte offset: in "select &a, &bb", the second & is at index 11. An empty-matching "x*"
// replaces at each character boundary but never inside the two bytes of é, giving "-a-é-".
TEST(Regex, AllMatchesAndReplaceAll) {
    const Regex macro("&(\\w+)");
    const auto all = macro.MatchAll("select &a, &bb from &a");
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1].Group(1), "bb");
    EXPECT_EQ(all[1].Start(), 11u);
    EXPECT_EQ(macro.ReplaceAll("x=&a y=&b", "?"), "x=? y=?");
    EXPECT_EQ(macro.ReplaceAll("x=&a y=&b", [](const RegexMatch& m) { return "<" + m.Group(1) + ">"; }),
              "x=<a> y=<b>");
    EXPECT_EQ(Regex("x*").ReplaceAll("a\xC3\xA9", "-"), "-a-\xC3\xA9-");
}

// A bad pattern and a subject that is not valid UTF-8 both raise Error; the compile message
// includes the pattern text.
TEST(Regex, ErrorsAreRaisedNotCrashes) {
    EXPECT_THROW(Regex("(unclosed"), Error);
    EXPECT_THROW(Regex("a").Match("\xC3"), Error);
    try {
        Regex("a[");
    } catch (const Error& error) {
        EXPECT_NE(std::string(error.what()).find("a["), std::string::npos);
    }
}

// An expression that matches often changes from the interpreter to machine
// code while it is in use, possibly by several threads at once: every match
// before, during and after the change is the same.
TEST(Regex, ManyMatchesFromSeveralThreadsStayTheSame) {
    const Regex layout("^(?<year>\\d{4})-(\\d{2})-(\\d{2})(?: (\\d{2}):(\\d{2}))?$", {.caseless = true});
    const auto matchMany = [&layout](int thread, std::vector<std::string>& failures) {
        for (int i = 0; i < 500; ++i) {
            // Days run from 10 to 27, so each thread matches different subjects.
            const std::string day = std::to_string(10 + (i + thread) % 18);
            const auto match = layout.Match("2024-05-" + day + " 13:45");
            if (!match || match->Group("year") != "2024" || match->Group(3) != day || match->Group(5) != "45" ||
                layout.IsMatch("2024-05-" + day + "x")) {
                failures.push_back("thread " + std::to_string(thread) + ", match " + std::to_string(i));
            }
        }
    };
    // Each thread records failures in its own vector, so no lock is needed.
    std::vector<std::vector<std::string>> failures(4);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) threads.emplace_back(matchMany, t, std::ref(failures[t]));
    for (std::thread& thread : threads) thread.join();
    for (const auto& failed : failures) EXPECT_TRUE(failed.empty()) << failed.front();
}

}  // namespace
}  // namespace tabvane
