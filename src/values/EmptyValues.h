#pragma once

#include <string_view>

namespace tabvane {

// Texts that stand for "no value" in source data.

// Exactly "null" or "(null)" (letter case matters: "NULL" is a value).
bool IsNullText(std::string_view text);

// Empty, "-", "--", or "N/A" in any letter case.
bool IsEmptyValue(std::string_view text);

// IsEmptyValue, "null" (exact), or one of the placeholder dates
// "1899-12-31", "1899-12-31 00:00:00", "1900-01-01", "1900-01-01 00:00:00",
// "0000-00-00 00:00:00.0", "00-00-0000", "0/0/0 0:0:0.0" (exact).
bool IsEmptyDate(std::string_view text);

}  // namespace tabvane
