/*
 * Implements DB2's TIMESTAMP_FORMAT. ParseFormat turns the format into a list of FormatItems and
 * refuses unknown elements, repeated parts and AM/PM used with a 24-hour hour. TimestampFormat
 * then walks that list once, and each item reads its part from a ValueReader over the trimmed
 * text. The reader raises the mismatch error on the first thing it cannot read. A 12-hour hour and
 * its meridian are collected separately and combined after the loop, then the whole value is
 * checked as a date and time.
 */
#include "support/emulator/TimestampFormat.h"

#include "platform/Text.h"
#include "support/emulator/ServerError.h"
#include "support/emulator/Temporal.h"

#include <string>
#include <vector>

namespace tabvane::test::emu {
namespace {

enum class Element {
    Year4,
    Year2,
    Month,
    MonthName,
    Day,
    DayName,
    DayNameFull,
    Hour24,
    Hour12,
    Meridian,
    Minute,
    Second,
    Fraction,
    Separator
};

struct FormatItem {
    Element element;
    int digits = 0;  // fraction digits of FFn / NNNNNN
};

// The elements, longest spelling first so that "HH24" wins over "HH" and
// "FF12" over "FF1".
struct Spelling {
    std::string_view text;
    Element element;
    int digits;
};
// ParseFormat takes the first spelling that matches at the current position, so each longer
// spelling must come before any spelling that is its prefix: "FF10" before "FF1", "HH24" before
// "HH", and "FF" last among the fractions.
constexpr Spelling kSpellings[] = {
    {"NNNNNN", Element::Fraction, 6}, {"YYYY", Element::Year4, 0},      {"HH24", Element::Hour24, 0},
    {"HH12", Element::Hour12, 0},     {"FF10", Element::Fraction, 10},  {"FF11", Element::Fraction, 11},
    {"FF12", Element::Fraction, 12},  {"A.M.", Element::Meridian, 0},   {"P.M.", Element::Meridian, 0},
    {"MON", Element::MonthName, 0},   {"DAY", Element::DayNameFull, 0}, {"FF1", Element::Fraction, 1},
    {"FF2", Element::Fraction, 2},    {"FF3", Element::Fraction, 3},    {"FF4", Element::Fraction, 4},
    {"FF5", Element::Fraction, 5},    {"FF6", Element::Fraction, 6},    {"FF7", Element::Fraction, 7},
    {"FF8", Element::Fraction, 8},    {"FF9", Element::Fraction, 9},    {"FF", Element::Fraction, 6},
    {"YY", Element::Year2, 0},        {"MM", Element::Month, 0},        {"DD", Element::Day, 0},
    {"DY", Element::DayName, 0},      {"HH", Element::Hour12, 0},       {"AM", Element::Meridian, 0},
    {"PM", Element::Meridian, 0},     {"MI", Element::Minute, 0},       {"SS", Element::Second, 0},
};

// Only the first character of an element is checked against this set, so "A.M." still matches its
// spelling even though '.' is a separator.
bool IsSeparator(char c) { return std::string_view("-./,';: ").find(c) != std::string_view::npos; }

// The part of the timestamp an element sets, to refuse a part given twice.
int Component(Element element) {
    switch (element) {
        case Element::Year4:
        case Element::Year2: return 1;
        case Element::Month:
        case Element::MonthName: return 2;
        case Element::Day: return 3;
        case Element::Hour24:
        case Element::Hour12: return 4;
        case Element::Minute: return 5;
        case Element::Second: return 6;
        case Element::Fraction: return 7;
        case Element::Meridian: return 8;
        case Element::DayName:
        case Element::DayNameFull: return 9;
        case Element::Separator: return 0;
    }
    return 0;
}

std::vector<FormatItem> ParseFormat(std::string_view format) {
    std::vector<FormatItem> items;
    bool seen[10] = {};
    std::size_t i = 0;
    while (i < format.size()) {
        // A run of separators in the format becomes one Separator item, so "YYYY--MM" and
        // "YYYY-MM" read the same text.
        if (IsSeparator(format[i])) {
            while (i < format.size() && IsSeparator(format[i])) ++i;
            items.push_back({Element::Separator});
            continue;
        }
        const Spelling* match = nullptr;
        for (const Spelling& spelling : kSpellings) {
            const std::string_view text = spelling.text;
            if (format.size() - i >= text.size() && SameText(format.substr(i, text.size()), text)) {
                match = &spelling;
                break;
            }
        }
        if (!match) throw errors::InvalidTimestampFormat(std::string(format));
        const int component = Component(match->element);
        if (seen[component]) throw errors::InvalidTimestampFormat(std::string(format));
        seen[component] = true;
        items.push_back({match->element, match->digits});
        i += match->text.size();
    }
    // Slot 8 is the meridian and slot 4 the hour, so "MI AM" is refused, as is "HH24:MI AM", while
    // "HH:MI AM" is accepted.
    if (seen[8] && !seen[4]) throw errors::InvalidTimestampFormat(std::string(format));
    for (const FormatItem& item : items) {
        if (item.element == Element::Hour24 && seen[8]) throw errors::InvalidTimestampFormat(std::string(format));
    }
    if (items.empty()) throw errors::InvalidTimestampFormat(std::string(format));
    return items;
}

class ValueReader {
public:
    // Reads the trimmed text, but keeps the caller's untrimmed value and the format only for the
    // error message.
    ValueReader(std::string_view text, std::string_view value, std::string_view format)
        : text_(text), value_(value), format_(format) {}

    [[noreturn]] void Fail() const { throw errors::TimestampFormatMismatch(std::string(value_), std::string(format_)); }

    bool AtEnd() const { return pos_ >= text_.size(); }
    bool AtDigit() const { return !AtEnd() && text_[pos_] >= '0' && text_[pos_] <= '9'; }

    // At least one separator is required, and any run is consumed, so "2024 - 03" fits "YYYY-MM".
    void Separators() {
        if (AtEnd() || !IsSeparator(text_[pos_])) Fail();
        while (!AtEnd() && IsSeparator(text_[pos_])) ++pos_;
    }

    // 1..maxDigits digits; fewer only when no digit follows.
    int Number(int maxDigits, int* count = nullptr) {
        int value = 0;
        int digits = 0;
        while (digits < maxDigits && AtDigit()) {
            value = value * 10 + (text_[pos_++] - '0');
            ++digits;
        }
        if (digits == 0 || (digits < maxDigits && AtDigit())) Fail();
        if (count) *count = digits;
        return value;
    }

    // One of the words (letter case ignored); its index.
    std::size_t Word(const std::vector<std::string>& words) {
        for (std::size_t i = 0; i < words.size(); ++i) {
            if (text_.size() - pos_ >= words[i].size() && SameText(text_.substr(pos_, words[i].size()), words[i])) {
                pos_ += words[i].size();
                return i;
            }
        }
        Fail();
    }

private:
    std::string_view text_;
    std::string_view value_;
    std::string_view format_;
    std::size_t pos_ = 0;
};

const std::vector<std::string> kMonths = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                          "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
const std::vector<std::string> kDays = {"MON", "TUE", "WED", "THU", "FRI", "SAT", "SUN"};
const std::vector<std::string> kFullDays = {"MONDAY", "TUESDAY",  "WEDNESDAY", "THURSDAY",
                                            "FRIDAY", "SATURDAY", "SUNDAY"};
const std::vector<std::string> kMeridians = {"AM", "PM", "A.M.", "P.M."};

}  // namespace

SqlDateTime TimestampFormat(std::string_view text, std::string_view format) {
    const std::vector<FormatItem> items = ParseFormat(format);
    const std::string trimmed = Trim(text);
    ValueReader in(trimmed, text, format);
    const SqlDateTime now = CurrentDateTime();
    SqlDateTime value;
    // Parts the format does not name keep these defaults: the current year and month, day 1, and
    // SqlDateTime's own time fields.
    value.year = now.year;
    value.month = now.month;
    value.day = 1;
    int hour12 = -1;
    int meridian = -1;
    for (const FormatItem& item : items) {
        switch (item.element) {
            case Element::Separator: in.Separators(); break;
            case Element::Year4: value.year = in.Number(4); break;
            // Takes the current century: in 2024, "07" gives 2007.
            case Element::Year2: value.year = now.year / 100 * 100 + in.Number(2); break;
            case Element::Month: value.month = in.Number(2); break;
            case Element::MonthName: value.month = static_cast<int>(in.Word(kMonths)) + 1; break;
            case Element::Day: value.day = in.Number(2); break;
            // The day name is only read; it is not compared with the date.
            case Element::DayName: in.Word(kDays); break;
            case Element::DayNameFull: in.Word(kFullDays); break;
            case Element::Hour24: value.hour = in.Number(2); break;
            case Element::Hour12: hour12 = in.Number(2); break;
            case Element::Meridian: meridian = static_cast<int>(in.Word(kMeridians)) % 2; break;
            case Element::Minute: value.minute = in.Number(2); break;
            case Element::Second: value.second = in.Number(2); break;
            case Element::Fraction: {
                int digits = 0;
                // Reads at most 9 digits. The loop below reads and drops any further digits up to
                // the element's width, so FF12 applied to "123456789012" keeps 123456789.
                std::int64_t fraction = in.Number(item.digits > 9 ? 9 : item.digits, &digits);
                // Digits past the ninth are read and dropped.
                for (int extra = 9; extra < item.digits && in.AtDigit(); ++extra) in.Number(1);
                // Scales the digits to nanoseconds: FF3 with "5" gives 500000000.
                for (int i = digits; i < 9; ++i) fraction *= 10;
                value.nanosecond = static_cast<std::uint32_t>(fraction);
                break;
            }
        }
    }
    if (!in.AtEnd()) in.Fail();
    if (hour12 >= 0) {
        if (hour12 < 1 || hour12 > 12) in.Fail();
        // Without a meridian, meridian stays -1 and the hour is read as AM. 12 AM gives 0 and 3 PM
        // gives 15.
        value.hour = hour12 % 12 + (meridian == 1 ? 12 : 0);
    }
    // Catches dates such as 30 February, and 24-hour or minute values above their limits.
    if (!IsValidDate(value.year, value.month, value.day) || value.hour > 23 || value.minute > 59 || value.second > 59) {
        in.Fail();
    }
    return value;
}

}  // namespace tabvane::test::emu
