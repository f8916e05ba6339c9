#pragma once

#include "log/Regex.h"
#include "values/DateFormatTokens.h"
#include "values/DateLocaleTranslator.h"
#include "values/DateTimeValue.h"

namespace tabvane {

// The date and time parts of a value, read from a match of a format's
// layout (BuildDateLayout) in the order of the format's tokens.
struct DateParts {
    DateTimeValue value;  // parts the format lacks keep their defaults
    bool hasDate = false;
    bool hasTime = false;
    bool hasSecond = false;
    int fractionDigits = 0;
    bool monthKnown = true;  // false for a month name the translator cannot read
};

// Reads the groups: the calendar year (yy as 20yy), month numbers or names
// (through the translator: regional or English abbreviations), a 0-23 hour
// (12 AM is 0, PM adds 12 below 12; regional designators understood), the
// fraction to the nanosecond. Day names and zones are skipped.
DateParts ReadDateParts(const RegexMatch& match, const DateLayout& layout, const TDateLocaleTranslator& translator);

// Parts that can be a date and time at all: month 1-12, a day the month
// has (up to 31 when the month name is unknown), hour 0-23 or 24:00:00,
// minute and second 0-59. Detection uses it to pass over "13.11.00" as
// yy.mm.dd (day 0) to dd.mm.yy.
bool IsPossibleDateTime(const DateParts& parts);

}  // namespace tabvane
