#pragma once

#include "log/Regex.h"
#include "values/DateFormatTokens.h"

#include <string>
#include <string_view>
#include <vector>

namespace tabvane {

// Names with a meaning of their own beside the format names.
inline constexpr const char* kAutoDetectChoice = "Auto Detect";             // first entry offered to the user
inline constexpr const char* kAutoDetectFormat = "auto detect";             // any letter case
inline constexpr const char* kDetectPerRecordFormat = "detect per record";  // any letter case
inline constexpr const char* kCannotDetect = "Cannot Detect";               // compared upper-cased
inline constexpr const char* kCannotDetectRaw = "CANNOT DETECT";
inline constexpr const char* kExcelDate = "Excel Date";
inline constexpr const char* kExcelTime = "Excel Time";
inline constexpr const char* kExcelDateTime = "Excel DateTime";
inline constexpr const char* kDefaultFormatName = "yyyy-mm-dd hh24:mi:ss";

// Fractions of a second go to the database with this many digits (a
// timestamp's default precision), under the fraction element
// kLoadedFractionFormat that follows the seconds of a format.
inline constexpr int kLoadedFractionDigits = 6;
inline constexpr const char* kLoadedFractionFormat = ".ffffff";
// The one layout into which values of a "detect per record" column are
// rewritten, each read by the format detected for it alone.
inline constexpr const char* kDetectedValueLayout = "yyyy-mm-dd hh24:mi:ss.ffffff";

// One format of the fixed list: its name, its detection expression
// (compiled), and its layout (compiled case-insensitively) for reading the
// parts of a value.
struct DateFormatEntry {
    std::string name;
    std::string expression;
    Regex detector;
    DateLayout layout;
    Regex layoutRegex;
};

// The 85 formats in detection order. Built and compiled once per process,
// never changed; safe to read from any thread.
const std::vector<DateFormatEntry>& DateFormatCatalog();

// The entry of a format name, compared without regard to letter case;
// null when the name is not in the list.
const DateFormatEntry* FindDateFormat(std::string_view name);

}  // namespace tabvane
