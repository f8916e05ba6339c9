#pragma once

#include "platform/SystemLocale.h"
#include "values/DateTimeValue.h"

#include <random>
#include <string>
#include <string_view>

namespace tabvane::test {

// Writes an instant as a value text of a date format name, the way source
// data carries it: month names and AM/PM designators of the given locale
// (English ones where the locale has none), English day names, 12-hour
// clock for "hh" beside "AM", a random time zone offset for "TZR", numbers
// with or without leading zeros where the format allows both.
std::string FormatDateAs(const DateTimeValue& instant, std::string_view formatName, const SystemLocale& locale,
                         std::mt19937& random);

// What a value of the format can say about the instant: parts the format
// lacks take 1900-01-01 00:00:00, the fraction is cut to the format's digits.
DateTimeValue ExpressibleInstant(const DateTimeValue& instant, std::string_view formatName);

// A random instant of the years 2000-2099 with a nine-digit fraction.
DateTimeValue RandomInstant(std::mt19937& random);

}  // namespace tabvane::test
