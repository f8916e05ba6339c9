#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tabvane::test::emu {

// An exact decimal number: unscaled digits and a scale (digits after the
// point), up to 38 digits, so decimals of both servers are kept without
// rounding. Stored in the emulators' tables as text ("-12.50").
struct Decimal {
    __int128 unscaled = 0;
    int scale = 0;
};

// Reads "12", "-12.50", "+.5", " 7 " (blanks around allowed) and, when
// allowExponent, "1.5E3". None for anything else or beyond 38 digits.
std::optional<Decimal> ParseDecimal(std::string_view text, bool allowExponent);
// The shortest text that reads back as the double, as a decimal.
std::optional<Decimal> DecimalFromDouble(double value);

// The number with exactly `scale` digits after the point ("12.50", "-0.05",
// "7" for scale 0).
std::string FormatDecimal(const Decimal& value);

// The number at another scale: extra digits cut (truncate) or rounded
// half away from zero. None when the result needs more than 38 digits.
std::optional<Decimal> Rescale(const Decimal& value, int scale, bool round);

// Digits before the point (0 for |value| < 1).
int IntegerDigits(const Decimal& value);

// -1, 0 or 1.
int CompareDecimals(const Decimal& left, const Decimal& right);
std::optional<Decimal> AddDecimals(const Decimal& left, const Decimal& right);

}  // namespace tabvane::test::emu
