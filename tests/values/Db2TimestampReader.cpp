#include "Db2TimestampReader.h"

#include "platform/Text.h"

#include <array>
#include <cctype>
#include <vector>

namespace tabvane::test {
namespace {

enum class Element {
    Year4,
    Year2,
    Month,
    MonthName,
    Day,
    DayName,
    Hour24,
    Hour12,
    Minute,
    Second,
    Fraction,
    Meridian,
    Separator
};

struct Item {
    Element element;
    int width = 0;
};

constexpr std::string_view kSeparators = "-./,';: ";
constexpr std::array<const char*, 12> kMonths = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                 "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
constexpr std::array<const char*, 7> kDays = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};

bool IsSeparator(char c) { return kSeparators.find(c) != std::string_view::npos; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool ParseFormat(std::string_view format, std::vector<Item>& items, std::string& error) {
    const std::string upper = UpperCase(format);
    std::size_t i = 0;
    auto take = [&](std::string_view token) {
        if (std::string_view(upper).substr(i).starts_with(token)) {
            i += token.size();
            return true;
        }
        return false;
    };
    while (i < upper.size()) {
        if (IsSeparator(upper[i])) {
            while (i < upper.size() && IsSeparator(upper[i])) ++i;
            items.push_back({Element::Separator});
        } else if (take("YYYY")) {
            items.push_back({Element::Year4, 4});
        } else if (take("HH24")) {
            items.push_back({Element::Hour24, 2});
        } else if (take("HH12")) {
            items.push_back({Element::Hour12, 2});
        } else if (take("FF")) {
            int digits = 0;
            while (i < upper.size() && IsDigit(upper[i])) digits = digits * 10 + (upper[i++] - '0');
            if (digits == 0) digits = 6;
            if (digits > 12) {
                error = "FF" + std::to_string(digits) + " is no format element";
                return false;
            }
            items.push_back({Element::Fraction, digits});
        } else if (take("MON")) {
            items.push_back({Element::MonthName, 3});
        } else if (take("YY")) {
            items.push_back({Element::Year2, 2});
        } else if (take("MM")) {
            items.push_back({Element::Month, 2});
        } else if (take("DD")) {
            items.push_back({Element::Day, 2});
        } else if (take("DY")) {
            items.push_back({Element::DayName, 3});
        } else if (take("HH")) {
            items.push_back({Element::Hour12, 2});
        } else if (take("MI")) {
            items.push_back({Element::Minute, 2});
        } else if (take("SS")) {
            items.push_back({Element::Second, 2});
        } else if (take("AM") || take("PM")) {
            items.push_back({Element::Meridian, 2});
        } else {
            error = "invalid character '" + std::string(1, format[i]) + "' in the format string";
            return false;
        }
    }
    return true;
}

int IndexOfName(std::string_view text, const auto& names) {
    const std::string upper = UpperCase(text);
    for (std::size_t k = 0; k < names.size(); ++k) {
        if (upper == names[k]) return static_cast<int>(k);
    }
    return -1;
}

}  // namespace

Db2ReadResult ReadDb2Timestamp(std::string_view value, std::string_view format) {
    Db2ReadResult result;
    std::vector<Item> items;
    if (!ParseFormat(format, items, result.error)) return result;
    std::array<int, 13> seen{};
    for (const Item& item : items) {
        if (item.element != Element::Separator && ++seen[static_cast<int>(item.element)] > 1) {
            result.error = "a part of the timestamp is given twice";
            return result;
        }
    }
    if ((seen[static_cast<int>(Element::Year4)] && seen[static_cast<int>(Element::Year2)]) ||
        (seen[static_cast<int>(Element::Month)] && seen[static_cast<int>(Element::MonthName)]) ||
        (seen[static_cast<int>(Element::Hour24)] && seen[static_cast<int>(Element::Hour12)])) {
        result.error = "a part of the timestamp is given twice";
        return result;
    }

    DateTimeValue& v = result.value;
    bool hour12 = false;
    std::string meridian;
    std::size_t pos = 0;
    for (std::size_t k = 0; k < items.size(); ++k) {
        const Item& item = items[k];
        const bool elementFollows = k + 1 < items.size() && items[k + 1].element != Element::Separator;
        if (item.element == Element::Separator) {
            if (pos >= value.size() || !IsSeparator(value[pos])) {
                result.error = "a separator is missing at position " + std::to_string(pos);
                return result;
            }
            while (pos < value.size() && IsSeparator(value[pos])) ++pos;
            continue;
        }
        if (item.element == Element::MonthName || item.element == Element::DayName ||
            item.element == Element::Meridian) {
            const std::string_view text = value.substr(pos, item.width);
            pos += text.size();
            if (item.element == Element::MonthName) {
                v.month = IndexOfName(text, kMonths) + 1;
                if (v.month == 0) result.error = "'" + std::string(text) + "' is no month name";
            } else if (item.element == Element::DayName) {
                if (IndexOfName(text, kDays) < 0) result.error = "'" + std::string(text) + "' is no day name";
            } else {
                meridian = UpperCase(text);
                if (meridian != "AM" && meridian != "PM") result.error = "'" + std::string(text) + "' is no AM or PM";
            }
            if (!result.error.empty()) return result;
            continue;
        }
        std::size_t digits = 0;
        while (pos + digits < value.size() && digits < static_cast<std::size_t>(item.width) &&
               IsDigit(value[pos + digits])) {
            ++digits;
        }
        if (digits == 0 || (elementFollows && digits != static_cast<std::size_t>(item.width))) {
            result.error = "digits are missing at position " + std::to_string(pos);
            return result;
        }
        const std::string text(value.substr(pos, digits));
        pos += digits;
        const int number = std::stoi(text);
        switch (item.element) {
            case Element::Year4: v.year = number; break;
            case Element::Year2: v.year = 2000 + number; break;
            case Element::Month: v.month = number; break;
            case Element::Day: v.day = number; break;
            case Element::Hour24: v.hour = number; break;
            case Element::Hour12:
                v.hour = number;
                hour12 = true;
                break;
            case Element::Minute: v.minute = number; break;
            case Element::Second: v.second = number; break;
            case Element::Fraction: {
                std::string nine = (text + "000000000").substr(0, 9);
                v.nanosecond = std::stoi(nine);
                break;
            }
            default: break;
        }
    }
    if (pos != value.size()) {
        result.error =
            "text is left over at position " + std::to_string(pos) + ": '" + std::string(value.substr(pos)) + "'";
        return result;
    }
    if (hour12) {
        if (v.hour < 1 || v.hour > 12) {
            result.error = "hour " + std::to_string(v.hour) + " is outside 01-12";
            return result;
        }
        if (meridian == "AM" && v.hour == 12) v.hour = 0;
        if (meridian == "PM" && v.hour < 12) v.hour += 12;
    }
    if (!IsValidDateTime(v)) {
        result.error = "the parts make no valid timestamp";
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace tabvane::test
