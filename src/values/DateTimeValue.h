#pragma once

#include <cstdint>
#include <string>

namespace tabvane {

// A calendar date and time of day without a time zone, as read from a value
// text. The defaults are those a date text leaves unsaid: 1900-01-01
// 00:00:00.
struct DateTimeValue {
    int year = 1900;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int nanosecond = 0;  // fraction of the second, 0 .. 999,999,999

    bool operator==(const DateTimeValue&) const = default;
};

// True for a proleptic Gregorian date of the years 1 to 9999 with a time
// of day from 00:00:00 to 23:59:59.999999999.
bool IsValidDateTime(const DateTimeValue& value);

// Number of days in a month of a year (month 1-12).
int DaysInMonth(int year, int month);

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
std::int64_t DaysFromCivil(int year, int month, int day);
void CivilFromDays(std::int64_t days, int& year, int& month, int& day);

// "yyyy-mm-dd", "hh:mi:ss" and "yyyy-mm-dd hh:mi:ss", zero-padded; the
// fraction is not printed.
std::string FormatDate(const DateTimeValue& value);
std::string FormatTime(const DateTimeValue& value);
std::string FormatDateTime(const DateTimeValue& value);
// "." + the fraction of a second (0 .. 999,999,999 ns) with digits (1-9)
// digits, zero-padded and cut: 5 ms with 3 digits is ".005".
std::string FractionText(int nanosecond, int digits);
// "yyyy-mm-dd hh:mi:ss" + FractionText(fractionDigits).
std::string FormatDateTime(const DateTimeValue& value, int fractionDigits);
// The same appended to out.
void AppendDateTime(std::string& out, const DateTimeValue& value, int fractionDigits);

// A date or time text that ends in its seconds ("...hh:mi:ss" or
// "...hh:mi:ss.f...") with exactly digits (1-9) fraction digits: zeros
// added, surplus digits cut. Any other text unchanged. A text moved in
// is fitted in place.
std::string FitSecondFraction(std::string text, int digits);

}  // namespace tabvane
