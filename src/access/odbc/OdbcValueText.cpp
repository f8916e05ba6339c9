/*
 * Converts values between driver text and program forms. Decimal text is rewritten into a plain
 * form with its precision and scale, or only lightly normalized. Floats are written in their
 * shortest form, and date and time values are rendered and parsed. The small parsers ReadNumber
 * and Accept move a shared position index forward, and the public functions fail by throwing Error
 * with the offending text. Both decimal functions first return text that is already in the
 * expected form unchanged, without rewriting it.
 */
#include "access/odbc/OdbcValueText.h"

#include "platform/DateTimeDigits.h"
#include "platform/Error.h"
#include "platform/Text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace tabvane {
namespace {

// Exponents beyond ±1000 are rejected, which also caps the zeros padded in when the point moves.
constexpr int kLargestExponent = 1000;  // beyond any DECIMAL or DECFLOAT

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

[[noreturn]] void NotDecimal(std::string_view text) {
    throw Error("\"" + std::string(text) + "\" is not a decimal number.");
}

template <typename Number>
std::string ShortestText(Number value) {
    // Servers that hold non-finite numbers write them so ("Infinity",
    // "-Infinity", "NaN"), and read these texts back.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Reads an unsigned decimal number at position; false when none.
bool ReadNumber(std::string_view text, std::size_t& position, int& number, std::size_t maxDigits = 4) {
    const std::size_t start = position;
    number = 0;
    while (position < text.size() && IsDigit(text[position]) && position - start < maxDigits) {
        number = number * 10 + (text[position] - '0');
        ++position;
    }
    return position > start;
}

// Consumes one character when it is any of characters, so " T" accepts either a space or a T.
bool Accept(std::string_view text, std::size_t& position, std::string_view characters) {
    if (position < text.size() && characters.find(text[position]) != std::string_view::npos) {
        ++position;
        return true;
    }
    return false;
}

// The text when it is already in plain form: an optional "-", a whole part
// without leading zeros (or a single "0") and an optional "." with digits.
// Most numbers a source delivers are; they need no rewriting.
std::optional<PlainDecimal> AlreadyPlain(std::string_view text) {
    // For example, "-12.50" gives 2 whole and 2 fraction digits, so scale 2 and precision 4. Texts
    // such as "007", "1.", "+1" or " 1" fail here and take the full path.
    std::size_t i = text.starts_with('-') ? 1 : 0;
    const std::size_t wholeStart = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    const std::size_t wholeDigits = i - wholeStart;
    if (wholeDigits == 0 || (wholeDigits > 1 && text[wholeStart] == '0')) return std::nullopt;
    std::size_t fractionDigits = 0;
    if (i < text.size()) {
        if (text[i] != '.') return std::nullopt;
        ++i;
        while (i < text.size() && IsDigit(text[i])) ++i;
        // The fraction count is the distance from the whole part's start, less the whole digits
        // and the point.
        fractionDigits = i - wholeStart - wholeDigits - 1;
        if (fractionDigits == 0 || i != text.size()) return std::nullopt;
    }
    const bool zero = wholeDigits == 1 && text[wholeStart] == '0';
    PlainDecimal result;
    result.text.assign(text);
    result.scale = fractionDigits;
    // A whole part of "0" adds no precision, so "0.05" has precision 2, and the max with 1 gives
    // plain "0" a precision of 1.
    result.precision = std::max<std::size_t>((zero ? 0 : wholeDigits) + fractionDigits, 1);
    return result;
}

}  // namespace

PlainDecimal ToPlainDecimal(std::string_view input) {
    if (auto plain = AlreadyPlain(input)) return std::move(*plain);
    const std::string text = Trim(input);
    std::size_t i = 0;
    bool negative = false;
    // A leading "+" is accepted and dropped.
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    std::string digits;
    std::size_t pointAt = std::string::npos;  // digits before the point
    // A second point stops the scan and is then rejected as trailing text.
    for (; i < text.size(); ++i) {
        if (IsDigit(text[i])) digits += text[i];
        else if (text[i] == '.' && pointAt == std::string::npos) pointAt = digits.size();
        else break;
    }
    if (digits.empty()) NotDecimal(input);
    if (pointAt == std::string::npos) pointAt = digits.size();
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        int exponent = 0;
        // from_chars does not take a leading "+", so it is skipped, while a "-" is parsed as part
        // of the exponent.
        const auto result = std::from_chars(text.data() + i + (i < text.size() && text[i] == '+' ? 1 : 0),
                                            text.data() + text.size(), exponent);
        if (result.ec != std::errc() || result.ptr != text.data() + text.size() || exponent > kLargestExponent ||
            exponent < -kLargestExponent) {
            NotDecimal(input);
        }
        // Move the point; pad with zeros where it leaves the digits.
        long long at = static_cast<long long>(pointAt) + exponent;
        // For "1.5e-3", digits "15" with point at 1 moves to -2, so two zeros go in front and the
        // result is "0.0015". For "1.5e3", two zeros are appended, giving "1500".
        if (at < 0) {
            digits.insert(0, static_cast<std::size_t>(-at), '0');
            at = 0;
        }
        if (static_cast<std::size_t>(at) > digits.size()) digits.append(static_cast<std::size_t>(at) - digits.size(), '0');
        pointAt = static_cast<std::size_t>(at);
        // from_chars was required to consume the text to its end, so nothing follows the exponent.
        i = text.size();
    }
    if (i != text.size()) NotDecimal(input);
    std::string whole = digits.substr(0, pointAt);
    const std::string fraction = digits.substr(pointAt);
    const std::size_t firstNonZero = whole.find_first_not_of('0');
    // Leading zeros are dropped and an empty or all-zero whole part becomes "0". Trailing fraction
    // zeros stay, so "1.50" keeps scale 2.
    whole = firstNonZero == std::string::npos ? "0" : whole.substr(firstNonZero);
    PlainDecimal result;
    result.text = (negative ? "-" : "") + whole + (fraction.empty() ? "" : "." + fraction);
    result.scale = fraction.size();
    result.precision = std::max<std::size_t>((whole == "0" ? 0 : whole.size()) + fraction.size(), 1);
    return result;
}

std::string NormalizeDecimalText(std::string_view input) {
    // Most drivers' texts are already in our form.
    if (!input.empty() && input.front() != '.' && input.front() != ' ' && input.back() != ' ' &&
        input.find_first_of(",") == std::string_view::npos && !StartsWith(input, "-.")) {
        return std::string(input);
    }
    // The comma becomes the point, then a bare point gets a zero, so " ,5" gives "0.5" and "-.5"
    // gives "-0.5".
    std::string text = ReplaceAll(Trim(input), ",", ".");
    if (StartsWith(text, ".")) text.insert(0, "0");
    else if (StartsWith(text, "-.")) text.insert(1, "0");
    return text;
}

std::string FloatText(double value) { return ShortestText(value); }

std::string FloatText(float value) { return ShortestText(value); }

std::string DateTimeText(const SqlDateTime& value, bool withDate, bool withTime) {
    std::string text;
    text.reserve(32);
    if (withDate) {
        AppendDate(text, value.year, value.month, value.day);
        if (withTime) text += ' ';
    }
    if (withTime) {
        AppendTime(text, value.hour, value.minute, value.second);
        // The modulo keeps an out-of-range nanosecond count below one second.
        const int fraction = static_cast<int>(value.nanosecond % 1000000000u);
        if (fraction != 0) {
            text += '.';
            // Nine digits are written and then the trailing zeros are cut, so 500000000 gives ".5"
            // and 123000 gives ".000123". Because the fraction is nonzero, the point itself is
            // never cut.
            AppendFractionDigits(text, fraction, 9);
            text.erase(text.find_last_not_of('0') + 1);  // the fraction without trailing zeros
        }
    }
    return text;
}

SqlDateTime ParseDateTimeText(std::string_view input, const std::string& column) {
    const std::string text = Trim(input);
    const auto fail = [&]() -> SqlDateTime {
        throw Error("The value \"" + text + "\" of column \"" + column + "\" is not a date or time.");
    };
    SqlDateTime value;
    std::size_t i = 0;
    // A date first when the text starts with a year and "-".
    const std::size_t dash = text.find('-');
    // The date is read only when a "-" at index 4 or later comes before any ":". So in
    // "12:30:00-05:00" the dash is taken as an offset, while "2024-01-02" is read as a date.
    if (dash != std::string::npos && dash >= 4 && text.find(':') > dash) {
        if (!ReadNumber(text, i, value.year) || !Accept(text, i, "-") || !ReadNumber(text, i, value.month, 2) ||
            !Accept(text, i, "-") || !ReadNumber(text, i, value.day, 2)) {
            return fail();
        }
        // A date with nothing after it returns with its time fields left at their defaults.
        if (i == text.size()) return value;
        if (!Accept(text, i, " T")) return fail();
    }
    // The time fields accept ":" or "." between them, so "12.30.00" also parses.
    if (!ReadNumber(text, i, value.hour, 2) || !Accept(text, i, ":.") || !ReadNumber(text, i, value.minute, 2) ||
        !Accept(text, i, ":.") || !ReadNumber(text, i, value.second, 2)) {
        return fail();
    }
    if (Accept(text, i, ".")) {
        std::string fraction;
        while (i < text.size() && IsDigit(text[i])) fraction += text[i++];
        if (fraction.empty()) return fail();
        // The fraction is padded or cut to nine digits, so ".5" gives 500000000 ns, and any digits
        // after the ninth are lost.
        fraction.resize(9, '0');  // digits beyond nanoseconds are dropped
        value.nanosecond = static_cast<std::uint32_t>(std::stoul(fraction.substr(0, 9)));
    }
    while (i < text.size() && text[i] == ' ') ++i;
    if (i < text.size()) {
        if (text[i] != '+' && text[i] != '-') return fail();
        const int sign = text[i++] == '-' ? -1 : 1;
        int hours = 0, minutes = 0;
        if (!ReadNumber(text, i, hours, 2) || !Accept(text, i, ":") || !ReadNumber(text, i, minutes, 2)) return fail();
        if (i != text.size()) return fail();
        value.hasOffset = true;
        // The sign covers the whole offset, so "+05:30" gives 330 minutes and "-05:00" gives -300.
        value.offsetMinutes = sign * (hours * 60 + minutes);
    }
    return value;
}

}  // namespace tabvane
