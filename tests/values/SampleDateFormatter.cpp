/*
 * Builds sample value texts for date format names so the parser tests can check that they read
 * back. FormatDateAs walks the pieces returned by SplitFormatName and writes each date part of an
 * instant, using regional names and designators where the locale has them. It chooses leading
 * zeros and zone offsets at random. ExpressibleInstant keeps only the parts of an instant that a
 * format carries, and RandomInstant draws valid instants. All three share one caller-owned
 * generator, so a fixed seed and a fixed call order reproduce the same texts.
 */
#include "SampleDateFormatter.h"

#include "platform/Text.h"
#include "values/DateFormatTokens.h"

#include <array>
#include <cstdio>

namespace tabvane::test {
namespace {

std::string Number(int value, int width, bool pad) {
    char text[16];
    if (pad) {
        // "%0*d" takes the width as an argument, so 5 with width 2 gives "05". The 16-character
        // buffer holds any int.
        std::snprintf(text, sizeof text, "%0*d", width, value);
    } else {
        std::snprintf(text, sizeof text, "%d", value);
    }
    return text;
}

bool IsDatePart(DatePart part) { return part != DatePart::Blank && part != DatePart::Literal; }

// The listed names always get leading zeros, whatever the separators between their parts.
bool IsTwoDigitName(std::string_view name) {
    for (const char* twoDigit :
         {"yyyymmdd", "yyyymmddhh24miss", "yyyymmdd hh24:mi:ss", "yymmdd", "yyyymm", "yyyy-mm"}) {
        if (name == twoDigit) return true;
    }
    return false;
}

}  // namespace

std::string FormatDateAs(const DateTimeValue& t, std::string_view formatName, const SystemLocale& locale,
                         std::mt19937& random) {
    // ISODate is written as its inner format wrapped in ISODate("…"), with the same locale and
    // generator passed through.
    if (formatName == "ISODate") {
        return "ISODate(\"" + FormatDateAs(t, kIsoDateInnerFormat, locale, random) + "\")";
    }
    static constexpr std::array<const char*, 7> kDays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr std::array<const char*, 5> kZones = {"+01:00", "-0530", "+02", "-11:30", "+0000"};
    const std::vector<FormatPiece> pieces = SplitFormatName(formatName);
    bool twelveHour = false, hasAmPm = false;
    for (const FormatPiece& piece : pieces) {
        hasAmPm = hasAmPm || piece.part == DatePart::AmPm;
        // The last Hour piece decides the clock, and "hh" or "hh12" only means 12 hours when an
        // AmPm piece is present as well.
        if (piece.part == DatePart::Hour) twelveHour = SameText(piece.text, "hh") || SameText(piece.text, "hh12");
    }
    twelveHour = twelveHour && hasAmPm;
    const bool twoDigit = IsTwoDigitName(formatName);
    std::string text;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const FormatPiece& piece = pieces[i];
        // A number with no blank or literal on one side cannot change its width without running
        // into its neighbour. Such numbers are padded, as are the listed two-digit names. Only the
        // other pieces consume a random draw, thanks to short-circuiting.
        const bool touching =
            (i > 0 && IsDatePart(pieces[i - 1].part)) || (i + 1 < pieces.size() && IsDatePart(pieces[i + 1].part));
        const bool pad = twoDigit || touching || random() % 2 == 0;
        switch (piece.part) {
            case DatePart::Year4: text += Number(t.year, 4, true); break;
            // The year is written modulo 100 with padding, so 2005 becomes "05".
            case DatePart::Year2: text += Number(t.year % 100, 2, true); break;
            case DatePart::MonthNumber: text += Number(t.month, 2, pad); break;
            case DatePart::MonthName: {
                const std::string& name = locale.shortMonthNames[t.month - 1];
                // An empty regional month name falls back to the English short name of the same
                // month.
                text += name.empty() ? EnglishSystemLocale().shortMonthNames[t.month - 1] : name;
                break;
            }
            case DatePart::Day: text += Number(t.day, 2, pad); break;
            case DatePart::DayName: {
                const auto days = DaysFromCivil(t.year, t.month, t.day);
                // Adding 11 before the last modulo keeps the index non-negative when a negative
                // remainder (down to -6) comes out. A count of 0 maps to index 4, "Thu".
                text += kDays[static_cast<std::size_t>(((days % 7) + 11) % 7)];
                break;
            }
            case DatePart::Hour: {
                int hour = t.hour;
                // 0 becomes 12, 13 becomes 1, and 12 stays 12.
                if (twelveHour) hour = hour % 12 == 0 ? 12 : hour % 12;
                text += Number(hour, 2, pad);
                break;
            }
            case DatePart::Minute: text += Number(t.minute, 2, pad); break;
            case DatePart::Second: text += Number(t.second, 2, pad); break;
            // The nanoseconds are padded to nine digits and then cut to the piece's digits. For
            // example, 12345678 with 3 digits gives "012".
            case DatePart::Fraction: text += Number(t.nanosecond, 9, true).substr(0, piece.digits); break;
            case DatePart::AmPm: {
                const bool pm = t.hour >= 12;
                const std::string& regional = pm ? locale.pmDesignator : locale.amDesignator;
                text += regional.empty() ? (pm ? "PM" : "AM") : regional;
                break;
            }
            // Each zone offset piece draws one of five offset spellings, with or without a colon
            // or minutes.
            case DatePart::ZoneOffset: text += kZones[random() % kZones.size()]; break;
            case DatePart::ZoneName: text += piece.text; break;
            case DatePart::Blank: text += " "; break;
            case DatePart::Literal: text += piece.text; break;
        }
    }
    return text;
}

DateTimeValue ExpressibleInstant(const DateTimeValue& t, std::string_view formatName) {
    DateTimeValue result;
    // ISODate is split through its inner format, so its parts are kept the way FormatDateAs writes
    // them.
    const std::vector<FormatPiece> pieces =
        SplitFormatName(formatName == "ISODate" ? std::string_view(kIsoDateInnerFormat) : formatName);
    for (const FormatPiece& piece : pieces) {
        switch (piece.part) {
            case DatePart::Year4:
            // A two-digit year still copies the full year.
            case DatePart::Year2: result.year = t.year; break;
            case DatePart::MonthNumber:
            case DatePart::MonthName: result.month = t.month; break;
            case DatePart::Day: result.day = t.day; break;
            case DatePart::Hour: result.hour = t.hour; break;
            case DatePart::Minute: result.minute = t.minute; break;
            case DatePart::Second: result.second = t.second; break;
            case DatePart::Fraction: {
                int scale = 1;
                // scale is 10 to the power 9 minus digits. With 3 digits it is 1000000, so
                // 123456789 becomes 123000000, dropping the digits the text cannot show.
                for (int k = piece.digits; k < 9; ++k) scale *= 10;
                result.nanosecond = t.nanosecond / scale * scale;
                break;
            }
            default: break;
        }
    }
    return result;
}

DateTimeValue RandomInstant(std::mt19937& random) {
    DateTimeValue t;
    t.year = 2000 + static_cast<int>(random() % 100);
    t.month = 1 + static_cast<int>(random() % 12);
    // The day is drawn within the month's length, so every instant is a real calendar date.
    t.day = 1 + static_cast<int>(random() % DaysInMonth(t.year, t.month));
    t.hour = static_cast<int>(random() % 24);
    t.minute = static_cast<int>(random() % 60);
    t.second = static_cast<int>(random() % 60);
    // Values below one billion fit in an int.
    t.nanosecond = static_cast<int>(random() % 1'000'000'000);
    return t;
}

}  // namespace tabvane::test
