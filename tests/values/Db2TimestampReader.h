#pragma once

#include "values/DateTimeValue.h"

#include <string>
#include <string_view>

namespace tabvane::test {

// Reads a value text under a TIMESTAMP_FORMAT format string with the DB2
// emulator's model of that function (the one model the tests have), so
// tests can check that a converted value and its format string fit
// together. Parts the format does not give read as 1900-01-01 00:00:00,
// as the date format parser reads them, where DB2 takes the current year
// and month.
struct Db2ReadResult {
    bool ok = false;
    DateTimeValue value;
    std::string error;
};
Db2ReadResult ReadDb2Timestamp(std::string_view value, std::string_view format);

}  // namespace tabvane::test
