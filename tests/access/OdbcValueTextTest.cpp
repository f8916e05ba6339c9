/*
 * Tests the text conversions behind ODBC values. ToPlainDecimal rewrites decimal texts as plain
 * digits with a precision and scale. NormalizeDecimalText and FloatText shape the number texts
 * drivers deliver. ParseDateTimeText and DateTimeText read and write dates, times and offsets.
 * FieldTypeOfSqlType picks a field type from an ODBC SQL type, a column size and a count of
 * fraction digits.
 */
#include "access/odbc/OdbcTypes.h"
#include "access/odbc/OdbcValueText.h"
#include "platform/Error.h"

#include <gtest/gtest.h>

#include <limits>

namespace tabvane {
namespace {

TEST(OdbcValueText, WritesDecimalsAsPlainExactDigits) {
    struct Case {
        const char* input;
        const char* text;
        std::size_t precision;
        std::size_t scale;
    };
    // Precision counts digits from the first significant one; scale counts digits after the point.
    // So "0.001" gives 3 and 3, "1.5E+3" expands to 1500 with 4 and 0, and "-12.50" keeps its
    // trailing zero for a scale of 2.
    const Case cases[] = {
        {"-12.50", "-12.50", 4, 2},
        {"+007", "7", 1, 0},
        {"0.001", "0.001", 3, 3},
        {" 123456789012345678901234567890 ", "123456789012345678901234567890", 30, 0},
        {"1.5E+3", "1500", 4, 0},
        {"-2.5e-3", "-0.0025", 4, 4},
        {".5", "0.5", 1, 1},
        // Texts already plain come back as they are; the rest is rewritten.
        {"0", "0", 1, 0},
        {"-0", "-0", 1, 0},
        {"0.50", "0.50", 2, 2},
        {"-0.001", "-0.001", 3, 3},
        {"12345678.90", "12345678.90", 10, 2},
        {"-9", "-9", 1, 0},
        {"00.5", "0.5", 1, 1},
        {"-012.30", "-12.30", 4, 2},
        {"5.", "5", 1, 0},
        {"+5.25", "5.25", 3, 2},
        {"5.25 ", "5.25", 3, 2},
        {"\t-1.5", "-1.5", 2, 1},
    };
    for (const Case& c : cases) {
        const PlainDecimal decimal = ToPlainDecimal(c.input);
        EXPECT_EQ(decimal.text, c.text) << c.input;
        EXPECT_EQ(decimal.precision, c.precision) << c.input;
        EXPECT_EQ(decimal.scale, c.scale) << c.input;
    }
    // Rejected inputs cover empty text, letters, a comma, two points, an exponent without digits,
    // hex, an out-of-range exponent, a lone sign or point, an inner or doubled sign, trailing
    // letters and an inner space.
    for (const char* bad : {"", "abc", "1,5", "1.2.3", "1e", "0x10", "1e99999", "-", ".", "-.", "1-", "1.5x", "--1", "1 5"}) {
        EXPECT_THROW(ToPlainDecimal(bad), Error) << bad;
    }
}

TEST(OdbcValueText, NormalisesDriverNumberTexts) {
    EXPECT_EQ(NormalizeDecimalText(".50"), "0.50");
    EXPECT_EQ(NormalizeDecimalText("-.5"), "-0.5");
    // A comma as decimal separator becomes a point.
    EXPECT_EQ(NormalizeDecimalText("12,5"), "12.5");
    EXPECT_EQ(FloatText(0.1), "0.1");
    // The float 0.1f must also read "0.1". It is written from its own shortest form, not from its
    // wider double value.
    EXPECT_EQ(FloatText(0.1f), "0.1");
    EXPECT_EQ(FloatText(-2.5e20), "-2.5e+20");
    // Non-finite numbers as the servers that hold them write them.
    EXPECT_EQ(FloatText(std::numeric_limits<double>::infinity()), "Infinity");
    EXPECT_EQ(FloatText(-std::numeric_limits<double>::infinity()), "-Infinity");
    EXPECT_EQ(FloatText(std::numeric_limits<double>::quiet_NaN()), "NaN");
    EXPECT_EQ(FloatText(-std::numeric_limits<float>::infinity()), "-Infinity");
}

TEST(OdbcValueText, ReadsDateAndTimeTextsWithFractionsAndOffsets) {
    // Seven fraction digits scale to 123456700 nanoseconds. The offset -05:30 becomes -330
    // minutes.
    SqlDateTime value = ParseDateTimeText("2024-03-05 10:11:12.1234567 -05:30", "c");
    EXPECT_EQ(value.year, 2024);
    EXPECT_EQ(value.month, 3);
    EXPECT_EQ(value.day, 5);
    EXPECT_EQ(value.hour, 10);
    EXPECT_EQ(value.second, 12);
    EXPECT_EQ(value.nanosecond, 123456700u);
    EXPECT_TRUE(value.hasOffset);
    EXPECT_EQ(value.offsetMinutes, -330);
    // A time alone, with dots as separators, parses with no offset.
    value = ParseDateTimeText("23.59.58", "c");
    EXPECT_EQ(value.hour, 23);
    EXPECT_EQ(value.second, 58);
    EXPECT_FALSE(value.hasOffset);
    value = ParseDateTimeText("00:00:01.000005", "c");
    EXPECT_EQ(value.nanosecond, 5000u);
    // Writing it back keeps the six fraction digits that hold the 5000 nanoseconds.
    EXPECT_EQ(DateTimeText(value, false, true), "00:00:01.000005");
    EXPECT_THROW(ParseDateTimeText("yesterday", "c"), Error);
    // An offset of hours without minutes is rejected.
    EXPECT_THROW(ParseDateTimeText("2024-03-05 10:11:12 +5", "c"), Error);
}

// Every date a driver hands over is written as text: the date, the time or
// both, the fraction only as far as it has digits.
TEST(OdbcValueText, WritesDatesAndTimesWithTheFractionTheyHave) {
    struct Case {
        SqlDateTime value;
        const char* date;
        const char* time;
        const char* both;
    };
    const auto at = [](int year, int month, int day, int hour, int minute, int second, std::uint32_t nanosecond) {
        SqlDateTime v;
        v.year = year;
        v.month = month;
        v.day = day;
        v.hour = hour;
        v.minute = minute;
        v.second = second;
        v.nanosecond = nanosecond;
        return v;
    };
    // The fraction drops trailing zeros: 100000000 ns writes ".1", 1230000 ns writes ".00123", and
    // 0 writes none. Year 1 pads to four digits; year 12345 keeps five.
    const Case cases[] = {
        {at(2024, 3, 5, 9, 8, 7, 0), "2024-03-05", "09:08:07", "2024-03-05 09:08:07"},
        {at(1, 1, 1, 0, 0, 0, 100'000'000), "0001-01-01", "00:00:00.1", "0001-01-01 00:00:00.1"},
        {at(9999, 12, 31, 23, 59, 59, 999'999'999), "9999-12-31", "23:59:59.999999999",
         "9999-12-31 23:59:59.999999999"},
        {at(2024, 2, 29, 12, 0, 0, 1'230'000), "2024-02-29", "12:00:00.00123", "2024-02-29 12:00:00.00123"},
        {at(12345, 6, 7, 1, 2, 3, 5'000), "12345-06-07", "01:02:03.000005", "12345-06-07 01:02:03.000005"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateTimeText(c.value, true, false), c.date);
        EXPECT_EQ(DateTimeText(c.value, false, true), c.time);
        EXPECT_EQ(DateTimeText(c.value, true, true), c.both);
    }
}

TEST(OdbcValueText, MapsTimestampsByTheirFractionDigits) {
    // Timestamps with 3 or 0 fraction digits map to ftDateTime, and 7 digits to ftTimeStamp. A
    // size of 0 on varying types maps to the large-object types; VARCHAR of 8000 stays ftString.
    EXPECT_EQ(FieldTypeOfSqlType(SQL_TYPE_TIMESTAMP, 23, 3), TFieldType::ftDateTime);
    EXPECT_EQ(FieldTypeOfSqlType(SQL_TYPE_TIMESTAMP, 16, 0), TFieldType::ftDateTime);
    EXPECT_EQ(FieldTypeOfSqlType(SQL_TYPE_TIMESTAMP, 27, 7), TFieldType::ftTimeStamp);
    EXPECT_EQ(FieldTypeOfSqlType(kSqlSsTimestampOffset, 34, 7), TFieldType::ftTimeStampOffset);
    EXPECT_EQ(FieldTypeOfSqlType(SQL_VARCHAR, 0, 0), TFieldType::ftMemo);
    EXPECT_EQ(FieldTypeOfSqlType(SQL_WVARCHAR, 0, 0), TFieldType::ftWideMemo);
    EXPECT_EQ(FieldTypeOfSqlType(SQL_VARBINARY, 0, 0), TFieldType::ftBlob);
    EXPECT_EQ(FieldTypeOfSqlType(SQL_VARCHAR, 8000, 0), TFieldType::ftString);
}

}  // namespace
}  // namespace tabvane
