#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tabvane {

// Spreadsheet serial date values: days since 1899-12-30, the fraction being
// the time of day.
enum class ExcelFormat { Date, Time, DateTime };

// The Excel format a format name denotes: "Excel Date", "Excel Time" or
// "Excel DateTime" in any letter case (detection and the database spelling
// upper-case them); none for every other name.
std::optional<ExcelFormat> ExcelFormatOf(std::string_view formatName);

// The text of a serial value for the database's own conversion:
// - below 1: the time of day "hh:mi:ss";
// - otherwise "yyyy-mm-dd hh:mi:ss" when the text has a fraction part or
//   the format is DateTime, else "yyyy-mm-dd".
// The time is rounded to the nearest second, computed from the decimal
// digits of the text (no binary rounding on the way). The text may use "."
// or the regional decimal separator; surrounding blanks are ignored.
//
// Returns none for a text that is not a number and for a negative serial:
// the caller passes such a value on unchanged and the database rejects
// that row. Raises Error "'<serial>' is not a valid date and time" (the
// serial printed like printf's %g) for a serial after 9999-12-31.
std::optional<std::string> ConvertExcelSerial(std::string_view text, ExcelFormat format,
                                              std::string_view decimalSeparator);

}  // namespace tabvane
