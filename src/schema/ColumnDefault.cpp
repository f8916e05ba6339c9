/*
 * Classifies a column default's text. CalledName finds the lowercase function name when the text
 * has call form. ClockOf matches that name, or the whole lowercase text, against the kClocks table
 * of clock names. ClockRegister turns the result into a standard register name. IsoDateTimeText
 * normalises a date or date-time constant, using PossibleDate for the calendar and TimeText for
 * the time part.
 */
#include "schema/ColumnDefault.h"

#include "platform/Text.h"

#include <array>
#include <cctype>
#include <string_view>

namespace tabvane {
namespace {

// '.' counts as a name character, so a qualified call such as "dbo.fn()" yields the name "dbo.fn".
bool IsNameCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.'; }

// The name a call begins with ("getdate" of "getdate()"); "" when the text
// is no call.
std::string CalledName(const std::string& value) {
    const std::string text = Trim(value);
    std::size_t end = 0;
    while (end < text.size() && IsNameCharacter(text[end])) ++end;
    // The '(' must follow the name directly and the trimmed text must end in ')'. So "getdate ()"
    // is not a call, and a bare name such as "now" is not one either.
    if (end == 0 || end >= text.size() || text[end] != '(' || text.back() != ')') return {};
    if (std::isdigit(static_cast<unsigned char>(text[0]))) return {};
    return LowerCase(text.substr(0, end));
}

struct Clock {
    std::string_view name;
    ClockValue value;
};

// Names with a blank, such as "current timestamp", can never be call names because the name stops
// at the blank. They match only the bare text. Names with '_' match both "current_timestamp" and
// "current_timestamp()".
constexpr std::array<Clock, 13> kClocks = {{
    {"getdate", ClockValue::Timestamp},
    {"sysdatetime", ClockValue::Timestamp},
    {"current_timestamp", ClockValue::Timestamp},
    {"current timestamp", ClockValue::Timestamp},
    {"localtimestamp", ClockValue::Timestamp},
    {"now", ClockValue::Timestamp},
    {"sysdate", ClockValue::Timestamp},
    {"current_date", ClockValue::Date},
    {"curdate", ClockValue::Date},
    {"current date", ClockValue::Date},
    {"current_time", ClockValue::Time},
    {"curtime", ClockValue::Time},
    {"current time", ClockValue::Time},
}};

bool Digits(std::string_view text) {
    if (text.empty()) return false;
    for (const char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

int Number(std::string_view text) {
    int value = 0;
    // Expects digits only; callers pass runs of 2 or 4 digits that Digits has checked, so the
    // value cannot overflow.
    for (const char c : text) value = value * 10 + (c - '0');
    return value;
}

bool LeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

bool PossibleDate(int year, int month, int day) {
    static constexpr std::array<int, 12> kDays = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1 || month < 1 || month > 12 || day < 1) return false;
    // February lists 29 days in kDays. The 29th is allowed only in a leap year: 2000 is one, 1900
    // and 2023 are not. Feb 30 fails the 29 limit.
    if (month == 2 && day == 29) return LeapYear(year);
    return day <= kDays[static_cast<std::size_t>(month - 1)];
}

// "hh:mm", "hh:mm:ss" or "hh:mm:ss.fff" as "hh:mm:ss[.fff]"; none when the
// text is none of them.
std::optional<std::string> TimeText(std::string_view text) {
    // "07:05" gives "07:05:00", and "07:05:09.5" gives "07:05:09.5". "07:05:" (6 characters) fails
    // the length test, and a '.' with no digits after it fails Digits.
    if (text.size() < 5 || text[2] != ':' || !Digits(text.substr(0, 2)) || !Digits(text.substr(3, 2))) {
        return std::nullopt;
    }
    std::string seconds = "00";
    std::string fraction;
    if (text.size() > 5) {
        if (text[5] != ':' || text.size() < 8 || !Digits(text.substr(6, 2))) return std::nullopt;
        seconds = std::string(text.substr(6, 2));
        if (text.size() > 8) {
            if (text[8] != '.' || !Digits(text.substr(9))) return std::nullopt;
            fraction = std::string(text.substr(8));
        }
    }
    // Hours 0–23, minutes and seconds 0–59, so "24:00" and a leap second of 60 are refused.
    if (Number(text.substr(0, 2)) > 23 || Number(text.substr(3, 2)) > 59 || Number(seconds) > 59) return std::nullopt;
    return std::string(text.substr(0, 5)) + ":" + seconds + fraction;
}

}  // namespace

bool IsFunctionCall(const std::string& value) { return !CalledName(value).empty(); }

// "NOW()" yields the call name "now" and gives Timestamp. "CURRENT_DATE" is not a call, so its
// lowered text "current_date" is matched and gives Date.
ClockValue ClockOf(const std::string& value) {
    const std::string called = CalledName(value);
    const std::string name = called.empty() ? LowerCase(Trim(value)) : called;
    for (const Clock& clock : kClocks) {
        if (name == clock.name) return clock.value;
    }
    return ClockValue::None;
}

std::string ClockRegister(ClockValue clock) {
    switch (clock) {
        case ClockValue::Timestamp: return "CURRENT_TIMESTAMP";
        case ClockValue::Date: return "CURRENT_DATE";
        case ClockValue::Time: return "CURRENT_TIME";
        case ClockValue::None: break;
    }
    return {};
}

std::optional<std::string> IsoDateTimeText(const std::string& value, bool dateOnly) {
    const std::string text = Trim(value);
    std::string date;
    std::size_t rest = 0;
    // The dashed form is tried first. Eight leading digits are then read as yyyymmdd, so "20240131
    // 08:30" gives "2024-01-31 08:30:00".
    if (text.size() >= 10 && text[4] == '-' && text[7] == '-' && Digits(std::string_view(text).substr(0, 4)) &&
        Digits(std::string_view(text).substr(5, 2)) && Digits(std::string_view(text).substr(8, 2))) {
        date = text.substr(0, 10);
        rest = 10;
    } else if (text.size() >= 8 && Digits(std::string_view(text).substr(0, 8))) {
        date = text.substr(0, 4) + "-" + text.substr(4, 2) + "-" + text.substr(6, 2);
        rest = 8;
    } else {
        return std::nullopt;
    }
    if (!PossibleDate(Number(std::string_view(date).substr(0, 4)), Number(std::string_view(date).substr(5, 2)),
                      Number(std::string_view(date).substr(8, 2)))) {
        return std::nullopt;
    }
    std::string time = "00:00:00";
    // Any time part is checked even when dateOnly drops it. So "2024-01-31 25:00" is none for a
    // date column too, and "2024-01-31T" fails because TimeText gets "".
    if (rest < text.size()) {
        if (text[rest] != ' ' && text[rest] != 'T') return std::nullopt;
        const std::optional<std::string> read = TimeText(std::string_view(text).substr(rest + 1));
        if (!read) return std::nullopt;
        time = *read;
    }
    return dateOnly ? date : date + " " + time;
}

}  // namespace tabvane
