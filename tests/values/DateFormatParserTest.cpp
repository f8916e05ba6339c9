/*
 * Exercises TDateFormatParser end to end: the names it offers, Excel serial conversion, ParseDate
 * by the tokens of a format name, column detection over sample rows, and rewriting a value into
 * one fixed layout. It also covers FitSecondFraction and TDateLocaleTranslator for regional month
 * and AM/PM names. DateFormatSamples supplies each listed name with a value and an instant, and
 * TestLocales supplies the German and Chinese locales. Failures surface as Error with exact
 * messages, matched through ThrowsMessage.
 */
#include "values/DateFormatParser.h"

#include "DateFormatSamples.h"
#include "TestLocales.h"
#include "platform/Error.h"
#include "platform/SystemLocale.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tabvane {
namespace {

using test::ChineseLocale;
using test::DateFormatSamples;
using test::GermanLocale;
using testing::StrEq;
using testing::ThrowsMessage;

TEST(DateFormatParser, OffersAutoDetectThenTheListedNames) {
    TDateFormatParser parser;
    const auto& names = parser.GetFormatNames();
    // The list is "Auto Detect" followed by every sample name in the same order, while
    // DBFormatNames holds one fewer, 85; the base parser keeps no rewrite formats.
    ASSERT_EQ(names.size(), 86u);
    EXPECT_EQ(names[0], "Auto Detect");
    for (std::size_t i = 0; i < DateFormatSamples().size(); ++i) EXPECT_EQ(names[i + 1], DateFormatSamples()[i].name);
    EXPECT_EQ(parser.GetDefaultFormat(), "yyyy-mm-dd hh24:mi:ss");
    EXPECT_EQ(parser.DBFormatNames().Count(), 85u);
    EXPECT_TRUE(parser.RewriteFormats().empty());
}

TEST(DateFormatParser, ConvertsExcelSerialsAndPassesOtherValuesOn) {
    TDateFormatParser parser;
    // Excel names select serial conversion, "detect per record" converts a serial such as 43831
    // but leaves a date text alone, and a plain format name such as "yyyy-mm-dd" never touches the
    // value.
    const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
        {"45000", "Excel Date", "2023-03-15"},
        {"0.5", "Excel Time", "12:00:00"},
        {"43831.5", "Excel DateTime", "2020-01-01 12:00:00"},
        // Detection and the database spelling upper-case the names.
        {"45000", "EXCEL DATE", "2023-03-15"},
        {"0.25", "excel time", "06:00:00"},
        // A value that is no serial reaches the database as it is.
        {"not a date", "Excel Date", "not a date"},
        {"", "Excel Date", ""},
        {"43831", "detect per record", "2020-01-01"},
        {"2020-01-02", "detect per record", "2020-01-02"},
        {"2020-01-02", "yyyy-mm-dd", "2020-01-02"},
    };
    for (const auto& [value, format, expected] : cases) {
        EXPECT_EQ(parser.ConvertDateValue(value, format), expected) << value << " as " << format;
    }
    // A serial past the date range throws instead of passing through, and the message shows the
    // number in short exponent form.
    EXPECT_THAT([&] { parser.ConvertDateValue("3000000", "Excel Date"); },
                ThrowsMessage<Error>(StrEq("'3e+06' is not a valid date and time")));
}

// Every sample must read back exactly as its listed instant, so a new entry in DateFormatSamples
// needs a sample this parser reads under that name.
TEST(DateFormatParser, ParsesEveryListedFormatFromItsSample) {
    TDateFormatParser parser;
    for (const auto& sample : DateFormatSamples()) {
        EXPECT_EQ(parser.ParseDate(sample.sample, sample.name), sample.instant) << sample.name;
    }
}

TEST(DateFormatParser, ParseDateReadsPartsByTheTokensOfTheName) {
    TDateFormatParser parser;
    struct Case {
        std::string value, format;
        DateTimeValue expected;
    };
    // Worked cases: 12 PM stays hour 12, 12 AM becomes 0 and 02 PM becomes 14, while a PM after an
    // hh24 hour leaves 14 as it is. Fraction digits scale to nanoseconds, so ".34" gives 340000000
    // and ".000001" gives 1000. FF3, a comma before the fraction, upper-case names and a
    // lower-case t and z in the value are all read.
    const std::vector<Case> cases = {
        // A value that does not fit gives the placeholder date.
        {"2024-03-05", "dd/mm/yyyy", {1900, 1, 1, 0, 0, 0, 0}},
        {"2024-03-05", "no tokens at all", {1900, 1, 1, 0, 0, 0, 0}},
        // The zone's hour and minute do not overwrite the time.
        {"05/Mar/2024:10:11:12 -0930", "dd/mon/yyyy:hh24:mi:ss TZR", {2024, 3, 5, 10, 11, 12, 0}},
        {"03/05/2024 02:11:12 PM", "mm/dd/yyyy hh:mi:ss AM", {2024, 3, 5, 14, 11, 12, 0}},
        {"03/05/2024 12:11:12 PM", "mm/dd/yyyy hh:mi:ss AM", {2024, 3, 5, 12, 11, 12, 0}},
        {"03/05/2024 12:11:12 AM", "mm/dd/yyyy hh:mi:ss AM", {2024, 3, 5, 0, 11, 12, 0}},
        {"14:11:12 PM", "hh24:mi:ss AM", {1900, 1, 1, 14, 11, 12, 0}},
        // The calendar year: 19yy stays, a two-digit fraction is no year.
        {"19991231", "yyyymmdd", {1999, 12, 31, 0, 0, 0, 0}},
        {"2024-03-05 10:11:12.34", "yyyy-mm-dd hh24:mi:ss.ff", {2024, 3, 5, 10, 11, 12, 340000000}},
        {"2024-03-05 10:11:12.000001", "yyyy-mm-dd hh24:mi:ss.ffffff", {2024, 3, 5, 10, 11, 12, 1000}},
        // Names outside the list, database spellings, and letter case.
        {"05.03.2024 10:11:12,5", "dd.mm.yyyy hh24:mi:ss,f", {2024, 3, 5, 10, 11, 12, 500000000}},
        {"2024-03-05 10:11:12.345", "YYYY-MM-DD HH24:MI:SS.FF3", {2024, 3, 5, 10, 11, 12, 345000000}},
        {"2024-03-05t10:11:12z", "yyyy-mm-ddThh24:mi:ssZ", {2024, 3, 5, 10, 11, 12, 0}},
        {"isodate(\"2024-03-05T10:11:12.345Z\")", "ISODate", {2024, 3, 5, 10, 11, 12, 345000000}},
    };
    for (const Case& c : cases) EXPECT_EQ(parser.ParseDate(c.value, c.format), c.expected) << c.value;
}

// Each value fits its pattern but not the calendar or the clock, and the message quotes both the
// value and the format as given; 24:00:00 is refused even though an hour of 24 fits the hour
// token's expression.
TEST(DateFormatParser, ParseDateRefusesImpossibleParts) {
    TDateFormatParser parser;
    for (const auto& [value, format] : std::vector<std::pair<std::string, std::string>>{
             {"2024-02-30", "yyyy-mm-dd"},
             {"2023-02-29", "yyyy-mm-dd"},
             {"2024-03-05 24:00:00", "yyyy-mm-dd hh24:mi:ss"},
             {"31-02-24 10:11", "dd-mm-yy hh24:mi"},
             {"05 Foo 2024", "dd mon yyyy"},
         }) {
        EXPECT_THAT([&] { parser.ParseDate(value, format); },
                    ThrowsMessage<Error>(
                        StrEq("'" + value + "' is not a valid date and time for the format '" + format + "'")));
    }
    // 2024 is a leap year, so the same day refused for 2023 parses.
    EXPECT_EQ(parser.ParseDate("2024-02-29", "yyyy-mm-dd"), (DateTimeValue{2024, 2, 29, 0, 0, 0, 0}));
}

TEST(DateFormatParser, ParseDateReadsRegionalNames) {
    {
        // Each parser is built while its scoped locale is in force; under German, both the
        // regional and the English month abbreviation read as March.
        ScopedSystemLocale german(GermanLocale());
        TDateFormatParser parser;
        EXPECT_EQ(parser.ParseDate("05 Mär 2024", "dd mon yyyy"), (DateTimeValue{2024, 3, 5, 0, 0, 0, 0}));
        EXPECT_EQ(parser.ParseDate("05 Mar 2024", "dd mon yyyy"), (DateTimeValue{2024, 3, 5, 0, 0, 0, 0}));
    }
    ScopedSystemLocale chinese(ChineseLocale());
    TDateFormatParser parser;
    // The Chinese afternoon marker before the hour turns 02 into 14.
    EXPECT_EQ(parser.ParseDate("2024/03/05 下午 02:11:12", "yyyy/mm/dd AM hh:mi:ss"),
              (DateTimeValue{2024, 3, 5, 14, 11, 12, 0}));
}

TEST(DateFormatParser, ColumnDetectionTakesTheLastUsableSample) {
    TDateFormatParser parser;
    // Column by column: 0 holds only integers, so it reads as Excel Date; 1 has one date among
    // blanks; 2 holds only blanks and N/A spellings; 3 has "x", then a date, then N/A; 4 lies past
    // every row.
    const DateSampleRows rows = {
        {"1", "2020-01-02", "", "x"}, {"2", "", "N/A", "2020-01-02"}, {"3", "", "", "N/A"}, {"4", "", "n/a", ""}};
    EXPECT_EQ(parser.DetectColumnDateFormat(rows, 1), "yyyy-mm-dd");
    EXPECT_EQ(parser.DetectColumnDateFormat(rows, 2), "yyyy-mm-dd hh24:mi:ss");  // nothing usable
    EXPECT_EQ(parser.DetectColumnDateFormat(rows, 3), "yyyy-mm-dd");             // "N/A" is skipped
    EXPECT_EQ(parser.DetectColumnDateFormat(rows, 0), "Excel Date");
    // Only the last non-empty sample counts, so the unreadable "soon" gives the default even
    // though an earlier row holds a date.
    EXPECT_EQ(parser.DetectColumnDateFormat({{"2020-01-02"}, {"soon"}}, 0), "yyyy-mm-dd hh24:mi:ss");
    EXPECT_EQ(parser.DetectColumnDateFormat(rows, 4), "yyyy-mm-dd hh24:mi:ss");
    // A negative column gives the default, as an out-of-range column or no rows at all do.
    EXPECT_EQ(parser.DetectColumnDateFormat(rows, -1), "yyyy-mm-dd hh24:mi:ss");
    EXPECT_EQ(parser.DetectColumnDateFormat({}, 0), "yyyy-mm-dd hh24:mi:ss");

    EXPECT_EQ(parser.DetectColumnFormatRaw(rows, 1), "yyyy-mm-dd");
    EXPECT_EQ(parser.DetectColumnFormatRaw(rows, 3), "Cannot Detect");  // "N/A" decides here
    // In these cases the capital spelling comes when the column yields no value at all, empty or
    // out of range, and the mixed-case spelling when a value was tried and failed.
    EXPECT_EQ(parser.DetectColumnFormatRaw({{"", ""}}, 1), "CANNOT DETECT");
    EXPECT_EQ(parser.DetectColumnFormatRaw(rows, 4), "CANNOT DETECT");
    // A single value that no format fits gives the default rather than a failure text.
    EXPECT_EQ(parser.DetectAndConvertFormat("soon"), "yyyy-mm-dd hh24:mi:ss");
    EXPECT_EQ(parser.DetectAndConvertFormat("2020-01-02"), "yyyy-mm-dd");
}

// Surrounding blanks are trimmed, a time alone takes 1900-01-01, and seven fraction digits are cut
// to six without rounding, so .1234567 gives .123456.
TEST(DateFormatParser, RewritesEachValueByItsOwnDetectedFormatIntoOneLayout) {
    TDateFormatParser parser;
    const struct {
        const char* value;
        const char* rewritten;
    } cases[] = {
        {"2024-03-05 10:11:12", "2024-03-05 10:11:12.000000"},
        {" 2024/03/06 ", "2024-03-06 00:00:00.000000"},
        {"07 Mar 2024", "2024-03-07 00:00:00.000000"},
        {"2024-03-08T09:10:11.250", "2024-03-08 09:10:11.250000"},
        {"2024-03-08 09:10:11.1234567", "2024-03-08 09:10:11.123456"},
        {"13:14:15", "1900-01-01 13:14:15.000000"},
    };
    for (const auto& c : cases) EXPECT_EQ(parser.RewriteInDetectedLayout(c.value), c.rewritten) << c.value;
    // An unreadable text, an impossible date and the empty string all throw.
    for (const char* value : {"not a date", "2024-02-30", ""}) {
        EXPECT_THAT([&] { parser.RewriteInDetectedLayout(value); },
                    ThrowsMessage<Error>(testing::HasSubstr("' is not a date and time in any format that")))
            << value;
    }
}

TEST(DateTimeValue, FitSecondFractionGivesTheSecondsExactlySoManyDigits) {
    const struct {
        const char* text;
        const char* fitted;
    } cases[] = {
        {"2024-03-05 10:11:12", "2024-03-05 10:11:12.000000"},
        {"2024-03-05 10:11:12.5", "2024-03-05 10:11:12.500000"},
        {"2024-03-05 10:11:12.1234567", "2024-03-05 10:11:12.123456"},
        {"2024-03-05 10:11:12.123456", "2024-03-05 10:11:12.123456"},
        {"2024-03-05 10:11:12.000000", "2024-03-05 10:11:12.000000"},
        {"2024-03-05 10:11:12.", "2024-03-05 10:11:12."},
        {"10:11:12.1234560", "10:11:12.123456"},
        {"10:11:12.25", "10:11:12.250000"},
        {"25/03/2024 10:11:12", "25/03/2024 10:11:12.000000"},
        // No seconds at the end: left for the database to judge.
        {"2024-03-05", "2024-03-05"},
        {"2024-03-05 10:11", "2024-03-05 10:11"},
        {"2024-03-05 10:11:12 +01:00", "2024-03-05 10:11:12 +01:00"},
        {"12.5", "12.5"},
        {"", ""},
    };
    // Only the digits after the seconds change: .5 becomes .500000, .1234567 is cut to .123456, a
    // value with no fraction gains .000000, and a trailing dot with no digits stays as it is.
    for (const auto& c : cases) EXPECT_EQ(FitSecondFraction(c.text, 6), c.fitted) << c.text;
}

// Month names become unpadded numbers ("Mar" to 3) or lower-case English abbreviations, and
// regional AM/PM markers become AM and PM; each translator works from the locale passed to it.
TEST(DateLocaleTranslator, TranslatesRegionalNamesAndIgnoresEmptyOnes) {
    const TDateLocaleTranslator english(EnglishSystemLocale());
    EXPECT_EQ(english.MonthNamesToNumbers("15-Mar-2020"), "15-3-2020");
    EXPECT_EQ(english.ToEnglishMonthNames("Tue, 05 Mar 2024"), "Tue, 05 mar 2024");
    EXPECT_TRUE(english.HasLocaleAmPm("10:11 PM"));

    const TDateLocaleTranslator german(GermanLocale());
    EXPECT_EQ(german.ToEnglishMonthNames("05 Mär 2024"), "05 mar 2024");
    EXPECT_EQ(german.MonthNamesToNumbers("05-Dez-2024"), "05-12-2024");
    EXPECT_FALSE(german.HasLocaleMonthName("05 MÄR 2024"));  // case-sensitive
    // No designators: no value carries them, and nothing is replaced.
    EXPECT_FALSE(german.HasLocaleAmPm("10:11:12"));
    EXPECT_FALSE(german.HasLocaleAmPm(""));
    EXPECT_EQ(german.ToEnglishAmPm("10:11:12"), "10:11:12");

    const TDateLocaleTranslator chinese(ChineseLocale());
    // Both Chinese markers are replaced, wherever they stand in the text.
    EXPECT_EQ(chinese.ToEnglishAmPm("下午 02:11 上午"), "PM 02:11 AM");
    // The month suffix goes with the name, for one-digit and two-digit months alike.
    EXPECT_EQ(chinese.MonthNamesToNumbers("05 3月 2024"), "05 3 2024");
    EXPECT_EQ(chinese.MonthNamesToNumbers("05 11月 2024"), "05 11 2024");
    EXPECT_EQ(chinese.ToEnglishMonthNames("05 12月 2024"), "05 dec 2024");
}

}  // namespace
}  // namespace tabvane
