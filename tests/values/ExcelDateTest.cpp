/*
 * Checks ConvertExcelSerial, which turns serial text into date, time or date-and-time text under
 * an ExcelFormat and a regional decimal separator. It returns nullopt for text that is no serial
 * and throws Error past the date range. ExcelFormatOf maps a format name to its ExcelFormat.
 */
#include "values/ExcelDate.h"

#include "platform/Error.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tabvane {
namespace {

using testing::StrEq;
using testing::ThrowsMessage;

TEST(ExcelDate, SerialsBecomeDatesTimesOrBoth) {
    struct Case {
        const char* serial;
        ExcelFormat format;
        const char* separator;
        std::optional<std::string> text;
    };
    // Worked points: serial 1 is 1899-12-31, 60 is 1900-02-28 and 61 is 1900-03-01. Under Date a
    // fraction still shows its time, while under Time a whole serial shows only its date. The time
    // rounds to the second, so .99999999 of a day carries into the next date. Exponent notation is
    // read, and 2958465 is the last accepted day.
    const std::vector<Case> cases = {
        {"45000", ExcelFormat::Date, ".", "2023-03-15"},
        {"0.5", ExcelFormat::Time, ".", "12:00:00"},
        {"1", ExcelFormat::Date, ".", "1899-12-31"},
        {"60", ExcelFormat::Date, ".", "1900-02-28"},
        {"61", ExcelFormat::Date, ".", "1900-03-01"},
        {"43831.5", ExcelFormat::DateTime, ".", "2020-01-01 12:00:00"},
        {"43831.5", ExcelFormat::Date, ".", "2020-01-01 12:00:00"},  // the value has a time, so it is kept
        {"43831", ExcelFormat::DateTime, ".", "2020-01-01 00:00:00"},
        {"43831", ExcelFormat::Time, ".", "2020-01-01"},
        {" 43831 ", ExcelFormat::Date, ".", "2020-01-01"},
        // Decimal digits are read exactly: no 10:11:11 from binary rounding.
        {"0.424444444444444", ExcelFormat::Time, ".", "10:11:12"},
        {"45000.424444444444444", ExcelFormat::DateTime, ".", "2023-03-15 10:11:12"},
        {"45000.99999999", ExcelFormat::DateTime, ".", "2023-03-16 00:00:00"},
        {"0.99999999", ExcelFormat::Time, ".", "00:00:00"},
        {"4.5E4", ExcelFormat::DateTime, ".", "2023-03-15 00:00:00"},
        {"2958465", ExcelFormat::Date, ".", "9999-12-31"},
        // The regional decimal separator is read beside ".".
        {"43831,75", ExcelFormat::DateTime, ",", "2020-01-01 18:00:00"},
        {"43831.75", ExcelFormat::DateTime, ",", "2020-01-01 18:00:00"},
        {"43831,75", ExcelFormat::DateTime, ".", std::nullopt},
        // Not a serial: passed on unchanged by the caller.
        {"N/A", ExcelFormat::Date, ".", std::nullopt},
        {"", ExcelFormat::Date, ".", std::nullopt},
        {"2020-01-01", ExcelFormat::Date, ".", std::nullopt},
        {"-1.5", ExcelFormat::DateTime, ".", std::nullopt},
        {"inf", ExcelFormat::Date, ".", std::nullopt},
        {"nan", ExcelFormat::Date, ".", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ConvertExcelSerial(c.serial, c.format, c.separator), c.text) << c.serial;
    }
}

// Anything above 2958465 throws, even a fraction below the next whole day, and the message prints
// the number with six significant digits.
TEST(ExcelDate, SerialsBeyondTheDateRangeAreRefused) {
    for (const auto& [serial, message] : std::vector<std::pair<std::string, std::string>>{
             {"3000000", "'3e+06' is not a valid date and time"},
             {"2958466", "'2.95847e+06' is not a valid date and time"},
             {"2958465.999999999", "'2.95847e+06' is not a valid date and time"},
             {"99999999999999999999", "'1e+20' is not a valid date and time"}}) {
        EXPECT_THAT([&] { ConvertExcelSerial(serial, ExcelFormat::DateTime, "."); },
                    ThrowsMessage<Error>(StrEq(message)));
    }
}

TEST(ExcelDate, FormatNamesCompareWithoutRegardToCase) {
    EXPECT_EQ(ExcelFormatOf("Excel Date"), ExcelFormat::Date);
    EXPECT_EQ(ExcelFormatOf("EXCEL DATETIME"), ExcelFormat::DateTime);
    EXPECT_EQ(ExcelFormatOf("excel time"), ExcelFormat::Time);
    // A bare "Excel" names no format.
    EXPECT_EQ(ExcelFormatOf("Excel"), std::nullopt);
}

}  // namespace
}  // namespace tabvane
