#pragma once

#include "access/Values.h"

#include <cstddef>
#include <string>
#include <string_view>

// Texts of values as the ODBC provider hands them on or binds them:
// independent of the process locale ("." as the decimal separator).
namespace tabvane {

// An exact decimal number as plain digits ("-1234.5600"), with the
// precision and scale a DECIMAL parameter declares for it.
struct PlainDecimal {
    std::string text;
    std::size_t precision = 1;
    std::size_t scale = 0;
};
// Accepts an optional sign, digits with one optional "." and an optional
// decimal exponent ("1.5E+3" gives "1500"). Error for any other text.
PlainDecimal ToPlainDecimal(std::string_view text);

// A decimal text of a driver in our form: "." as separator, a leading
// zero before it (".5" from SQL Server gives "0.5"), no blanks.
std::string NormalizeDecimalText(std::string_view text);

// The shortest text that reads back as the same number ("0.1", "1e+20");
// "Infinity", "-Infinity" and "NaN" for the numbers that are not finite.
std::string FloatText(double value);
std::string FloatText(float value);

// "yyyy-mm-dd", "hh:mm:ss" or both with a blank between; the fraction of
// a second follows a "." when not zero, without trailing zeros.
std::string DateTimeText(const SqlDateTime& value, bool withDate, bool withTime);

// Reads "yyyy-mm-dd hh:mm:ss.fffffff +hh:mm", "hh:mm:ss.ffffff" and their
// shorter forms (":" or "." between time parts). Error naming the column
// when the text is none of these.
SqlDateTime ParseDateTimeText(std::string_view text, const std::string& column);

}  // namespace tabvane
