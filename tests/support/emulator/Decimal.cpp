/*
 * Exact decimal arithmetic on a 128-bit unscaled integer plus a scale, capped at 38 significant
 * digits. ParseDecimal collects the digits and scale, folds any exponent into the scale, then
 * fixes a negative scale with ShiftLeft and a scale over 38 with a rounding Rescale.
 * CompareDecimals and AddDecimals first bring both sides to the larger scale through Rescale.
 * Every overflow past 38 digits comes back as nullopt rather than a wrapped value.
 */
#include "support/emulator/Decimal.h"

#include <charconv>
#include <cmath>

namespace tabvane::test::emu {
namespace {

constexpr int kMaxDigits = 38;

__int128 PowerOfTen(int exponent) {
    __int128 result = 1;
    for (int i = 0; i < exponent; ++i) result *= 10;
    return result;
}

__int128 Limit() { return PowerOfTen(kMaxDigits); }

__int128 Magnitude(__int128 value) { return value < 0 ? -value : value; }

// value * 10^digits, none past 38 digits.
std::optional<__int128> ShiftLeft(__int128 value, int digits) {
    for (int i = 0; i < digits; ++i) {
        // Checks before multiplying: a magnitude of 10^37 or more would reach 10^38, so it stops
        // there rather than overflow; 5 shifted by 2 gives 500.
        if (Magnitude(value) >= Limit() / 10) return std::nullopt;
        value *= 10;
    }
    return value;
}

}  // namespace

std::optional<Decimal> ParseDecimal(std::string_view text, bool allowExponent) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    std::size_t end = text.size();
    while (end > i && text[end - 1] == ' ') --end;
    bool negative = false;
    if (i < end && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    __int128 unscaled = 0;
    int scale = 0;
    int digits = 0;
    bool seenPoint = false;
    bool any = false;
    for (; i < end; ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            any = true;
            // Leading zeros don't count toward the 38-digit limit, though they still extend scale:
            // "0.001" counts 1 digit at scale 3.
            if (digits > 0 || c != '0') ++digits;
            if (digits > kMaxDigits) return std::nullopt;
            unscaled = unscaled * 10 + (c - '0');
            if (seenPoint) ++scale;
        } else if (c == '.' && !seenPoint) {
            seenPoint = true;
        } else {
            // Any other character ends the digits; only an exponent may follow, and anything else
            // fails the end check below.
            break;
        }
    }
    if (!any) return std::nullopt;
    int exponent = 0;
    if (i < end && (text[i] == 'e' || text[i] == 'E')) {
        if (!allowExponent) return std::nullopt;
        ++i;
        const char* first = text.data() + i;
        // std::from_chars takes no leading '+', so it is skipped; the parse must also reach the
        // end, so "1E3x" fails.
        if (i < end && text[i] == '+') ++first;
        const auto result = std::from_chars(first, text.data() + end, exponent);
        if (result.ec != std::errc() || result.ptr != text.data() + end) return std::nullopt;
        i = end;
    }
    if (i != end) return std::nullopt;
    // The exponent lowers the scale: "1.5E3" gives unscaled 15 at scale 1-3 = -2, which is then
    // shifted to 1500 at scale 0.
    Decimal value{negative ? -unscaled : unscaled, scale - exponent};
    if (value.scale < 0) {
        const auto shifted = ShiftLeft(value.unscaled, -value.scale);
        if (!shifted) return std::nullopt;
        value = {*shifted, 0};
    }
    // A scale over 38 is rounded down to 38: "1E-40" is unscaled 1 at scale 40, which rounds to 0
    // at scale 38.
    if (value.scale > kMaxDigits) return Rescale(value, kMaxDigits, true);
    return value;
}

std::optional<Decimal> DecimalFromDouble(double number) {
    if (!std::isfinite(number)) return std::nullopt;
    char buffer[64];
    // std::to_chars without a format gives the shortest round-trip text, which may use exponent
    // form, so the parse allows an exponent.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    return ParseDecimal(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)), true);
}

std::string FormatDecimal(const Decimal& value) {
    __int128 magnitude = Magnitude(value.unscaled);
    std::string digits;
    do {
        // Digits come least significant first, so each is prepended; the do-loop writes "0" for
        // zero.
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(magnitude % 10)));
        magnitude /= 10;
    } while (magnitude != 0);
    if (value.scale > 0) {
        if (static_cast<int>(digits.size()) <= value.scale) {
            // Pads with zeros so that a digit precedes the point: unscaled 5 at scale 2 goes "5",
            // then "005", then "0.05".
            digits.insert(0, static_cast<std::size_t>(value.scale) - digits.size() + 1, '0');
        }
        digits.insert(digits.size() - static_cast<std::size_t>(value.scale), ".");
    }
    // The sign comes from unscaled, so zero never prints as "-0".
    return (value.unscaled < 0 ? "-" : "") + digits;
}

std::optional<Decimal> Rescale(const Decimal& value, int scale, bool round) {
    if (scale >= value.scale) {
        // Raising the scale multiplies by powers of ten and fails past 38 digits.
        const auto shifted = ShiftLeft(value.unscaled, scale - value.scale);
        if (!shifted) return std::nullopt;
        return Decimal{*shifted, scale};
    }
    const __int128 divisor = PowerOfTen(value.scale - scale);
    // Integer division truncates toward zero; rounding then goes half away from zero using the
    // remainder's magnitude: -125 at scale 2 to scale 1 gives -12 with remainder 5, 10 >= 10, so
    // -13.
    __int128 quotient = value.unscaled / divisor;
    const __int128 remainder = Magnitude(value.unscaled % divisor);
    if (round && remainder * 2 >= divisor) quotient += value.unscaled < 0 ? -1 : 1;
    return Decimal{quotient, scale};
}

int IntegerDigits(const Decimal& value) {
    // Dividing by 10^scale drops the fraction before counting digits.
    __int128 whole = Magnitude(value.unscaled) / PowerOfTen(value.scale);
    int digits = 0;
    while (whole != 0) {
        ++digits;
        whole /= 10;
    }
    return digits;
}

int CompareDecimals(const Decimal& left, const Decimal& right) {
    const int scale = left.scale > right.scale ? left.scale : right.scale;
    const auto a = Rescale(left, scale, false);
    const auto b = Rescale(right, scale, false);
    if (a && b) return a->unscaled < b->unscaled ? -1 : (a->unscaled > b->unscaled ? 1 : 0);
    // One side does not fit at the common scale: it is the larger in size.
    const int sign = (a ? right : left).unscaled < 0 ? -1 : 1;
    return a ? -sign : sign;
}

std::optional<Decimal> AddDecimals(const Decimal& left, const Decimal& right) {
    const int scale = left.scale > right.scale ? left.scale : right.scale;
    const auto a = Rescale(left, scale, false);
    const auto b = Rescale(right, scale, false);
    if (!a || !b) return std::nullopt;
    const __int128 sum = a->unscaled + b->unscaled;
    // The sum may reach almost 2*10^38, still inside __int128, and is refused there.
    if (Magnitude(sum) >= Limit()) return std::nullopt;
    return Decimal{sum, scale};
}

}  // namespace tabvane::test::emu
