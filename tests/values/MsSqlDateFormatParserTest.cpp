/*
 * Checks how TMsSqlDateFormatParser turns format names into their SQL Server spelling and date
 * value texts into year-month-day text. The first tests pin single spellings, the list from
 * RewriteFormats and a table of value and format pairs. The last test builds random instants,
 * writes each one in every rewritten format through the helpers in SampleDateFormatter, and
 * expects the parser to recover the instant. Every rewritten name must also be known to the date
 * format catalog.
 */
#include "dialects/mssql/MsSqlDateFormatParser.h"

#include "SampleDateFormatter.h"
#include "platform/SystemLocale.h"
#include "values/DateFormatCatalog.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace tabvane {
namespace {

TEST(MsSqlDateFormatParser, SpellsFormatNamesTheSqlServerWay) {
    TMsSqlDateFormatParser parser;
    // Per the expected text, "hh24" is spelled "hh" and the "fff" fraction is spelled "nnn", while
    // the other pieces stay as they are.
    EXPECT_EQ(parser.ConvertFormatName("yyyy-mm-dd hh24:mi:ss.fff"), "yyyy-mm-dd hh:mi:ss.nnn");
    EXPECT_EQ(parser.GetDefaultFormat(), "yyyy-mm-dd hh:mi:ss");
    EXPECT_EQ(parser.GetFormatNames()[1], "dd/mon/yyyy:hh:mi:ss TZR");
    // The spelling leads back to the format.
    EXPECT_EQ(parser.ConvertDateValue("2024-03-05T10:11:12.345", "yyyy-mm-ddThh:mi:ss.nnn"), "2024-03-05T10:11:12.345");

    // Bound by reference, so the later index reads go straight into the parser's own list.
    const auto& rewritten = parser.RewriteFormats();
    ASSERT_EQ(rewritten.size(), 42u);  // the list names 42, though it is announced as 44
    EXPECT_EQ(rewritten.front(), "dd/mm/yyyy");
    EXPECT_EQ(rewritten[20], "yyyymmddhh24miss");
    EXPECT_EQ(rewritten.back(), "yyyy-mm-dd hh24:mi:ss UTC");
    // Every rewritten name has to resolve in the catalog, or FindDateFormat returns null and the
    // name is printed with the failure.
    for (const std::string& name : rewritten) EXPECT_NE(FindDateFormat(name), nullptr) << name;
}

TEST(MsSqlDateFormatParser, PutsRewrittenFormsIntoYearMonthDayOrder) {
    TMsSqlDateFormatParser parser;
    // Each case is a value, the format it is read under, and the expected text. The rows show a
    // 12-hour clock going to 24 hours ("PM 02" becomes 14, "12:11 AM" becomes 00:11), a month with
    // no day getting day 01, a ":nnn" fraction becoming ".nnn", and zone offsets being dropped
    // without shifting the time.
    const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
        {"25/03/2024", "dd/mm/yyyy", "2024-03-25"},
        {"5/3/2024", "dd/mm/yyyy", "2024-03-05"},
        {"24.03.05", "yy.mm.dd", "2024-03-05"},
        {"05 Mar 24", "dd mon yy", "2024-03-05"},
        {"202403", "yyyymm", "2024-03-01"},
        {"2024-03", "yyyy-mm", "2024-03-01"},
        {"2024/03/05 PM 02:11:12", "yyyy/mm/dd AM hh:mi:ss", "2024-03-05 14:11:12"},
        {"03/05/24 12:11 AM", "mm/dd/yy hh:mi AM", "2024-03-05 00:11"},
        {"05 Mar 2024 10:11:12:345", "dd mon yyyy hh:mi:ss:nnn", "2024-03-05 10:11:12.345"},
        {"2024-03-05-10.11.12.123456", "yyyy-mm-dd-hh.mi.ss.nnnnnn", "2024-03-05 10:11:12.123456"},
        {"Tue Mar 05 2024 10:11:12 GMT+0100", "dy mon dd yyyy hh:mi:ss GMTTZR", "2024-03-05 10:11:12"},
        {"Tue, 05 Mar 2024", "dy, dd mon yyyy", "2024-03-05"},
        {"2024:03:05 10:11:12-05:30", "yyyy:mm:dd hh:mi:ssTZR", "2024-03-05 10:11:12"},
        // A value that does not fit its form, or is no date, passes on.
        {"2024-03-25", "dd/mm/yyyy", "2024-03-25"},
        {"31/02/2024", "dd/mm/yyyy", "31/02/2024"},
        {"", "dd/mm/yyyy", ""},
    };
    // Structured bindings unpack each tuple, and the value and format are streamed so a failing
    // row names itself.
    for (const auto& [value, format, expected] : cases) {
        EXPECT_EQ(parser.ConvertDateValue(value, format), expected) << value << " as " << format;
    }
}

TEST(MsSqlDateFormatParser, CleansTheFormsItDoesNotRewrite) {
    TMsSqlDateFormatParser parser;
    // "mon dd, yyyy" is not rewritten: only the month name becomes its unpadded number, and the
    // comma and day stay in place.
    EXPECT_EQ(parser.ConvertDateValue("Mar 05, 2024", "mon dd, yyyy"), "3 05, 2024");
    // The ISODate wrapper and its "+01:00" offset are stripped, which leaves the inner text with
    // its millisecond fraction.
    EXPECT_EQ(parser.ConvertDateValue("ISODate(\"2024-03-05T10:11:12.345+01:00\")", "ISODate"),
              "2024-03-05T10:11:12.345");
    // The seven-digit fraction survives whole, and only the trailing blank and offset go.
    EXPECT_EQ(parser.ConvertDateValue("2024-03-05 10:11:12.1234567 +01:00", "yyyy-mm-dd hh:mi:ss.nnnnnnn TZR"),
              "2024-03-05 10:11:12.1234567");
}

// Every rewritten form of every instant becomes the year-month-day text of
// that instant, with as much time as the form carries.
TEST(MsSqlDateFormatParser, EveryRewrittenFormGivesTheInstantInYearMonthDayOrder) {
    // A fixed seed keeps the random instants and paddings the same on every run, so a failure can
    // be repeated.
    std::mt19937 random(44);
    const SystemLocale english = EnglishSystemLocale();
    TMsSqlDateFormatParser parser;
    std::vector<std::string> rewritten = parser.RewriteFormats();
    for (const std::string& name : rewritten) {
        // The pieces of the name decide how much time the expected text carries. If a name holds
        // several Fraction pieces, the digits of the last one count.
        bool hasHour = false, hasSecond = false;
        int fraction = 0;
        for (const FormatPiece& piece : SplitFormatName(name)) {
            hasHour = hasHour || piece.part == DatePart::Hour;
            hasSecond = hasSecond || piece.part == DatePart::Second;
            if (piece.part == DatePart::Fraction) fraction = piece.digits;
        }
        for (int round = 0; round < 40; ++round) {
            // ExpressibleInstant drops what the format cannot carry, such as the time of a
            // date-only form or the fraction digits beyond the format's width, so the expected
            // text matches what the value can say.
            const DateTimeValue t = test::ExpressibleInstant(test::RandomInstant(random), name);
            char expected[64];
            // snprintf returns the count of characters it wrote, and the running length places
            // each later piece just after the previous one.
            int length = std::snprintf(expected, sizeof expected, "%04d-%02d-%02d", t.year, t.month, t.day);
            if (hasHour)
                length += std::snprintf(expected + length, sizeof expected - length, " %02d:%02d", t.hour, t.minute);
            if (hasSecond) length += std::snprintf(expected + length, sizeof expected - length, ":%02d", t.second);
            if (fraction > 0) {
                // The nanoseconds are written with all nine digits, then cut after "." plus
                // fraction digits. For example, with fraction 3 and 345000000, ".345000000"
                // becomes ".345".
                std::snprintf(expected + length, sizeof expected - length, ".%09d", t.nanosecond);
                expected[length + 1 + fraction] = '\0';
            }
            // Padding, zone offsets and the choices made for each piece come from the same
            // generator, so each round tests a different spelling of the value.
            const std::string value = test::FormatDateAs(t, name, english, random);
            // The value is read under the SQL Server spelling of the name rather than the name
            // itself. ASSERT_EQ ends the test at the first mismatch.
            ASSERT_EQ(parser.ConvertDateValue(value, parser.ConvertFormatName(name)), expected)
                << name << ": " << value;
        }
    }
}

}  // namespace
}  // namespace tabvane
