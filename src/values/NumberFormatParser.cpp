/*
 * Recognises the shape of a number text and rewrites texts of a given shape as plain numbers with
 * "." as decimal point and no grouping. DetectNumberFormat tries its rules in a fixed order on one
 * text. ConvertNumber then takes that shape for each value: it returns already-plain texts
 * unchanged, strips quotes and blanks, and hands the rest to one helper per shape. Most helpers
 * end in SeparatedToStandard, which lets separators that leave no doubt win over the column's
 * shape. The decimal separator is fixed at construction, is "." when given empty, and is read only
 * by detection.
 */
#include "values/NumberFormatParser.h"

#include "log/StringHelpers.h"
#include "platform/Error.h"
#include "platform/SystemLocale.h"
#include "platform/Text.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace tabvane {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Counts UTF-8 characters by skipping continuation bytes (those of the form 10xxxxxx), so a
// three-byte character after a comma counts once.
std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

// A "," with a "." somewhere after it: the comma groups thousands.
bool CommaThenDot(std::string_view text) {
    // Only the first comma counts: "1,234.56" is true, "1.234,56" false.
    const auto comma = text.find(',');
    return comma != std::string_view::npos && text.find('.', comma) != std::string_view::npos;
}

// A "." with a "," somewhere after it: the comma is a decimal comma.
bool DotThenComma(std::string_view text) {
    const auto dot = text.find('.');
    return dot != std::string_view::npos && text.find(',', dot) != std::string_view::npos;
}

// Digits, one "E", digits: a decimal exponent, not hexadecimal.
bool IsDecimalExponent(std::string_view text) {
    // "1E5" passes; "E5", "1E", "1E5E" and a lower-case "e" fail.
    const auto e = text.find('E');
    if (e == 0 || e == std::string_view::npos || e + 1 >= text.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i != e && !IsDigit(text[i])) return false;
    }
    return true;
}

bool IsEnclosed(std::string_view text, char quote) {
    return text.size() >= 2 && text.front() == quote && text.back() == quote;
}

// Single quotes come off before double ones, so a text wrapped in both layers unwraps fully;
// blanks are trimmed before and after.
std::string Unquoted(std::string_view text) {
    std::string result = Trim(text);
    if (IsEnclosed(result, '\'')) result = Dequote(result, '\'');
    if (IsEnclosed(result, '"')) result = Dequote(result, '"');
    return Trim(result);
}

// Digits, "." and "-" only, not ending in "-": SeparatedToStandard gives
// such a text back as it is (no grouping comma, no trailing minus), and it
// has nothing to unquote or trim.
bool IsAlreadyStandard(std::string_view text) {
    // An empty text fails, so it still goes through the full conversion.
    if (text.empty() || text.back() == '-') return false;
    for (char c : text) {
        if (!IsDigit(c) && c != '.' && c != '-') return false;
    }
    return true;
}

std::string Negated(std::string_view number) {
    std::string result(1, '-');
    result.append(number);
    return result;
}

// Dots group and the comma is the decimal point: "1.234,56" becomes "1234.56".
std::string DecimalCommaToStandard(std::string text) {
    text = ReplaceAll(text, ".", "");
    return ReplaceAll(text, ",", ".");
}

// A number with "." or "," separators: a trailing minus moves to the front;
// unambiguous separators are read as they stand, ambiguous ones by the
// column's shape.
std::string SeparatedToStandard(std::string text, bool decimalComma) {
    // "1.234,56-" becomes "-1.234,56" before its separators are read.
    if (EndsWith(text, "-")) text = Negated(TextBefore(text, "-"));
    if (CommaThenDot(text)) return ReplaceAll(text, ",", "");
    // Where the separators leave doubt, the column decides: "1,500" gives "1.500" in a
    // decimal-comma column and "1500" otherwise.
    if (decimalComma || DotThenComma(text)) return DecimalCommaToStandard(text);
    return ReplaceAll(text, ",", "");
}

std::string BooleanToStandard(const std::string& text) {
    const std::string word = LowerCase(Trim(text));
    // Any word that is neither one of these nor a non-zero finite number, "no" or "abc" alike,
    // gives "0"; "-2" gives "1".
    if (word == "true" || word == "y" || word == "yes" || word == "是") return "1";
    double number = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
    if (error == std::errc() && end == word.data() + word.size() && std::isfinite(number) && number != 0) return "1";
    return "0";
}

std::string HexToStandard(const std::string& text) {
    std::uint64_t number = 0;
    // Base 16 reading takes upper and lower case but no "0x" prefix; a value over 64 bits fails
    // with result_out_of_range and raises Error, as does an empty text.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number, 16);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        throw Error("'" + text + "' is not a hexadecimal number of at most 64 bits");
    }
    // The largest 64-bit value has 20 decimal digits, well within the buffer.
    char digits[32];
    const auto written = std::to_chars(digits, digits + sizeof digits, number);
    return std::string(digits, written.ptr);
}

std::string DollarToStandard(const std::string& text) {
    const auto dollar = text.find('$');
    if (dollar == std::string::npos) return SeparatedToStandard(text, false);
    // A minus before the sign ("-$12.50") is the amount's own.
    const bool negative = text.substr(0, dollar).find('-') != std::string::npos;
    std::string amount = SeparatedToStandard(Trim(text.substr(dollar + 1)), false);
    // An amount already negative from a trailing minus does not get a second sign.
    if (negative && !amount.starts_with('-')) amount = Negated(amount);
    return amount;
}

// "NumberInt("42")" gives "42": the text after the opening loses one closing parenthesis and its
// quotes; a text without the opening is returned as it is.
std::string UnwrapToStandard(const std::string& text, std::string_view opening) {
    const auto hit = text.find(opening);
    if (hit == std::string::npos) return text;
    std::string inner = text.substr(hit + opening.size());
    if (EndsWith(inner, ")")) inner.pop_back();
    return Unquoted(inner);
}

}  // namespace

const char* NumberFormatName(TNumberFormat format) {
    switch (format) {
        case TNumberFormat::nfUndefined: return "nfUndefined";
        case TNumberFormat::nfNethedland: return "nfNethedland";
        case TNumberFormat::nfBoolean: return "nfBoolean";
        case TNumberFormat::nfHex: return "nfHex";
        case TNumberFormat::nfDollar: return "nfDollar";
        case TNumberFormat::nfNumberInt: return "nfNumberInt";
        case TNumberFormat::nfNumberLong: return "nfNumberLong";
        case TNumberFormat::nfNormal: return "nfNormal";
    }
    // Reached only for a value outside the enumerators.
    return "nfUndefined";
}

// Delegates with the regional separator; the other constructor replaces an empty one by ".".
TNumberFormatParser::TNumberFormatParser() : TNumberFormatParser(CurrentSystemLocale().decimalSeparator) {}

TNumberFormatParser::TNumberFormatParser(std::string decimalSeparator)
    : decimalSeparator_(decimalSeparator.empty() ? "." : std::move(decimalSeparator)) {}

TNumberFormat TNumberFormatParser::DetectNumberFormat(std::string_view text) const {
    const auto comma = text.find(',');
    // When a "." follows the first ",", the comma groups thousands and none of the decimal-comma
    // rules apply.
    if (!CommaThenDot(text)) {
        if (EndsWith(text, "-")) return TNumberFormat::nfNethedland;
        if (comma != std::string_view::npos) {
            const std::string_view before = text.substr(0, comma);
            const std::string_view after = text.substr(comma + 1);
            // With regional ".", "1,234" has three characters after its comma but "1" before it,
            // so it falls through to nfNormal; "0,123", or any such text under a regional ",", is
            // nfNethedland.
            const bool threeAfter = CharacterCount(after) == 3;
            if (threeAfter && (before == "0" || decimalSeparator_ == ",")) return TNumberFormat::nfNethedland;
            // A single comma with other than three characters after it, as in "12,5", can only be
            // a decimal comma; "1,234,567" fails here since a second comma follows.
            if (!threeAfter && after.find(',') == std::string_view::npos) return TNumberFormat::nfNethedland;
        }
    }
    const std::string word = LowerCase(Trim(text));
    for (const char* boolean : {"true", "false", "y", "n", "yes", "no", "是", "否"}) {
        if (word == boolean) return TNumberFormat::nfBoolean;
    }
    // Hex looks at the untrimmed text and upper-case letters only, so "FF" is hexadecimal while "
    // FF" and "ff" fall through; "1E5" stays a decimal exponent.
    if (!text.empty() && !IsDecimalExponent(text)) {
        bool hex = true, letter = false;
        for (char c : text) {
            letter = letter || (c >= 'A' && c <= 'F');
            hex = hex && (IsDigit(c) || (c >= 'A' && c <= 'F'));
        }
        if (hex && letter) return TNumberFormat::nfHex;
    }
    const std::string trimmed = Trim(text);
    // Checked after hex, which never claims a text with "$" or lower-case letters.
    if (trimmed.starts_with("$") || trimmed.starts_with("US$")) return TNumberFormat::nfDollar;
    if (trimmed.starts_with("NumberInt")) return TNumberFormat::nfNumberInt;
    if (trimmed.starts_with("NumberLong")) return TNumberFormat::nfNumberLong;
    return TNumberFormat::nfNormal;
}

// The third parameter, the target, is not read.
std::string TNumberFormatParser::ConvertNumber(std::string_view text, TNumberFormat format, std::string_view) const {
    // Most values are already plain: nothing to unquote, trim or regroup.
    if ((format == TNumberFormat::nfNormal || format == TNumberFormat::nfUndefined) && IsAlreadyStandard(text)) {
        return std::string(text);
    }
    const std::string value = Unquoted(text);
    switch (format) {
        // The final Trim removes blanks left inside, as "12 -" becomes "-12 " when its minus moves
        // to the front.
        case TNumberFormat::nfNethedland: return Trim(SeparatedToStandard(value, true));
        case TNumberFormat::nfBoolean: return BooleanToStandard(value);
        case TNumberFormat::nfHex: return HexToStandard(value);
        case TNumberFormat::nfDollar: return Trim(DollarToStandard(value));
        case TNumberFormat::nfNumberInt: return Trim(UnwrapToStandard(value, "NumberInt("));
        case TNumberFormat::nfNumberLong: return Trim(UnwrapToStandard(value, "NumberLong("));
        case TNumberFormat::nfNormal:
        case TNumberFormat::nfUndefined: return Trim(SeparatedToStandard(value, false));
    }
    // Reached only for a format value outside the enumerators.
    return value;
}

}  // namespace tabvane
