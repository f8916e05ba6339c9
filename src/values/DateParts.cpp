/*
 * Reads the groups of a layout match into a DateTimeValue and checks whether the result can be a
 * real moment. ReadDateParts walks layout.groups in step with match groups 1 to n, filling fields
 * and flags. It applies AM/PM only after all groups, so the hour is known whatever the token
 * order. IsPossibleDateTime relaxes an unknown month and a 24:00:00 time before calling
 * IsValidDateTime.
 */
#include "values/DateParts.h"

#include "platform/Text.h"

#include <charconv>

namespace tabvane {
namespace {

// A whole non-negative number of at most nine digits; -1 otherwise.
int ReadNumber(std::string_view text) {
    if (text.empty() || text.size() > 9) return -1;
    int number = 0;
    // The whole text must be consumed: "12a" stops early and gives -1.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size() ? number : -1;
}

}  // namespace

DateParts ReadDateParts(const RegexMatch& match, const DateLayout& layout, const TDateLocaleTranslator& translator) {
    DateParts parts;
    DateTimeValue& v = parts.value;
    std::string amPm;
    for (std::size_t i = 0; i < layout.groups.size(); ++i) {
        // Group i + 1, because group 0 is the whole match; each group's text is trimmed before it
        // is read.
        const std::string text = Trim(match.Group(i + 1));
        switch (layout.groups[i]) {
            case DatePart::Year4:
                v.year = ReadNumber(text);
                parts.hasDate = true;
                break;
            case DatePart::Year2:
                // "05" gives the year 2005.
                v.year = 2000 + ReadNumber(text);
                parts.hasDate = true;
                break;
            case DatePart::MonthNumber:
                v.month = ReadNumber(text);
                parts.hasDate = true;
                break;
            case DatePart::MonthName:
                // A known abbreviation becomes its number text. A name the translator cannot read
                // leaves letters, ReadNumber returns -1, and monthKnown is false.
                v.month = ReadNumber(translator.MonthNamesToNumbers(text));
                parts.monthKnown = v.month >= 1 && v.month <= 12;
                parts.hasDate = true;
                break;
            case DatePart::Day:
                v.day = ReadNumber(text);
                parts.hasDate = true;
                break;
            case DatePart::Hour:
                v.hour = ReadNumber(text);
                parts.hasTime = true;
                break;
            case DatePart::Minute: v.minute = ReadNumber(text); break;
            case DatePart::Second:
                v.second = ReadNumber(text);
                parts.hasSecond = true;
                break;
            case DatePart::Fraction: {
                // Only the first nine digits count, scaled up to nanoseconds: "5" gives 500000000
                // and "123456" gives 123456000. fractionDigits keeps the full written length.
                const std::string digits = text.substr(0, 9);
                parts.fractionDigits = static_cast<int>(text.size());
                v.nanosecond = ReadNumber(digits);
                for (std::size_t k = digits.size(); k < 9 && v.nanosecond >= 0; ++k) v.nanosecond *= 10;
                break;
            }
            case DatePart::AmPm: amPm = UpperCase(translator.ToEnglishAmPm(text)); break;
            case DatePart::DayName:
            case DatePart::ZoneOffset:
            case DatePart::ZoneName:
            case DatePart::Blank:
            case DatePart::Literal: break;
        }
    }
    // 1 PM becomes 13 and 12 PM stays 12; 12 AM becomes 0. A failed hour read of -1 is left alone.
    if (amPm == "PM" && v.hour >= 0 && v.hour < 12) v.hour += 12;
    if (amPm == "AM" && v.hour == 12) v.hour = 0;
    return parts;
}

bool IsPossibleDateTime(const DateParts& parts) {
    DateTimeValue v = parts.value;
    // With an unknown month, only the day range 1 to 31 is checked; month 1 has 31 days, so the
    // later check cannot reject such a day.
    if (!parts.monthKnown) {
        if (v.day < 1 || v.day > 31) return false;
        v.month = 1;
    }
    // 24:00:00 with no fraction passes as midnight on a copy; IsValidDateTime itself allows hours
    // only up to 23.
    if (v.hour == 24 && v.minute == 0 && v.second == 0 && v.nanosecond == 0) v.hour = 0;
    return IsValidDateTime(v);
}

}  // namespace tabvane
