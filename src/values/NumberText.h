#pragma once

#include <charconv>
#include <optional>
#include <string_view>

namespace tabvane {

// Reading plain number texts, the form every number has once the number
// parser rewrote it: "." as decimal point whatever the regional settings,
// no grouping.

// An optional sign, digits, an optional "." with digits, an optional
// decimal exponent ("-12.50", "1e5").
bool IsPlainNumber(std::string_view text);

// A whole number of the integer type: an optional sign and digits only,
// within the type's range.
template <typename Integer>
std::optional<Integer> ReadWholeNumber(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    Integer value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// A plain number as a finite double.
std::optional<double> ReadPlainDouble(std::string_view text);

// A Boolean text: "true" or "false" in any letter case, or a plain number
// (zero is false, any other number true); blanks around it are ignored.
std::optional<bool> ReadBooleanText(std::string_view text);

}  // namespace tabvane
