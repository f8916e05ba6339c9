#include "values/DateTimeValue.h"

#include <algorithm>
#include <cstdio>

namespace tabvane {

int DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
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
    const std::int64_t y = static_cast<std::int64_t>(year) - (month <= 2 ? 1 : 0);
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yearOfEra = y - era * 400;
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

void CivilFromDays(std::int64_t days, int& year, int& month, int& day) {
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t shifted = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * shifted + 2) / 5 + 1);
    month = static_cast<int>(shifted < 10 ? shifted + 3 : shifted - 9);
    year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

namespace {

// Writes value as exactly `width` decimal digits at out; false when it
// needs more or is negative (the caller then lets printf spell it).
bool PutDigits(char* out, int value, int width) {
    if (value < 0) return false;
    for (int i = width - 1; i >= 0; --i) {
        out[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    return value == 0;
}

}  // namespace

// Every value of every date column is written here: the usual fields are
// put digit by digit, anything out of the usual ranges goes through printf.
std::string FormatDate(const DateTimeValue& v) {
    char text[32] = "0000-00-00";
    if (PutDigits(text, v.year, 4) && PutDigits(text + 5, v.month, 2) && PutDigits(text + 8, v.day, 2)) {
        return std::string(text, 10);
    }
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", v.year, v.month, v.day);
    return text;
}

std::string FormatTime(const DateTimeValue& v) {
    char text[32] = "00:00:00";
    if (PutDigits(text, v.hour, 2) && PutDigits(text + 3, v.minute, 2) && PutDigits(text + 6, v.second, 2)) {
        return std::string(text, 8);
    }
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", v.hour, v.minute, v.second);
    return text;
}

std::string FormatDateTime(const DateTimeValue& v) {
    std::string text = FormatDate(v);
    text += ' ';
    text += FormatTime(v);
    return text;
}

std::string FractionText(int nanosecond, int digits) {
    char fraction[16];
    if (!PutDigits(fraction, nanosecond, 9)) std::snprintf(fraction, sizeof fraction, "%09d", nanosecond);
    std::string text(1, '.');
    text.append(fraction, static_cast<std::size_t>(std::clamp(digits, 0, 9)));
    return text;
}

std::string FormatDateTime(const DateTimeValue& v, int fractionDigits) {
    return FormatDateTime(v) + FractionText(v.nanosecond, fractionDigits);
}

std::string FitSecondFraction(const std::string& text, int digits) {
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t end = text.size();
    std::size_t fraction = end;  // where the fraction's digits begin, if it has any
    std::size_t i = end;
    while (i > 0 && isDigit(text[i - 1])) --i;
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
    if (end - i != 2 || !twoDigitsBefore(i) || !twoDigitsBefore(i - 3)) return text;
    std::string digitsText = fraction < text.size() ? text.substr(fraction) : std::string();
    digitsText.resize(static_cast<std::size_t>(digits), '0');
    return text.substr(0, end) + "." + digitsText;
}

}  // namespace tabvane
