/*
 * Parses the date and time strings each dialect accepts into an SqlDateTime, writes values back as
 * canonical text, and cuts or rounds fractions of a second. ParseTemporal moves one Reader cursor
 * through ReadDate, ReadTime and ReadOffset; each advances the shared position as it matches, and
 * the caller rewinds when a part fails. The caller then requires the whole text to be used before
 * it checks the fields with InRange. LimitFraction and RoundToMinute carry overflow into the date
 * through AddSeconds, which goes through a day count with DaysFromCivil and CivilFromDays.
 */
#include "support/emulator/Temporal.h"

#include "platform/Clock.h"
#include "platform/Text.h"

#include <cstdio>

namespace tabvane::test::emu {
namespace {

// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian).
std::int64_t DaysFromCivil(int year, int month, int day) {
    // Counts the year from March so the leap day falls last; an era is 400 years of 146097 days,
    // floored for negative years. Trace 1970-01-01: y=1969, era=4, yearOfEra=369, dayOfYear=306,
    // dayOfEra=135080, and 4*146097+135080-719468=0.
    const int y = year - (month <= 2 ? 1 : 0);
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yearOfEra = y - era * 400;
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return static_cast<std::int64_t>(era) * 146097 + dayOfEra - 719468;
}

void CivilFromDays(std::int64_t days, int& year, int& month, int& day) {
    // The inverse of DaysFromCivil: 719468 moves day 0 to 0000-03-01, and the month index mp runs
    // from March, so mp 10 and 11 are January and February of the next year.
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int dayOfEra = static_cast<int>(days - era * 146097);
    const int yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int mp = (5 * dayOfYear + 2) / 153;
    day = dayOfYear - (153 * mp + 2) / 5 + 1;
    month = mp + (mp < 10 ? 3 : -9);
    year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

// Adds whole seconds, carrying into the date.
SqlDateTime AddSeconds(SqlDateTime value, std::int64_t seconds) {
    // C++ division truncates toward zero, so a negative remainder is moved into the previous day.
    // For example, 1970-01-01 00:00:00 minus one second gives total -1 and rest -1, which becomes
    // rest 86399 on day -1, that is 1969-12-31 23:59:59.
    std::int64_t total = DaysFromCivil(value.year, value.month, value.day) * 86400 + value.hour * 3600 +
                         value.minute * 60 + value.second + seconds;
    std::int64_t days = total / 86400;
    std::int64_t rest = total % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    CivilFromDays(days, value.year, value.month, value.day);
    value.hour = static_cast<int>(rest / 3600);
    value.minute = static_cast<int>(rest / 60 % 60);
    value.second = static_cast<int>(rest % 60);
    return value;
}

// A cursor over the text being read.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    bool AtEnd() const { return pos_ >= text_.size(); }
    // Returns '\0' at the end, so the digit and separator loops stop there without their own
    // bounds checks.
    char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
    bool Take(char c) {
        if (Peek() != c) return false;
        ++pos_;
        return true;
    }
    void SkipBlanks() {
        while (Peek() == ' ') ++pos_;
    }
    // 1..maxDigits digits; their count in `count`.
    bool Number(int maxDigits, int& value, int* count = nullptr) {
        int digits = 0;
        value = 0;
        while (digits < maxDigits && Peek() >= '0' && Peek() <= '9') {
            value = value * 10 + (text_[pos_++] - '0');
            ++digits;
        }
        if (count) *count = digits;
        return digits > 0;
    }
    // The fraction digits after a point: up to 12 read, 9 kept.
    bool Fraction(std::uint32_t& nanos) {
        int digits = 0;
        nanos = 0;
        while (Peek() >= '0' && Peek() <= '9') {
            if (digits < 9) nanos = nanos * 10 + static_cast<std::uint32_t>(text_[pos_] - '0');
            ++pos_;
            if (++digits > 12) return false;
        }
        for (int i = digits; i < 9; ++i) nanos *= 10;
        return digits > 0;
    }
    bool TakeWord(std::string_view word) {
        // The length check comes first, so substr never reads past the end of the text.
        if (text_.size() - pos_ < word.size() || !SameText(text_.substr(pos_, word.size()), word)) return false;
        pos_ += word.size();
        return true;
    }
    std::size_t Position() const { return pos_; }
    void Rewind(std::size_t pos) { pos_ = pos; }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// Up to 8 leading digits decide the form. Eight digits on SQL Server mean yyyymmdd, so 20240305
// gives 2024-03-05. Four digits before '-' mean ISO. Any other count above 2 rewinds and fails.
// One or two digits begin USA or EUR.
bool ReadDate(Dialect dialect, Reader& in, SqlDateTime& value) {
    const std::size_t start = in.Position();
    int first = 0;
    int count = 0;
    if (!in.Number(8, first, &count)) return false;
    if (count == 8 && dialect == Dialect::SqlServer) {
        value.year = first / 10000;
        value.month = first / 100 % 100;
        value.day = first % 100;
        return true;
    }
    if (count == 4 && in.Take('-')) {
        value.year = first;
        return in.Number(2, value.month) && in.Take('-') && in.Number(2, value.day);
    }
    if (count > 2) {
        in.Rewind(start);
        return false;
    }
    const char separator = in.Peek();
    // '/' is month-first in both dialects, and SQL Server also reads '.' and '-' month-first. DB2
    // reads '.' day-first, so "05.03.2024" is 5 March. The same separator must appear again before
    // a year of exactly 4 digits.
    const bool usa = separator == '/' || (dialect == Dialect::SqlServer && (separator == '.' || separator == '-'));
    const bool eur = dialect == Dialect::Db2 && separator == '.';
    if (!usa && !eur) return false;
    in.Take(separator);
    int second = 0;
    int year = 0;
    if (!in.Number(2, second) || !in.Take(separator) || !in.Number(4, year, &count) || count != 4) return false;
    value.year = year;
    value.month = usa ? first : second;
    value.day = usa ? second : first;
    return true;
}

bool ReadTime(Dialect dialect, Reader& in, SqlDateTime& value) {
    if (!in.Number(2, value.hour)) return false;
    char separator = in.Peek();
    // DB2 also accepts '.', and the seconds must use the same separator as the minutes. "10:11"
    // leaves the seconds at 0, and a fraction always follows '.'.
    if (separator != ':' && !(dialect == Dialect::Db2 && separator == '.')) return false;
    in.Take(separator);
    if (!in.Number(2, value.minute)) return false;
    if (in.Take(separator)) {
        if (!in.Number(2, value.second)) return false;
        if (in.Take('.') && !in.Fraction(value.nanosecond)) return false;
    }
    const std::size_t beforeMarker = in.Position();
    in.SkipBlanks();
    const bool pm = in.TakeWord("PM");
    if (pm || in.TakeWord("AM")) {
        // An hour outside 1..12 with a marker is left invalid, so it fails as out of range.
        value.hour = value.hour < 1 || value.hour > 12 ? 99 : value.hour % 12 + (pm ? 12 : 0);
    } else {
        // With no marker, the blanks are handed back so the offset reader or the final end check
        // sees them.
        in.Rewind(beforeMarker);
    }
    return true;
}

// 'Z' sets hasOffset and leaves offsetMinutes as it is. Otherwise a sign, hh:mm with hours up to
// 14 and minutes up to 59 is required, so "-05:30" gives -330.
bool ReadOffset(Reader& in, SqlDateTime& value) {
    in.SkipBlanks();
    if (in.Take('Z')) {
        value.hasOffset = true;
        return true;
    }
    const bool negative = in.Peek() == '-';
    if (!in.Take('+') && !in.Take('-')) return false;
    int hours = 0;
    int minutes = 0;
    if (!in.Number(2, hours) || !in.Take(':') || !in.Number(2, minutes)) return false;
    if (hours > 14 || minutes > 59) return false;
    value.hasOffset = true;
    value.offsetMinutes = (negative ? -1 : 1) * (hours * 60 + minutes);
    return true;
}

// Only calendar fields and h/m/s are checked. The hour 99 that ReadTime sets for a bad AM/PM hour
// fails here.
bool InRange(const SqlDateTime& value) {
    return IsValidDate(value.year, value.month, value.day) && value.hour <= 23 && value.minute <= 59 &&
           value.second <= 59;
}

}  // namespace

bool IsValidDate(int year, int month, int day) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month);
}

int DaysInMonth(int year, int month) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    // Gregorian rule: 1900 is not a leap year, and 2000 is. A month outside 1..12 gives 0, so
    // IsValidDate fails for any day.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

TemporalParse ParseTemporal(Dialect dialect, std::string_view text, TemporalKind target, SqlDateTime& value) {
    value = SqlDateTime{};
    const std::string trimmed = Trim(text);
    // Applies to every target: SQL Server gives 1900-01-01 at midnight and DB2 reports a syntax
    // error.
    if (trimmed.empty()) {
        if (dialect == Dialect::Db2) return TemporalParse::Syntax;
        value.year = 1900;
        value.month = value.day = 1;
        return TemporalParse::Ok;
    }
    Reader in(trimmed);
    bool hasDate = ReadDate(dialect, in, value);
    bool hasTime = false;
    if (hasDate) {
        const std::size_t afterDate = in.Position();
        // 'T', '-' or one or more blanks may start the time; the comma expression skips any
        // further blanks. If no time follows, the code rewinds to the end of the date, so
        // "2024-01-01 +05:00" can still read its offset.
        if (in.Take('T') || in.Take('-') || (in.Take(' ') && (in.SkipBlanks(), true))) {
            SqlDateTime time;
            if (ReadTime(dialect, in, time)) {
                value.hour = time.hour;
                value.minute = time.minute;
                value.second = time.second;
                value.nanosecond = time.nanosecond;
                hasTime = true;
            } else {
                in.Rewind(afterDate);
            }
        }
    } else {
        // ReadDate may already have used digits: for "10:11:12" it reads "10", sees ':' and fails
        // with the position at 2.
        in.Rewind(0);
        // SQL Server reads a time alone as that time on 1900-01-01; DB2 only for a time target.
        if (target != TemporalKind::Time && dialect == Dialect::Db2) return TemporalParse::Syntax;
        value = SqlDateTime{};
        hasTime = ReadTime(dialect, in, value);
        if (!hasTime) return TemporalParse::Syntax;
        value.year = 1900;
        value.month = value.day = 1;
    }
    // The offset is read only for an offset target and only when text remains, so a timestamp
    // without an offset keeps hasOffset unset.
    if (target == TemporalKind::TimestampOffset && !in.AtEnd()) {
        if (!ReadOffset(in, value)) return TemporalParse::Syntax;
    }
    in.SkipBlanks();
    if (!in.AtEnd()) return TemporalParse::Syntax;
    // For a DB2 time target the text must contain a time; a date alone is a syntax error, whereas
    // SQL Server takes midnight.
    if (target == TemporalKind::Time && !hasTime && dialect == Dialect::Db2) return TemporalParse::Syntax;
    if (!InRange(value)) return TemporalParse::Range;
    if (target == TemporalKind::Date) {
        value.hour = value.minute = value.second = 0;
        value.nanosecond = 0;
    }
    return TemporalParse::Ok;
}

// Takes the fraction from the 9-digit nanosecond text, cut or padded with zeros. For nanosecond
// 123456789, 3 digits give ".123" and 12 give ".123456789000". An offset of -330 is written "
// -05:30".
std::string FormatTemporal(const SqlDateTime& value, TemporalKind kind, int fractionDigits) {
    char buffer[64];
    std::string text;
    if (kind != TemporalKind::Time) {
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", value.year, value.month, value.day);
        text = buffer;
        if (kind == TemporalKind::Date) return text;
        text += ' ';
    }
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", value.hour, value.minute, value.second);
    text += buffer;
    if (fractionDigits > 0) {
        std::snprintf(buffer, sizeof buffer, "%09u", value.nanosecond);
        std::string digits = buffer;
        digits.resize(static_cast<std::size_t>(fractionDigits), '0');
        text += "." + digits;
    }
    if (kind == TemporalKind::TimestampOffset) {
        const int offset = value.offsetMinutes < 0 ? -value.offsetMinutes : value.offsetMinutes;
        std::snprintf(buffer, sizeof buffer, " %c%02d:%02d", value.offsetMinutes < 0 ? '-' : '+', offset / 60,
                      offset % 60);
        text += buffer;
    }
    return text;
}

SqlDateTime LimitFraction(const SqlDateTime& value, int digits, bool round, bool ticks300) {
    SqlDateTime result = value;
    std::int64_t nanos = value.nanosecond;
    // This branch always rounds, whatever `round` says. For 5 ms: (15000000+5000000)/10000000 = 2
    // ticks, then (20+1)/3 = 7, which gives .007. For 999 ms it gives 300 ticks and 1000 ms, which
    // carries into the next second.
    if (ticks300) {
        // 1/300 second ticks, shown as whole milliseconds (.000, .003, .007).
        const std::int64_t ticks = (nanos * 3 + 5'000'000) / 10'000'000;
        nanos = (ticks * 10 + 1) / 3 * 1'000'000;
    } else {
        // unit is 10^(9-digits). With digits 3, rounding gives 123500000 → 124000000, and with
        // digits 0, 999999999 rounds to a whole second that is carried below.
        std::int64_t unit = 1;
        for (int i = digits; i < 9; ++i) unit *= 10;
        nanos = round ? (nanos + unit / 2) / unit * unit : nanos / unit * unit;
    }
    if (nanos >= 1'000'000'000) {
        result = AddSeconds(result, 1);
        nanos -= 1'000'000'000;
    }
    result.nanosecond = static_cast<std::uint32_t>(nanos);
    return result;
}

SqlDateTime RoundToMinute(const SqlDateTime& value) {
    SqlDateTime result = value;
    // Compares milliseconds with 29.999 seconds: 10:11:29.998 stays at 10:11, while 10:11:29.999
    // becomes 10:12. 23:59:30 carries into the next day through AddSeconds.
    const bool up = value.second * 1000 + value.nanosecond / 1'000'000 >= 29'999;
    result.second = 0;
    result.nanosecond = 0;
    return up ? AddSeconds(result, 60) : result;
}

SqlDateTime CurrentDateTime() {
    const LocalDateTime local = ToLocalDateTime(Now());
    SqlDateTime value;
    value.year = local.year;
    value.month = local.month;
    value.day = local.day;
    value.hour = local.hour;
    value.minute = local.minute;
    value.second = local.second;
    // The clock gives only milliseconds, so the last six digits of nanosecond are always zero.
    value.nanosecond = static_cast<std::uint32_t>(local.millisecond) * 1'000'000u;
    return value;
}

}  // namespace tabvane::test::emu
