#pragma once

#include <string>
#include <string_view>

namespace tabvane {

// The shape of the number texts of a column, detected from its first value.
enum class TNumberFormat {
    nfUndefined,   // not yet detected
    nfNethedland,  // decimal comma, optional "." grouping and trailing minus
    nfBoolean,     // a boolean word
    nfHex,         // hexadecimal digits
    nfDollar,      // amount with a leading "$" or "US$"
    nfNumberInt,   // NumberInt(...)
    nfNumberLong,  // NumberLong(...)
    nfNormal,      // "." decimal point, "," grouping
};

// The member name, as written to the log: "nfNethedland".
const char* NumberFormatName(TNumberFormat format);

// Recognises the shape of a number text and rewrites texts of that shape
// into plain number texts with "." as decimal point and no grouping, for
// binding as a parameter ("DB") and for statement text ("SQL") alike: no
// database reads a regional decimal comma. The regional decimal separator
// only helps to read regional input ("1,500" is 1.5 where "," is the
// decimal separator).
class TNumberFormatParser {
public:
    // Reads the decimal separator of the user's regional settings.
    TNumberFormatParser();
    explicit TNumberFormatParser(std::string decimalSeparator);

    const std::string& DecimalSeparator() const { return decimalSeparator_; }

    // The first rule that holds (never nfUndefined):
    // 1. nfNethedland: the text ends with "-", or has a "," with exactly 3
    //    characters after it and "0" or nothing but a regional decimal
    //    comma before it, or has one "," with other than 3 characters
    //    after it; never when a "." follows the first "," (then the ","
    //    groups thousands: "1,234.56");
    // 2. nfBoolean: trimmed and lower-cased "true", "false", "y", "n",
    //    "yes", "no", "是", "否";
    // 3. nfHex: only 0-9 and A-F with at least one letter, except a
    //    decimal exponent such as "1E5";
    // 4. nfDollar, 5. nfNumberInt, 6. nfNumberLong: the trimmed text starts
    //    with "$" or "US$", "NumberInt", "NumberLong";
    // 7. nfNormal.
    TNumberFormat DetectNumberFormat(std::string_view text) const;

    // The plain number text of a value of the given shape. Enclosing
    // single, then double quotes are removed first (a doubled quote inside
    // becomes one), and blanks at both ends. A trailing minus becomes a
    // leading one. A text whose separators leave no doubt ("1,234.56",
    // "1.234,56") is read by them whatever the column's shape; otherwise
    // the shape decides ("1,500" is 1500 in a normal column, 1.5 in a
    // decimal-comma one). Booleans give "1" for "true", "y", "yes", "是" or
    // a non-zero number, "0" for anything else. Hexadecimal converts
    // exactly as an unsigned 64-bit number. target ("DB" or "SQL") does not
    // change the result.
    //
    // Raises Error for a hexadecimal text that is no 64-bit number; texts
    // that are no numbers otherwise come out rewritten but unchecked.
    std::string ConvertNumber(std::string_view text, TNumberFormat format, std::string_view target = "DB") const;

private:
    std::string decimalSeparator_;
};

}  // namespace tabvane
