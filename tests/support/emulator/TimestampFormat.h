#pragma once

#include "access/Values.h"

#include <string_view>

namespace tabvane::test::emu {

// DB2's TIMESTAMP_FORMAT(text, format): reads text by a format made of
// the elements YYYY, YY, MM, MON, DD, DY, DAY, HH24, HH12, HH (12-hour),
// AM/PM (also A.M./P.M.), MI, SS, FF1..FF12, FF (= FF6) and NNNNNN, with
// the separators - . / , ' ; : and blank between them (letter case of
// elements ignored). A separator run in the format stands for any run of
// separators in the text; a number may have fewer digits when a
// non-digit follows. Missing parts default to the current year and month,
// day 1, midnight.
//
// Raises SQL20447N (SQLSTATE 22007) for a format DB2 refuses (unknown
// element, a part given twice, AM/PM with HH24) and SQL20448N (22007) for
// a text that does not fit the format or names an impossible date.
SqlDateTime TimestampFormat(std::string_view text, std::string_view format);

}  // namespace tabvane::test::emu
