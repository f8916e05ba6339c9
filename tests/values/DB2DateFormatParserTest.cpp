/*
 * Checks the DB2 date format parser against the shared catalog of samples. It covers how format
 * names are spelled for DB2, which TIMESTAMP_FORMAT string each name gives, and how values are
 * cleaned so that string reads them. It also checks how regional month and AM/PM words are
 * translated, runs a seeded round trip through every catalog format in three locales, and checks
 * creation by registered name. ToDb2 gives the value and format string a column would send,
 * ReadDb2Timestamp reads them as DB2 would, and Text compares instants as fixed-width strings.
 */
#include "dialects/db2/DB2ConvertClassInit.h"
#include "dialects/db2/DB2DateFormatParser.h"
#include "dialects/mssql/MsSqlConvertClassInit.h"
#include "dialects/mssql/MsSqlDateFormatParser.h"

#include "DateFormatSamples.h"
#include "TestLocales.h"
#include "Db2TimestampReader.h"
#include "SampleDateFormatter.h"
#include "platform/Error.h"
#include "platform/SystemLocale.h"
#include "values/DateFormatCatalog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tabvane {
namespace {

using test::ChineseLocale;
using test::DateFormatSamples;
using test::GermanLocale;
using test::ReadDb2Timestamp;
using testing::StrEq;
using testing::ThrowsMessage;

// For in-range fields the text is 29 characters, e.g. 2024-03-05 10:11:12.000000000, well within
// the buffer; comparing such strings also makes failures readable.
std::string Text(const DateTimeValue& v) {
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%09d", v.year, v.month, v.day, v.hour, v.minute,
                  v.second, v.nanosecond);
    return text;
}

// What DB2 receives for a value of a column whose format is name: the
// converted value and the TIMESTAMP_FORMAT format string.
struct Db2Pair {
    std::string value;
    std::string format;
};
// The name is spelled the DB2 way first, and both the cleaned value and the format string are
// taken from that spelling.
Db2Pair ToDb2(TDB2DateFormatParser& parser, const std::string& value, const std::string& name) {
    const std::string columnFormat = parser.ConvertFormatName(name);
    return {parser.ConvertDateValue(value, columnFormat), parser.GetDBDateFormat(columnFormat)};
}

TEST(DB2DateFormatParser, SpellsFormatNamesTheDb2Way) {
    TDB2DateFormatParser parser;
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"yyyy-mm-dd hh24:mi:ss.ffffff", "YYYY-MM-DD HH24:MI:SS.FF6"},
        {"yyyy-mm-dd hh24:mi:ss.f", "YYYY-MM-DD HH24:MI:SS.FF1"},
        {"mon dd yyyy hh:mi:ss:fffAM", "MON DD YYYY HH:MI:SS:FF3AM"},
        {"yyyy-mm-ddThh24:mi:ss.fffTZR", "YYYY-MM-DDTHH24:MI:SS.FF3TZR"},
        {"ss.ffffffffffffff", "SS.FF12FF2"},
        {"Excel Date", "EXCEL DATE"},
    };
    // The fourteen f's of the fifth case come out as FF12 followed by FF2.
    for (const auto& [name, spelling] : cases) EXPECT_EQ(parser.ConvertFormatName(name), spelling);
    EXPECT_EQ(parser.GetDefaultFormat(), "YYYY-MM-DD HH24:MI:SS");

    const auto& names = parser.GetFormatNames();
    // 86 is Auto Detect followed by the 85 catalog samples, in the samples' order and DB2
    // spelling.
    ASSERT_EQ(names.size(), 86u);
    EXPECT_EQ(names[0], "Auto Detect");
    for (std::size_t i = 0; i < DateFormatSamples().size(); ++i) {
        EXPECT_EQ(names[i + 1], parser.ConvertFormatName(DateFormatSamples()[i].name));
    }
}

TEST(DB2DateFormatParser, GivesTimestampFormatStringsForEveryListedFormat) {
    TDB2DateFormatParser parser;
    for (const auto& sample : DateFormatSamples()) {
        EXPECT_EQ(parser.GetDBDateFormat(parser.ConvertFormatName(sample.name)), sample.db2Format) << sample.name;
        // The format string comes out the same whether the name is given raw or already spelled.
        EXPECT_EQ(parser.GetDBDateFormat(sample.name), sample.db2Format) << sample.name;
    }
    // Zone words such as TZR are dropped from the string, and the Excel names map onto plain date
    // and time formats.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"dy, dd mon yyyy hh24:mi:ss TZR", "DY, DD MON YYYY HH24:MI:SS"},
        {"Excel DateTime", "YYYY-MM-DD HH24:MI:SS"},
        {"EXCEL DATE", "YYYY-MM-DD"},
        {"Excel Time", "HH24:MI:SS"},
        {"isodate", "YYYY-MM-DD HH24:MI:SS.FF3"},
        {"auto detect", "AUTO DETECT"},
        // Only the ISO "T" becomes a blank; day names and zone words keep theirs.
        {"DY MON DD YYYY HH24:MI:SS GMTTZR", "DY MON DD YYYY HH24:MI:SS"},
        {"yyyymmddThh24miss", "YYYYMMDD HH24MISS"},
    };
    for (const auto& [name, format] : cases) EXPECT_EQ(parser.GetDBDateFormat(name), format) << name;
}

TEST(DB2DateFormatParser, ConvertsEverySampleIntoTextThatItsFormatStringReads) {
    TDB2DateFormatParser parser;
    for (const auto& sample : DateFormatSamples()) {
        const Db2Pair pair = ToDb2(parser, sample.sample, sample.name);
        // Reading must succeed and give back the sample's instant, field by field down to
        // nanoseconds.
        const auto read = ReadDb2Timestamp(pair.value, pair.format);
        ASSERT_TRUE(read.ok) << sample.name << ": '" << pair.value << "' as '" << pair.format << "': " << read.error;
        EXPECT_EQ(Text(read.value), Text(sample.instant)) << sample.name;
        // A column detected from the sample gets the same pair.
        EXPECT_EQ(parser.DetectColumnDateFormat({{sample.sample}}, 0), parser.ConvertFormatName(sample.name));
    }
}

TEST(DB2DateFormatParser, CleansValuesForTimestampFormat) {
    TDB2DateFormatParser parser;
    // The ISO T and a trailing Z go, in either case. Month names are lower-cased while day names
    // stay as written, and underscores become dashes. The Excel serial 45000 becomes 2023-03-15.
    // Text that is not a date, the empty string included, passes through unchanged.
    const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
        {"2020-01-02T10:11:12Z", "YYYY-MM-DDTHH24:MI:SSZ", "2020-01-02 10:11:12"},
        {"2020-01-02t10:11:12z", "YYYY-MM-DDTHH24:MI:SSZ", "2020-01-02 10:11:12"},
        // Only the first "T" between two digits is the date's end.
        {"2020-01-02T10T11", "YYYY-MM-DD HH24:MI:SS", "2020-01-02 10T11"},
        {"T2020t", "YYYY-MM-DD HH24:MI:SS", "T2020t"},
        // Day names keep their "T".
        {"Tue, 05 Mar 2024", "DY, DD MON YYYY", "Tue, 05 mar 2024"},
        {"Thu Mar 07 10:11:12 +0100 2024", "DY MON DD HH24:MI:SS TZR YYYY", "Thu mar 07 10:11:12 2024"},
        // The zone goes where the format has it, not a lookalike elsewhere.
        {"Tue, 01 Mar 2024 10:01:12 01", "DY, DD MON YYYY HH24:MI:SS TZR", "Tue, 01 mar 2024 10:01:12"},
        {"2024-03-05 10:11:12.1234567 -05:30", "YYYY-MM-DD HH24:MI:SS.FF7 TZR", "2024-03-05 10:11:12.1234567"},
        {"ISODate(\"2024-03-05T10:11:12.345Z\")", "ISODATE", "2024-03-05 10:11:12.345"},
        {"ISODate(\"2024-03-05T10:11:12.345-0800\")", "ISODate", "2024-03-05 10:11:12.345"},
        // A value without the zone its format names keeps its seconds.
        {"2024-03-05 10:11:12", "YYYY-MM-DD HH24:MI:SSTZR", "2024-03-05 10:11:12"},
        {"2024-03-05 10:11:12UTC", "YYYY-MM-DD HH24:MI:SSTZR", "2024-03-05 10:11:12"},
        {"2024_03_05 10_11_12", "YYYY_MM_DD HH24_MI_SS", "2024-03-05 10-11-12"},
        {"45000", "EXCEL DATE", "2023-03-15"},
        {"N/A", "EXCEL DATE", "N/A"},
        {"", "YYYY-MM-DD", ""},
        {"2020-01-02", "detect per record", "2020-01-02"},
        {"2020-01-02T10:11:12Z", "detect per record", "2020-01-02 10:11:12"},
    };
    for (const auto& [value, format, expected] : cases) {
        EXPECT_EQ(parser.ConvertDateValue(value, format), expected) << value << " as " << format;
    }
}

TEST(DB2DateFormatParser, TranslatesRegionalNamesAndIgnoresMissingDesignators) {
    {
        // With the Chinese locale set, 下午 becomes PM and 12月 becomes dec; with the German one, Mär
        // becomes mar. English AM/PM and month names given under the German locale are left as
        // written.
        ScopedSystemLocale chinese(ChineseLocale());
        TDB2DateFormatParser parser;
        EXPECT_EQ(parser.ConvertDateValue("2024/03/05 下午 02:11:12", "YYYY/MM/DD AM HH:MI:SS"),
                  "2024/03/05 PM 02:11:12");
        EXPECT_EQ(parser.ConvertDateValue("05 12月 2024", "DD MON YYYY"), "05 dec 2024");
    }
    ScopedSystemLocale german(GermanLocale());
    TDB2DateFormatParser parser;
    EXPECT_EQ(parser.ConvertDateValue("05 Mär 2024", "DD MON YYYY"), "05 mar 2024");
    EXPECT_EQ(parser.ConvertDateValue("03/05/2024 02:11:12 PM", "MM/DD/YYYY HH:MI:SS AM"), "03/05/2024 02:11:12 PM");
    EXPECT_EQ(parser.ConvertDateValue("Mar 05 2024 02:11PM", "MON DD YYYY HH:MIAM"), "Mar 05 2024 02:11PM");
}

// The property: whatever instant a listed format writes, in whatever
// locale, DB2 reads the converted value under the format string as that
// instant; the generic parser's ParseDate reads the value as it too; and
// whatever format detection finds for such a value converts it into text
// that DB2 reads.
TEST(DB2DateFormatParser, EveryFormatRoundTripsThroughTimestampFormat) {
    // A fixed seed makes a failing instant reproducible from run to run.
    std::mt19937 random(20240305);
    int checked = 0;
    for (const SystemLocale& locale : {EnglishSystemLocale(), GermanLocale(), ChineseLocale()}) {
        ScopedSystemLocale scoped(locale);
        // Both parsers are constructed inside the locale scope, so they are built under that
        // locale.
        TDB2DateFormatParser parser;
        TDateFormatParser generic;
        for (const DateFormatEntry& entry : DateFormatCatalog()) {
            for (int round = 0; round < 40; ++round) {
                const DateTimeValue instant = test::RandomInstant(random);
                const std::string value = test::FormatDateAs(instant, entry.name, locale, random);
                // The instant the test helper derives for this format; the DB2 read and the
                // generic ParseDate must both give exactly this instant.
                const DateTimeValue expected = test::ExpressibleInstant(instant, entry.name);
                const Db2Pair pair = ToDb2(parser, value, entry.name);
                const auto read = ReadDb2Timestamp(pair.value, pair.format);
                ASSERT_TRUE(read.ok) << entry.name << ": '" << value << "' became '" << pair.value << "' as '"
                                     << pair.format << "': " << read.error;
                ASSERT_EQ(Text(read.value), Text(expected)) << entry.name << ": '" << value << "'";
                ASSERT_EQ(Text(generic.ParseDate(value, entry.name)), Text(expected)) << entry.name << ": '" << value;

                // Detection may settle on a format other than the one written. So it is checked
                // only in English, and only for being readable by DB2, not for giving the same
                // instant.
                const std::string detected = parser.DetectValueFormat(value);
                if (detected != "Cannot Detect" && locale.languageName == "English") {
                    const Db2Pair detectedPair = ToDb2(parser, value, detected);
                    const auto detectedRead = ReadDb2Timestamp(detectedPair.value, detectedPair.format);
                    EXPECT_TRUE(detectedRead.ok)
                        << "'" << value << "' of " << entry.name << " detected as " << detected << ": '"
                        << detectedPair.value << "' as '" << detectedPair.format << "': " << detectedRead.error;
                }
                ++checked;
            }
        }
    }
    // 3 locales × 85 catalog formats × 40 rounds = 10200 checks, so a skipped format or round
    // shows up here.
    EXPECT_EQ(checked, 3 * 85 * 40);
}

TEST(DB2DateFormatParser, IsCreatedByItsRegisteredName) {
    // Registering twice must not fail, and SQL Server is reachable under two names. An
    // unregistered dialect raises Error naming the class type it looked for.
    RegisterDB2ConvertClasses();
    RegisterMsSqlConvertClasses();
    RegisterDB2ConvertClasses();  // harmless
    EXPECT_NE(dynamic_cast<TDB2DateFormatParser*>(NewDateFormatParser("DB2").get()), nullptr);
    EXPECT_NE(dynamic_cast<TMsSqlDateFormatParser*>(NewDateFormatParser("SQL Server").get()), nullptr);
    EXPECT_NE(dynamic_cast<TMsSqlDateFormatParser*>(NewDateFormatParser("MsSql").get()), nullptr);
    EXPECT_THAT(
        [] { NewDateFormatParser("PostgreSQL 15"); },
        ThrowsMessage<Error>(StrEq("Can not find class type: UPostgresDateFormatParser.TPostgresDateFormatParser")));
}

}  // namespace
}  // namespace tabvane
