/*
 * Pins the token expressions and how a format name becomes a detection expression, a list of typed
 * pieces, and a layout of capture groups. TokenExpressions gives named regular expressions in a
 * fixed order, and TokenNameOfExpression maps an expression back to its name. DetectionExpression
 * anchors a name with ^ and $ and puts each token's expression in place. SplitFormatName cuts a
 * name into DatePart pieces, and BuildDateLayout pairs a pattern with the part each capture group
 * holds. The layout patterns run through the project's Regex, caseless where letters appear in the
 * value.
 */
#include "values/DateFormatTokens.h"

#include "log/Regex.h"

#include <gtest/gtest.h>

namespace tabvane {
namespace {

TEST(DateFormatTokens, TokenExpressionsAreTheFourteenNamedOnesInOrder) {
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"YEAR_4_REG", R"((\d{4}))"},
        {"YEAR_2_REG", R"((\d{2}))"},
        {"MONTH_D_REG", R"((1[0-2]|0?[0-9]))"},
        {"MONTH_D_2_REG", R"((1[0-2]|0[0-9]))"},
        {"MONTH_W_REG", R"(([^\d\s\-\\]*))"},
        {"DAY_REG", R"(([1|2][0-9]|3[0-1]|0?[0-9]))"},
        {"DAY_2_REG", R"(([1|2][0-9]|3[0-1]|0[0-9]))"},
        {"HOUR_REG", R"((2[0-4]|1[0-9]|0?[0-9]))"},
        {"MINUTE_REG", R"(([0-5]?[0-9]))"},
        {"SECOND_REG", R"((0?[0-9]|[1-5][0-9]))"},
        {"F3_REG", R"((\d{3}))"},
        {"F6_REG", R"((\d{6}))"},
        {"F7_REG", R"((\d{7}))"},
        {"F9_REG", R"((\d{9}))"},
    };
    const auto& tokens = TokenExpressions();
    ASSERT_EQ(tokens.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(tokens[i].name, expected[i].first);
        EXPECT_EQ(tokens[i].expression, expected[i].second) << expected[i].first;
        // Each expression maps back to exactly its own name, so no two entries may have equal
        // text.
        EXPECT_EQ(TokenNameOfExpression(expected[i].second), expected[i].first);
    }
    // \w{3}, the day-name piece of the detection expressions, is no named token.
    EXPECT_EQ(TokenNameOfExpression(R"(\w{3})"), "");
}

TEST(DateFormatTokens, DetectionExpressionsFollowTheTranslationRule) {
    const std::string day = R"(([1|2][0-9]|3[0-1]|0?[0-9]))";
    const std::string month = R"((1[0-2]|0?[0-9]))";
    const std::string hour = R"((2[0-4]|1[0-9]|0?[0-9]))";
    const std::string time = hour + R"(:([0-5]?[0-9]):(0?[0-9]|[1-5][0-9]))";
    // The zone takes an optional sign, the hour expression, and optional minutes after an optional
    // colon, so "+0100", "-05:30" and "+01" all fit.
    const std::string zone = R"([+|-]?)" + hour + R"(:?([0-5]?[0-9])?)";
    const std::string monthName = R"(([^\d\s\-\\]*))";
    // Blanks become \s+, a dot before digits is escaped, "dy" becomes \w{3}, "AM" becomes
    // ([^\d\s]*), GMT and UTC are captured as written, and each run of f's becomes that many
    // digits; names with separators take the month and day forms with an optional leading zero.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"yyyy-mm-dd hh24:mi:ss", R"(^(\d{4})-)" + month + "-" + day + R"(\s+)" + time + "$"},
        {"dd/mon/yyyy:hh24:mi:ss TZR", "^" + day + "/" + monthName + R"(/(\d{4}):)" + time + R"(\s+)" + zone + "$"},
        {"mon dd yyyy hh:mi:ss:fffAM",
         "^" + monthName + R"(\s+)" + day + R"(\s+(\d{4})\s+)" + time + R"(:(\d{3})([^\d\s]*)$)"},
        {"dy, dd mon yyyy", R"(^\w{3},\s+)" + day + R"(\s+)" + monthName + R"(\s+(\d{4})$)"},
        {"dy mon dd yyyy hh24:mi:ss GMTTZR",
         R"(^\w{3}\s+)" + monthName + R"(\s+)" + day + R"(\s+(\d{4})\s+)" + time + R"(\s+(GMT))" + zone + "$"},
        {"yyyy-mm-ddThh24:mi:ss.fffZ", R"(^(\d{4})-)" + month + "-" + day + "T" + time + R"(\.(\d{3})Z$)"},
        {"yyyy-mm-dd hh24:mi:ss.f", R"(^(\d{4})-)" + month + "-" + day + R"(\s+)" + time + R"(\.(\d)$)"},
        {"yyyy-mm-dd hh24:mi:ss.ff", R"(^(\d{4})-)" + month + "-" + day + R"(\s+)" + time + R"(\.(\d{2})$)"},
        {"yyyy-mm-dd hh24:mi:ss UTC", R"(^(\d{4})-)" + month + "-" + day + R"(\s+)" + time + R"(\s+(UTC)$)"},
        {"dd.mm.yyyy.", "^" + day + R"(\.)" + month + R"(\.(\d{4})\.$)"},
        {"yyyy_mm_dd hh24_mi_ss",
         R"(^(\d{4})_)" + month + "_" + day + R"(\s+)" + hour + R"(_([0-5]?[0-9])_(0?[0-9]|[1-5][0-9])$)"},
        // The names written without separators take two-digit months and days.
        {"yyyymm", R"(^(\d{4})(1[0-2]|0[0-9])$)"},
        {"yyyy-mm", R"(^(\d{4})-(1[0-2]|0[0-9])$)"},
        {"yymmdd", R"(^(\d{2})(1[0-2]|0[0-9])([1|2][0-9]|3[0-1]|0[0-9])$)"},
        {"yyyymmddhh24miss",
         R"(^(\d{4})(1[0-2]|0[0-9])([1|2][0-9]|3[0-1]|0[0-9]))" + hour + R"(([0-5]?[0-9])(0?[0-9]|[1-5][0-9])$)"},
        // The four hand-written entries.
        {"yyyymmdd", R"(^(19|20)(\d{2})(1[0-2]|0[0-9])([1|2][0-9]|3[0-1]|0[0-9])$)"},
        {"yyyy.mm.dd hh24:mi:ss.fff", R"(^(\d{4}).)" + month + "." + day + R"(\s+)" + time + R"(\.(\d{3})$)"},
        {"ISODate", "^ISODATE"},
        {"dd-mm-yy hh24:mi",
         R"(^(\d{2})-(1[0-2]|0?[0-9])-([1|2][0-9]|3[0-1]|0?[0-9])\s+(2[0-4]|1[0-9]|0?[0-9]):([0-5]?[0-9])$)"},
    };
    // ISODate is checked only by its upper-case prefix, so the pattern has to run caseless to
    // match "ISODate(" as it is written in values.
    for (const auto& [name, expression] : cases) EXPECT_EQ(DetectionExpression(name), expression) << name;
}

TEST(DateFormatTokens, DatabaseSpellingsSplitLikeTheNames) {
    // Punctuation becomes Literal pieces and each blank a Blank piece, which gives 18 pieces here;
    // a fraction's digit count comes from FF3 in the database spelling and from the number of f's
    // in a name.
    const auto pieces = SplitFormatName("DY, DD MON YYYY HH24:MI:SS.FF3 TZR");
    std::vector<DatePart> parts;
    for (const auto& piece : pieces) parts.push_back(piece.part);
    const std::vector<DatePart> expected = {
        DatePart::DayName,   DatePart::Literal, DatePart::Blank,      DatePart::Day,    DatePart::Blank,
        DatePart::MonthName, DatePart::Blank,   DatePart::Year4,      DatePart::Blank,  DatePart::Hour,
        DatePart::Literal,   DatePart::Minute,  DatePart::Literal,    DatePart::Second, DatePart::Literal,
        DatePart::Fraction,  DatePart::Blank,   DatePart::ZoneOffset,
    };
    EXPECT_EQ(parts, expected);
    EXPECT_EQ(pieces[15].digits, 3);
    EXPECT_EQ(SplitFormatName("ss.fffffffff")[2].digits, 9);
    // "T" and "Z" stay literal letters; "mi" before "AM" splits.
    const auto iso = SplitFormatName("ddThh:miAMZ");
    // The seven pieces are dd, T, hh, :, mi, AM and Z.
    ASSERT_EQ(iso.size(), 7u);
    EXPECT_EQ(iso[1].text, "T");
    EXPECT_EQ(iso[5].part, DatePart::AmPm);
    EXPECT_EQ(iso[6].text, "Z");
}

TEST(DateFormatTokens, LayoutsGiveOneGroupPerPartAndZonesTakeTheirBlank) {
    const DateLayout layout = BuildDateLayout("dy mon dd hh24:mi:ss TZR yyyy");
    const std::vector<DatePart> expected = {DatePart::DayName,    DatePart::MonthName, DatePart::Day,
                                            DatePart::Hour,       DatePart::Minute,    DatePart::Second,
                                            DatePart::ZoneOffset, DatePart::Year4};
    // Blanks and literals take no group, which leaves one group per part, in the name's order.
    EXPECT_EQ(layout.groups, expected);
    const Regex regex(layout.pattern, {.caseless = true});
    const auto match = regex.Match("Tue Mar 05 10:11:12 -05:30 2024");
    ASSERT_TRUE(match);
    // Group 0 is the whole match, hence one more group than there are parts.
    EXPECT_EQ(match->GroupCount(), expected.size() + 1);
    // The zone group takes the blank before it, so its text starts with a space.
    EXPECT_EQ(match->Group(7), " -05:30");
    EXPECT_EQ(match->Group(8), "2024");

    // The hand-written entry is read in the order of its name.
    const DateLayout shortDate = BuildDateLayout("dd-mm-yy hh24:mi");
    EXPECT_EQ(shortDate.groups.front(), DatePart::Day);
    // Index 2 is the two-digit year, after the day and the month.
    EXPECT_EQ(shortDate.groups[2], DatePart::Year2);
    const DateLayout century = BuildDateLayout("yyyymmdd");
    EXPECT_TRUE(Regex(century.pattern).IsMatch("19991231"));
    // The century must be 19 or 20, so 1899 fails.
    EXPECT_FALSE(Regex(century.pattern).IsMatch("18991231"));
    EXPECT_TRUE(Regex(BuildDateLayout("ISODate").pattern, {.caseless = true})
                    .IsMatch("ISODate(\"2024-03-05T10:11:12.345+01:00\")"));
}

}  // namespace
}  // namespace tabvane
