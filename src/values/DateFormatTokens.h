#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tabvane {

// The token language of date format names ("yyyy-mm-dd hh24:mi:ss",
// "dd/mon/yyyy:hh24:mi:ss TZR") and the regular expressions made from it.

// The named token expressions, in their fixed order: "YEAR_4_REG" =
// "(\d{4})" ... "F9_REG" = "(\d{9})".
struct TokenExpression {
    const char* name;
    const char* expression;
};
const std::vector<TokenExpression>& TokenExpressions();

// The token name whose expression is exactly the given text; empty when
// the text is no token expression.
std::string TokenNameOfExpression(std::string_view expression);

// What one piece of a format name stands for.
enum class DatePart {
    Year4,        // yyyy
    Year2,        // yy, read as 20yy
    MonthNumber,  // mm
    MonthName,    // mon
    Day,          // dd
    DayName,      // dy, ignored when read
    Hour,         // hh24, hh, hh12
    Minute,       // mi
    Second,       // ss
    Fraction,     // f-runs, or FF followed by the digit count
    AmPm,         // AM
    ZoneOffset,   // TZR
    ZoneName,     // GMT, UTC
    Blank,        // one blank: one or more blanks in the value
    Literal,      // any other character
};

struct FormatPiece {
    DatePart part;
    std::string text;  // the piece as written in the name
    int digits = 0;    // fraction digits
};

// The pieces of a format name, tokens taken longest first and compared
// without regard to letter case, so the database spellings
// ("YYYY-MM-DD HH24:MI:SS.FF3") split like the names themselves.
std::vector<FormatPiece> SplitFormatName(std::string_view name);

// True for a piece that belongs to a time zone (TZR, GMT, UTC).
bool IsZonePart(DatePart part);

// The detection expression of a format name: "^", the pieces translated,
// "$"; the two-digit month and day forms for the names written without
// separators between them; the four hand-written entries ("yyyymmdd",
// "yyyy.mm.dd hh24:mi:ss.fff", "ISODate", "dd-mm-yy hh24:mi") as they are.
// Matched case-sensitively against the trimmed, upper-cased value.
std::string DetectionExpression(std::string_view formatName);

// The layout of a format name: an expression that accepts what the
// detection expression accepts, with exactly one capturing group per date
// part (groups[i] is the part of group i + 1). A zone group includes the
// blanks that separate it from the text before it, so removing the group
// removes the zone cleanly; a zone offset may also be "Z", and needs its
// sign right after digits ("12+01:00"), so that the last digits of a value
// without a zone are not taken for one. Meant to be compiled
// case-insensitively.
// "ISODate" is the wrapper ISODate("...") around the layout of
// "yyyy-mm-ddThh24:mi:ss.fffTZR"; "dd-mm-yy hh24:mi" reads day, month and
// year as its name says, whatever its detection expression accepts.
struct DateLayout {
    std::string pattern;
    std::vector<DatePart> groups;
};
DateLayout BuildDateLayout(std::string_view formatName);

// The inner format of an ISODate("...") value.
inline constexpr const char* kIsoDateInnerFormat = "yyyy-mm-ddThh24:mi:ss.fffTZR";

}  // namespace tabvane
