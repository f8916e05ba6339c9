/*
 * Calendar arithmetic and text output for DateTimeValue. It covers validation with leap years,
 * exact conversion between civil dates and day counts, and formatting through the Append helpers
 * of the digits module. FitSecondFraction works on text alone, fitting the fraction after a
 * "hh:mi:ss" to a requested width.
 */
#include "values/DateTimeValue.h"

#include "platform/DateTimeDigits.h"

namespace tabvane {

int DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    // Gregorian rule: 2024 and 2000 are leap years, 1900 is not.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

bool IsValidDateTime(const DateTimeValue& v) {
    return v.year >= 1 && v.year <= 9999 && v.month >= 1 && v.month <= 12 && v.day >= 1 &&
           v.day <= DaysInMonth(v.year, v.month) && v.hour >= 0 && v.hour <= 23 && v.minute >= 0 && v.minute <= 59 &&
           v.second >= 0 && v.second <= 59 && v.nanosecond >= 0 && v.nanosecond <= 999'999'999;
}

// The well-known era-based conversion between civil dates and day counts:
// exact for every date, no floating point.
std::int64_t DaysFromCivil(int year, int month, int day) {
    // Years are counted from March so the leap day falls at the end of the year; January and
    // February belong to the year before.
    const std::int64_t y = static_cast<std::int64_t>(year) - (month <= 2 ? 1 : 0);
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yearOfEra = y - era * 400;
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 719468 shifts the count so that 1970-01-01 is day 0. For that date: y = 1969, era = 4,
    // yearOfEra = 369, dayOfYear = 306, dayOfEra = 135080, and 4 * 146097 + 135080 - 719468 = 0.
    return era * 146097 + dayOfEra - 719468;
}

void CivilFromDays(std::int64_t days, int& year, int& month, int& day) {
    // Reverses DaysFromCivil. Day 0 becomes 719468, which gives era 4, dayOfEra 135080, yearOfEra
    // 369, dayOfYear 306 and shifted 10. That yields month 1, day 1 and year 1970.
    days += 719468;
    // Floor division, so days before the era's start fall into the previous era.
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t shifted = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * shifted + 2) / 5 + 1);
    month = static_cast<int>(shifted < 10 ? shifted + 3 : shifted - 9);
    year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

std::string FormatDate(const DateTimeValue& v) {
    std::string text;
    AppendDate(text, v.year, v.month, v.day);
    return text;
}

std::string FormatTime(const DateTimeValue& v) {
    std::string text;
    AppendTime(text, v.hour, v.minute, v.second);
    return text;
}

std::string FormatDateTime(const DateTimeValue& v) {
    std::string text;
    text.reserve(32);
    AppendDate(text, v.year, v.month, v.day);
    text += ' ';
    AppendTime(text, v.hour, v.minute, v.second);
    return text;
}

std::string FractionText(int nanosecond, int digits) {
    std::string text(1, '.');
    AppendFractionDigits(text, nanosecond, digits);
    return text;
}

std::string FormatDateTime(const DateTimeValue& v, int fractionDigits) {
    std::string text;
    text.reserve(32);
    AppendDateTime(text, v, fractionDigits);
    return text;
}

// Writes the "." before the fraction digits whatever fractionDigits is.
void AppendDateTime(std::string& out, const DateTimeValue& v, int fractionDigits) {
    AppendDate(out, v.year, v.month, v.day);
    out += ' ';
    AppendTime(out, v.hour, v.minute, v.second);
    out += '.';
    AppendFractionDigits(out, v.nanosecond, fractionDigits);
}

std::string FitSecondFraction(std::string text, int digits) {
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t end = text.size();
    std::size_t fraction = end;  // where the fraction's digits begin, if it has any
    std::size_t i = end;
    while (i > 0 && isDigit(text[i - 1])) --i;
    // A trailing "." without digits is no fraction: "10:20:30." fails the later length check and
    // comes back unchanged.
    if (i > 0 && text[i - 1] == '.' && i < end) {
        fraction = i;
        end = i - 1;
        i = end;
        while (i > 0 && isDigit(text[i - 1])) --i;
    }
    // The seconds: "mi:ss" at the end, two digits after two digits and a ":".
    const auto twoDigitsBefore = [&](std::size_t at) {
        return at >= 3 && text[at - 1] == ':' && isDigit(text[at - 2]) && isDigit(text[at - 3]);
    };
    // Fits only a text ending in two digits that follow "dd:" and another "dd:"; a text such as
    // "2020-01-01" returns unchanged.
    if (end - i != 2 || !twoDigitsBefore(i) || !twoDigitsBefore(i - 3)) return text;
    // The text is the seconds, then "." and the fraction's digits if it has
    // any: those are cut or padded to the number asked for.
    if (fraction == text.size()) text += '.';
    // "10:20:30.5" with 3 gives "10:20:30.500", "10:20:30.123456" with 3 gives "10:20:30.123", and
    // "10:20:30" with 2 gives "10:20:30.00".
    text.resize(end + 1 + static_cast<std::size_t>(digits), '0');
    return text;
}

}  // namespace tabvane
