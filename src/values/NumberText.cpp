/*
 * Checks number texts against a strict plain grammar and reads them as doubles or Booleans.
 * IsPlainNumber scans the text by hand. ReadPlainDouble and ReadBooleanText call it first, so
 * from_chars never sees forms the grammar refuses, such as "inf", "nan", ".5" or "5.".
 */
#include "values/NumberText.h"

#include "platform/Text.h"

#include <cmath>

namespace tabvane {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The end of a run of digits from i.
std::size_t SkipDigits(std::string_view text, std::size_t i) {
    while (i < text.size() && IsDigit(text[i])) ++i;
    return i;
}

}  // namespace

bool IsPlainNumber(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t end = SkipDigits(text, i);
    // No digits before the point: ".5" and "+" fail.
    if (end == i) return false;
    i = end;
    if (i < text.size() && text[i] == '.') {
        end = SkipDigits(text, i + 1);
        // A point needs digits after it: "5." fails.
        if (end == i + 1) return false;
        i = end;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        end = SkipDigits(text, i);
        if (end == i) return false;
        i = end;
    }
    return i == text.size();
}

std::optional<double> ReadPlainDouble(std::string_view text) {
    if (!IsPlainNumber(text)) return std::nullopt;
    // from_chars takes no "+"; a value like "1e400" then fails as out of range.
    if (text.front() == '+') text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<bool> ReadBooleanText(std::string_view text) {
    const std::string word = Trim(text);
    if (SameText(word, "true")) return true;
    if (SameText(word, "false")) return false;
    if (!IsPlainNumber(word)) return std::nullopt;
    // Any digit other than zero before the exponent makes the number non-zero.
    const std::string_view mantissa = std::string_view(word).substr(0, word.find_first_of("eE"));
    // "0.000e5" and "-0" are false, "0.1" true.
    return mantissa.find_first_of("123456789") != std::string_view::npos;
}

}  // namespace tabvane
