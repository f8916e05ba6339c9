/*
 * Turns a spreadsheet serial number, given as text, into time, date or date-time text.
 * ConvertExcelSerial trims the text and reads it first with ReadPlainDecimal, which keeps the
 * decimal digits exact, and only when that fails with ReadGeneralNumber, which goes through a
 * double for forms such as exponents. Both readers yield a Serial of whole days and rounded
 * seconds. The caller then carries a full 86400 seconds into the next day, answers a zero day with
 * the time alone, raises Error past the last day, and otherwise counts the days on from the base
 * day passed to DaysFromCivil.
 */
#include "values/ExcelDate.h"

#include "platform/Error.h"
#include "platform/Text.h"
#include "values/DateTimeValue.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace tabvane {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
// The last day a date-time can hold, 9999-12-31, as a serial.
constexpr std::int64_t kLastSerialDay = 2958465;
// Fraction digits beyond this many change the time by less than 10 ns.
constexpr std::size_t kFractionDigits = 13;

// A serial split into whole days and seconds of the day; days of -1 marks a negative number and
// kLastSerialDay + 1 any day beyond the range.
struct Serial {
    std::int64_t days = 0;
    std::int64_t seconds = 0;  // of the day, after rounding; may be 86400
    bool hasFraction = false;
    double approximate = 0;  // for messages only
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "[+]digits[sep digits]" read digit by digit, so 0.424444444444444 is
// 10:11:12 and not 10:11:11.
std::optional<Serial> ReadPlainDecimal(std::string_view text, std::string_view separator) {
    std::size_t i = 0;
    if (i < text.size() && text[i] == '+') ++i;
    const std::size_t intStart = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    const std::string_view integer = text.substr(intStart, i - intStart);
    std::string_view fraction;
    bool hasSeparator = false;
    // Only a character after the integer digits leads here; "." is always taken as separator, and
    // so is the regional one, so "45000,5" reads where the separator is ",".
    if (i < text.size()) {
        std::size_t separatorLength = 0;
        if (text[i] == '.') {
            separatorLength = 1;
        } else if (!separator.empty() && text.substr(i).starts_with(separator)) {
            separatorLength = separator.size();
        }
        // Any other character, such as the "E" of "4E4", ends the plain reading and leaves the
        // text to ReadGeneralNumber.
        if (separatorLength == 0) return std::nullopt;
        hasSeparator = true;
        i += separatorLength;
        const std::size_t fractionStart = i;
        while (i < text.size() && IsDigit(text[i])) ++i;
        fraction = text.substr(fractionStart, i - fractionStart);
    }
    // Trailing characters after the fraction are rejected, as in "4.3831E4", and so is a text with
    // no digits at all, such as "." or "+". "45000." passes with an empty fraction yet still
    // counts as having one.
    if (i != text.size() || (integer.empty() && fraction.empty())) return std::nullopt;

    Serial serial;
    serial.hasFraction = hasSeparator;
    // Twelve digits still fit an int64, so from_chars below cannot overflow; longer integers are
    // set past the last day at once.
    if (integer.size() > 12) {
        serial.days = kLastSerialDay + 1;  // far beyond the range either way
    } else if (!integer.empty()) {
        std::from_chars(integer.data(), integer.data() + integer.size(), serial.days);
    }
    std::int64_t digits = 0, scale = 1;
    // Digits past the 13th are dropped; with at most 13 of them, digits * 172800 stays below about
    // 1.73e18, inside int64.
    for (std::size_t k = 0; k < fraction.size() && k < kFractionDigits; ++k) {
        digits = digits * 10 + (fraction[k] - '0');
        scale *= 10;
    }
    // Round half up: (digits / scale) days in whole seconds.
    serial.seconds = (digits * kSecondsPerDay * 2 + scale) / (scale * 2);
    // The approximate value is rebuilt with "." and a leading "0" for texts like ".5", so
    // from_chars reads it whatever the regional separator.
    std::string normal(integer.empty() ? "0" : integer);
    normal += ".";
    normal += fraction;
    std::from_chars(normal.data(), normal.data() + normal.size(), serial.approximate);
    return serial;
}

// Other number forms ("4.3831E4") through the binary value.
std::optional<Serial> ReadGeneralNumber(std::string_view text, std::string_view separator) {
    std::string normal(text);
    // The regional separator becomes "." and a leading "+" is dropped, since from_chars takes
    // neither.
    if (!separator.empty() && separator != ".") normal = ReplaceAll(normal, separator, ".");
    if (!normal.empty() && normal.front() == '+') normal.erase(0, 1);
    double value = 0;
    const auto [end, error] = std::from_chars(normal.data(), normal.data() + normal.size(), value);
    // Partial reads, out-of-range results and infinities give no serial.
    if (error != std::errc() || end != normal.data() + normal.size() || !std::isfinite(value)) return std::nullopt;
    Serial serial;
    serial.approximate = value;
    // "4.3831E4" counts as having a fraction, so it converts to date-time even though its value is
    // whole.
    serial.hasFraction = normal.find('.') != std::string::npos;
    if (value < 0) {
        serial.days = -1;
        return serial;
    }
    // Values beyond the range are clamped before the cast, so a number like 1E300 never converts
    // to an out-of-range int64.
    const double days = std::floor(value);
    if (days > static_cast<double>(kLastSerialDay + 1)) {
        serial.days = kLastSerialDay + 1;
        return serial;
    }
    serial.days = static_cast<std::int64_t>(days);
    // llround can give 86400 for a fraction just below one; the caller carries it.
    serial.seconds = std::llround((value - days) * kSecondsPerDay);
    return serial;
}

// Six significant digits in general notation, as printf's %g writes them: 3000000 becomes "3e+06".
std::string GeneralText(double value) {
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6);
    return std::string(text, result.ptr);
}

}  // namespace

std::optional<ExcelFormat> ExcelFormatOf(std::string_view formatName) {
    if (SameText(formatName, "Excel DateTime")) return ExcelFormat::DateTime;
    if (SameText(formatName, "Excel Date")) return ExcelFormat::Date;
    if (SameText(formatName, "Excel Time")) return ExcelFormat::Time;
    return std::nullopt;
}

std::optional<std::string> ConvertExcelSerial(std::string_view text, ExcelFormat format,
                                              std::string_view decimalSeparator) {
    const std::string trimmed = Trim(text);
    // A leading minus is refused before parsing, so negative texts never reach the readers.
    if (trimmed.starts_with('-')) return std::nullopt;
    std::optional<Serial> serial = ReadPlainDecimal(trimmed, decimalSeparator);
    if (!serial) serial = ReadGeneralNumber(trimmed, decimalSeparator);
    if (!serial || serial->days < 0) return std::nullopt;

    std::int64_t days = serial->days;
    std::int64_t seconds = serial->seconds;
    // Rounding can give a full 86400 seconds, which moves to the next day: 1.99999999 becomes day
    // 2 at 00:00:00.
    if (seconds >= kSecondsPerDay) {
        days += 1;
        seconds -= kSecondsPerDay;
    }
    DateTimeValue value;
    value.hour = static_cast<int>(seconds / 3600);
    value.minute = static_cast<int>(seconds / 60 % 60);
    value.second = static_cast<int>(seconds % 60);
    // The time-only test uses the days as read, before the carry, so 0.99999999 gives "00:00:00"
    // rather than a date.
    if (serial->days == 0) return FormatTime(value);
    // Checked after the carry, so a time that rounds up on the last day also raises Error.
    if (days > kLastSerialDay) {
        throw Error("'" + GeneralText(serial->approximate) + "' is not a valid date and time");
    }
    CivilFromDays(DaysFromCivil(1899, 12, 30) + days, value.year, value.month, value.day);
    // The fraction part decides even under the Date format: "45000.0" gives date-time, while
    // "45000" gives a date unless the format is DateTime.
    if (serial->hasFraction || format == ExcelFormat::DateTime) return FormatDateTime(value);
    return FormatDate(value);
}

}  // namespace tabvane
