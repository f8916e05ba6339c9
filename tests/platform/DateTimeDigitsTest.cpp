/*
 * Checks the padded-number writers that build date, time, fraction and log-stamp text, using
 * printf as the reference. AppendPadded is compared with "%0*d" over a grid of widths and values.
 * The date, time and fraction appenders are checked against fixed strings. LogTimestamp is checked
 * against the fields of ToLocalDateTime.
 */
#include "platform/Clock.h"
#include "platform/DateTimeDigits.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

namespace tabvane {
namespace {

// Passes width through the "*" of the format. 32 bytes hold the longest result here: INT_MIN is 11
// characters and widths stay at most 9.
std::string Printf(const char* format, int width, int number) {
    char text[32];
    std::snprintf(text, sizeof text, format, width, number);
    return text;
}

// Every field of every date is written as printf's "%0Nd" writes it, inside
// and outside the usual ranges (a damaged or far-off value).
TEST(DateTimeDigits, NumbersAreWrittenAsPrintfPadsThem) {
    // Values include negatives, where printf counts the sign inside the width (-5 at width 3 is
    // "-05"). They also include INT_MIN, whose magnitude has no int, and numbers wider than every
    // width, which must come out uncut.
    const std::vector<int> numbers = {0,     1,      5,      9,       10,      59,        99,      100,
                                      999,   1000,   2024,   9999,    10000,   12345,     -1,      -5,
                                      -99,   -1000,  -12345, 5000000, 999999999, 1000000000, INT_MAX, INT_MIN};
    for (int width = 1; width <= 9; ++width) {
        for (int number : numbers) {
            // Starting from "x" proves AppendPadded appends to the string and keeps what was
            // already there.
            std::string text = "x";
            AppendPadded(text, number, width);
            EXPECT_EQ(text, "x" + Printf("%0*d", width, number)) << number << " in " << width;
        }
    }
}

TEST(DateTimeDigits, DatesTimesAndFractions) {
    struct Case {
        int a, b, c;
        const char* date;
        const char* time;
        const char* compactDate;
        const char* compactTime;
    };
    // Each case reuses one triple for all four writers. Date pads to widths 4-2-2 and time to
    // 2-2-2, so 2024 as an hour stays "2024". -5 becomes "-005" in a date but "-5" in a time, and
    // 123 and -7 pass through unclipped.
    const std::vector<Case> cases = {
        {2024, 3, 5, "2024-03-05", "2024:03:05", "20240305", "20240305"},
        {1, 1, 1, "0001-01-01", "01:01:01", "00010101", "010101"},
        {9999, 12, 31, "9999-12-31", "9999:12:31", "99991231", "99991231"},
        {12345, 1, 2, "12345-01-02", "12345:01:02", "123450102", "123450102"},
        {-5, 1, 2, "-005-01-02", "-5:01:02", "-0050102", "-50102"},
        {2024, 123, -7, "2024-123--7", "2024:123:-7", "2024123-7", "2024123-7"},
        {0, 0, 0, "0000-00-00", "00:00:00", "00000000", "000000"},
    };
    for (const Case& c : cases) {
        std::string date, time, compactDate, compactTime;
        AppendDate(date, c.a, c.b, c.c);
        AppendTime(time, c.a, c.b, c.c);
        AppendCompactDate(compactDate, c.a, c.b, c.c);
        AppendCompactTime(compactTime, c.a, c.b, c.c);
        EXPECT_EQ(date, c.date);
        EXPECT_EQ(time, c.time);
        EXPECT_EQ(compactDate, c.compactDate);
        EXPECT_EQ(compactTime, c.compactTime);
    }

    struct Fraction {
        int nanosecond, digits;
        const char* text;
    };
    // The text matches the nanosecond padded to nine places as printf would pad it, then cut to
    // the first digits. {5'000'000, 3} gives "005000000", which cuts to "005". A request for 12
    // digits yields only 9. 1'000'000'000 gives its first nine digits, "100000000".
    const std::vector<Fraction> fractions = {
        {5'000'000, 3, "005"},         {0, 6, "000000"},         {123'456'789, 9, "123456789"},
        {123'456'789, 1, "1"},         {123'456'789, 0, ""},     {1, 9, "000000001"},
        {999'999'999, 12, "999999999"}, {1'000'000'000, 9, "100000000"}, {-5, 9, "-00000005"},
    };
    for (const Fraction& f : fractions) {
        std::string text;
        AppendFractionDigits(text, f.nanosecond, f.digits);
        EXPECT_EQ(text, f.text) << f.nanosecond << " with " << f.digits;
    }
}

TEST(DateTimeDigits, LogTimeStampsKeepTheirForm) {
    // The values run from the epoch and sub-second offsets up to large stamps. The expected text
    // is built from ToLocalDateTime, so the test holds in any time zone. Milliseconds follow a
    // colon, not a dot.
    for (const long long milliseconds : {0LL, 5LL, 45LL, 999LL, 1'700'000'000'123LL, 7'258'118'399'999LL}) {
        const SystemTime t{std::chrono::duration_cast<SystemTime::duration>(std::chrono::milliseconds(milliseconds))};
        const LocalDateTime local = ToLocalDateTime(t);
        char expected[64];
        std::snprintf(expected, sizeof expected, "%04d-%02d-%02d %02d:%02d:%02d:%03d", local.year, local.month,
                      local.day, local.hour, local.minute, local.second, local.millisecond);
        EXPECT_EQ(LogTimestamp(t), expected);
    }
}

}  // namespace
}  // namespace tabvane
