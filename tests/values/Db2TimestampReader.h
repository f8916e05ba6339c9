#pragma once

#include "values/DateTimeValue.h"

#include <string>
#include <string_view>

namespace tabvane::test {

// Reads a value text under a TIMESTAMP_FORMAT format string the way DB2
// documents it, so tests can check that a converted value and its format
// string fit together without a DB2 server.
//
// Format elements (any letter case): YYYY, YY (20yy), MM, MON (English
// abbreviation), DD, DY (English abbreviation, ignored), HH24, HH12 and HH
// (01-12), MI, SS, FF1-FF12 and FF (= FF6), AM and PM. Separators: "-",
// ".", "/", ",", "'", ";", ":" and blank; a run of them in the format asks
// for a run of any of them in the value. Any other character makes the
// format invalid. A number takes up to its width in digits, and exactly
// its width when another element follows without a separator. AM/PM sets
// the half of the day for HH and HH12 and is ignored beside HH24. Missing
// parts take 1900-01-01 00:00:00.
struct Db2ReadResult {
    bool ok = false;
    DateTimeValue value;
    std::string error;
};
Db2ReadResult ReadDb2Timestamp(std::string_view value, std::string_view format);

}  // namespace tabvane::test
