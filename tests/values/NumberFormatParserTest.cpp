/*
 * Checks TNumberFormatParser, which detects the shape of a number text and converts a text of a
 * given shape into plain number text with a "." decimal point. It also checks the display names of
 * the shapes, and the recognisers in EmptyValues for texts that stand for no value. Each parser is
 * built either from an explicit decimal separator or, with no argument, from the system locale.
 * The tests show that a shape detected once is then applied to other texts, and they show where a
 * text overrides that shape.
 */
#include "values/EmptyValues.h"
#include "values/NumberFormatParser.h"

#include "platform/Error.h"
#include "platform/SystemLocale.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tabvane {
namespace {

using enum TNumberFormat;
using testing::StrEq;
using testing::ThrowsMessage;

TEST(NumberFormatParser, DetectsShapesAndConvertsToPlainNumbers) {
    // The separator is the decimal separator the parser is built with. shape is the expected
    // result of detection, and number is the expected converted text.
    struct Case {
        const char* separator;
        const char* input;
        TNumberFormat shape;
        const char* number;
    };
    // The rows show how a lone comma is read under a "." separator. "1,5" is a decimal comma,
    // "1,500" is thousands grouping, and "0,123" with its leading zero is a decimal comma again.
    // Only upper-case letters detect as hexadecimal: "FF" gives 255, while "ff" stays normal. A
    // capital E between digits is an exponent ("1E5"), but "1E" and "E5" are hexadecimal (30 and
    // 229). Under a "," separator, "1,500" becomes "1.500".
    const std::vector<Case> cases = {
        // The shape table; both targets give the same "." text.
        {".", "1,5", nfNethedland, "1.5"},
        {".", "0,123", nfNethedland, "0.123"},
        {".", "1,500", nfNormal, "1500"},
        {".", "7,654,321", nfNormal, "7654321"},
        {".", "1.234,56", nfNethedland, "1234.56"},
        {".", "1.234,56-", nfNethedland, "-1234.56"},
        {".", "FF", nfHex, "255"},
        {".", "ff", nfNormal, "ff"},
        {".", "123", nfNormal, "123"},
        {".", "Yes", nfBoolean, "1"},
        {".", "否", nfBoolean, "0"},
        {".", "US$12.50", nfDollar, "12.50"},
        {".", "NumberLong(42)", nfNumberLong, "42"},
        {".", "'3.5'", nfNormal, "3.5"},
        {",", "1,500", nfNethedland, "1.500"},
        {",", "1.5", nfNormal, "1.5"},
        // A "," before a "." groups thousands; a capital E between digits
        // is a decimal exponent.
        {".", "1,234.56", nfNormal, "1234.56"},
        {",", "1,234.56", nfNormal, "1234.56"},
        {".", "1,234.56-", nfNormal, "-1234.56"},
        {".", "1E5", nfNormal, "1E5"},
        {".", "12E-3", nfNormal, "12E-3"},
        {".", "1E", nfHex, "30"},
        {".", "E5", nfHex, "229"},
        // Hexadecimal converts exactly, up to 64 bits.
        {".", "FFFFFFFFFFFFFFFF", nfHex, "18446744073709551615"},
        {".", "1234567890ABCDEF", nfHex, "1311768467294899695"},
        // Other shapes.
        {".", "5-", nfNethedland, "-5"},
        {".", " true ", nfBoolean, "1"},
        {".", "N", nfBoolean, "0"},
        {".", "是", nfBoolean, "1"},
        {".", "$1,234.50", nfDollar, "1234.50"},
        {".", "NumberInt(7)", nfNumberInt, "7"},
        {".", "NumberLong(\"9007199254740993\")", nfNumberLong, "9007199254740993"},
        {".", "\"42\"", nfNormal, "42"},
        {".", "'It''s'", nfNormal, "It's"},
        {".", "-3.25", nfNormal, "-3.25"},
        {".", "abc", nfNormal, "abc"},
        {".", "", nfNormal, ""},
    };
    for (const Case& c : cases) {
        // A new parser is built for each case, because the separator differs between rows.
        const TNumberFormatParser parser(c.separator);
        const TNumberFormat shape = parser.DetectNumberFormat(c.input);
        // Shapes are compared through their names, so a failure prints readable shape names rather
        // than enumerator values.
        EXPECT_EQ(NumberFormatName(shape), std::string(NumberFormatName(c.shape))) << c.input;
        // The "DB" and "SQL" targets must give the same text for every row.
        EXPECT_EQ(parser.ConvertNumber(c.input, shape, "DB"), c.number) << c.input;
        EXPECT_EQ(parser.ConvertNumber(c.input, shape, "SQL"), c.number) << c.input;
    }
}

TEST(NumberFormatParser, TheFirstValueFixesTheShapeButUnambiguousTextsReadAsTheyStand) {
    const TNumberFormatParser parser(".");
    // The shape is given rather than detected, as if fixed by an earlier value. Texts that can
    // only be read one way ignore it: "1,234.56" still reads as 1234.56 under nfNethedland. An
    // ambiguous "1,5" follows the shape, giving 15 under nfNormal. A boolean shape maps any
    // nonzero number to 1 and an unknown word to 0. A shape whose wrapper is absent passes the
    // number through.
    const std::vector<std::tuple<TNumberFormat, const char*, const char*>> cases = {
        // A decimal-comma column.
        {nfNethedland, "1.234,5", "1234.5"},
        {nfNethedland, "1,5", "1.5"},
        {nfNethedland, "1.500", "1500"},
        {nfNethedland, "1,234.56", "1234.56"},
        {nfNethedland, "'2,5-'", "-2.5"},
        // A normal column: "1,5" is ambiguous and reads by the shape.
        {nfNormal, "1,5", "15"},
        {nfNormal, "1.234,56", "1234.56"},
        {nfNormal, "12.5-", "-12.5"},
        {nfUndefined, "1,000.5", "1000.5"},
        // Booleans: words and numbers.
        {nfBoolean, "1", "1"},
        {nfBoolean, "0", "0"},
        {nfBoolean, "-2.5", "1"},
        {nfBoolean, "maybe", "0"},
        // Dollar amounts keep their sign.
        {nfDollar, "-$12.50", "-12.50"},
        {nfDollar, "$ 7", "7"},
        {nfDollar, "12", "12"},
        // A wrapper that is missing leaves the number alone.
        {nfNumberInt, "1234567890123", "1234567890123"},
        {nfNumberLong, " NumberLong(5) ", "5"},
        {nfHex, " ff ", "255"},
    };
    for (const auto& [shape, input, number] : cases) {
        EXPECT_EQ(parser.ConvertNumber(input, shape, "DB"), number) << NumberFormatName(shape) << " " << input;
    }
}

// A text of only digits, "." and a leading "-" comes back unchanged even when it is no valid
// number ("1.2.3", ".", "5-3"). A trailing minus, blanks, quotes or a grouping comma trigger
// conversion. Shapes other than nfNormal and nfUndefined convert even plain digits, so "10" as
// hexadecimal becomes 16.
TEST(NumberFormatParser, PlainTextsComeBackAsTheyAreOnlyWhereNothingWouldChangeThem) {
    const TNumberFormatParser parser(".");
    const std::vector<std::tuple<TNumberFormat, const char*, const char*>> cases = {
        // Digits, "." and a leading "-": the text itself.
        {nfNormal, "12", "12"},
        {nfUndefined, "-0.50", "-0.50"},
        {nfNormal, "1.2.3", "1.2.3"},
        {nfNormal, ".", "."},
        {nfNormal, "5-3", "5-3"},
        // A trailing minus, blanks, quotes or a comma still convert.
        {nfNormal, "12-", "-12"},
        {nfUndefined, " 7 ", "7"},
        {nfNormal, "'8'", "8"},
        {nfNormal, "1,000", "1000"},
        // Other shapes read even plain texts their way.
        {nfNethedland, "1.500", "1500"},
        {nfHex, "10", "16"},
        {nfBoolean, "2", "1"},
    };
    for (const auto& [shape, input, number] : cases) {
        EXPECT_EQ(parser.ConvertNumber(input, shape, "DB"), number) << NumberFormatName(shape) << " " << input;
    }
}

TEST(NumberFormatParser, RefusesHexadecimalBeyondSixtyFourBits) {
    const TNumberFormatParser parser(".");
    // The three texts are a value past 64 bits, a non-hexadecimal digit, and a sign, and each one
    // must throw the same message that quotes the input.
    for (const char* text : {"1FFFFFFFFFFFFFFFF", "12G4", "-FF"}) {
        EXPECT_THAT(
            [&] { parser.ConvertNumber(text, nfHex, "DB"); },
            ThrowsMessage<Error>(StrEq("'" + std::string(text) + "' is not a hexadecimal number of at most 64 bits")));
    }
}

TEST(NumberFormatParser, NamesItsShapesAndReadsTheRegionalSeparatorOnce) {
    const std::vector<std::pair<TNumberFormat, const char*>> names = {
        {nfUndefined, "nfUndefined"},   {nfNethedland, "nfNethedland"},
        {nfBoolean, "nfBoolean"},       {nfHex, "nfHex"},
        {nfDollar, "nfDollar"},         {nfNumberInt, "nfNumberInt"},
        {nfNumberLong, "nfNumberLong"}, {nfNormal, "nfNormal"},
    };
    // The names match the enumerator spellings exactly, including nfNethedland.
    for (const auto& [shape, name] : names) EXPECT_EQ(std::string(NumberFormatName(shape)), name);

    // The English locale is copied and only its decimal separator is changed to ",", so every
    // other regional field stays English.
    SystemLocale german = EnglishSystemLocale();
    german.decimalSeparator = ",";
    ScopedSystemLocale scoped(german);
    // The parser is built with no separator while the scoped locale is in place. Its separator
    // therefore comes from that locale, as the next check confirms.
    const TNumberFormatParser parser;
    EXPECT_EQ(parser.DecimalSeparator(), ",");
    // Under a "," separator, "2,500" detects as a decimal comma, whereas under "." the text
    // "1,500" detects as grouping.
    EXPECT_EQ(parser.DetectNumberFormat("2,500"), nfNethedland);
}

TEST(EmptyValues, RecogniseTheTextsThatStandForNoValue) {
    // Only the exact lower-case "null" and "(null)" count as null text. Other casing, a leading
    // blank or "nil" do not.
    for (const char* text : {"null", "(null)"}) EXPECT_TRUE(IsNullText(text)) << text;
    for (const char* text : {"NULL", "Null", "", " null", "nil"}) EXPECT_FALSE(IsNullText(text)) << text;

    // Empty values are "", one or two dashes, and "N/A" in the casings listed. "NA", a blank,
    // "---" and "0" are real values.
    for (const char* text : {"", "-", "--", "N/A", "n/a", "N/a"}) EXPECT_TRUE(IsEmptyValue(text)) << text;
    for (const char* text : {" ", "---", "null", "NA", "0"}) EXPECT_FALSE(IsEmptyValue(text)) << text;

    // An empty date accepts the empty values and "null", plus the zero dates and the 1899-12-31
    // and 1900-01-01 dates at midnight. A bare "0000-00-00" and any time past midnight do not
    // count.
    for (const char* text : {"", "-", "--", "null", "n/a", "1899-12-31", "1899-12-31 00:00:00", "1900-01-01",
                             "1900-01-01 00:00:00", "0000-00-00 00:00:00.0", "00-00-0000", "0/0/0 0:0:0.0"}) {
        EXPECT_TRUE(IsEmptyDate(text)) << text;
    }
    for (const char* text : {"NULL", "1900-01-02", "1900-01-01 00:00:01", "0000-00-00"}) {
        EXPECT_FALSE(IsEmptyDate(text)) << text;
    }
}

}  // namespace
}  // namespace tabvane
