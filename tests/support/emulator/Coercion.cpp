/*
 * Converts one SqlValue to the stored form of a SqlType, or raises the emulated server's error for
 * a value the type cannot take. Coerce returns NULL untouched, packs type, value, mode and target
 * into a Context, and dispatches on the type's family to one To* helper. Each helper switches on
 * the value's own kind and throws through the Context for kinds it cannot convert. The mode
 * decides how strict the checks are: Compare skips lengths, ranges and precision, Cast cuts
 * over-long texts and bytes, and Assign rejects them. Dialect branches keep the SQL Server and DB2
 * rules apart.
 */
#include "support/emulator/Coercion.h"

#include "platform/Text.h"
#include "support/emulator/Decimal.h"
#include "support/emulator/ServerError.h"
#include "support/emulator/Temporal.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace tabvane::test::emu {
namespace {

// Holds references to Coerce's arguments, so it must not outlive that call. Its three helpers
// never return; Incompatible names the target column when there is one, and otherwise repeats the
// type's text.
struct Context {
    const SqlType& type;
    const SqlValue& value;
    CoercionMode mode;
    const AssignTarget* target;

    Dialect dialect() const { return type.dialect; }
    [[noreturn]] void Incompatible() const {
        throw errors::IncompatibleValue(dialect(), value.KindName(), type.Text(),
                                        target ? target->column : type.Text());
    }
    [[noreturn]] void InvalidNumber() const { throw errors::InvalidNumber(dialect(), value.AsText(), type.Text()); }
    [[noreturn]] void Overflow() const { throw errors::NumericOverflow(dialect(), type.Text()); }
};

// True for an empty string or a run of spaces only. ToText applies it to the part cut off a text,
// to decide whether the cut loses anything.
bool IsBlankRun(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

// SQL Server reads integers from text only in integer form ("+12", " 7 ").
bool ReadIntegerText(const std::string& text, std::int64_t& value) {
    // Accepts an optional sign followed by digits only, after trimming, so "1.0", "1e3" and " "
    // all fail. For an empty trimmed text, trimmed[0] reads the terminator, i stays 0, and the
    // size test returns false.
    const std::string trimmed = Trim(text);
    std::size_t i = trimmed[0] == '+' || trimmed[0] == '-' ? 1 : 0;
    if (i >= trimmed.size()) return false;
    for (std::size_t j = i; j < trimmed.size(); ++j) {
        if (trimmed[j] < '0' || trimmed[j] > '9') return false;
    }
    // errno is cleared first because strtoll reports overflow only through ERANGE. A text such as
    // "99999999999999999999" passes the digit scan but returns false here.
    errno = 0;
    value = std::strtoll(trimmed.c_str(), nullptr, 10);
    return errno == 0;
}

bool ReadDoubleText(const std::string& text, double& value) {
    const std::string trimmed = Trim(text);
    if (trimmed.empty()) return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtod(trimmed.c_str(), &end);
    // The end pointer must reach the end of the text, so "1.5x" fails. The letter test rejects
    // texts that strtod would read as hex, infinity or NaN ("0x10", "inf", "nan"), while "1e5"
    // still passes.
    return end == trimmed.c_str() + trimmed.size() && errno == 0 && std::isfinite(value) &&
           trimmed.find_first_of("xXnNiI") == std::string::npos;
}

// In Compare mode a value with a fraction is not forced to an integer, so that 2.5 does not
// compare equal to 2.
SqlValue ToInteger(const Context& c) {
    std::int64_t number = 0;
    switch (c.value.type) {
        case SqlValue::Type::Integer: number = c.value.integer; break;
        case SqlValue::Type::Real:
            // Non-finite values and magnitudes at or past the bound raise Overflow before the
            // cast, because casting such a double to int64 is undefined.
            if (!std::isfinite(c.value.real) || std::fabs(c.value.real) >= 9.2233720368547758e18) c.Overflow();
            if (c.mode == CoercionMode::Compare && c.value.real != std::trunc(c.value.real)) return c.value;
            // The cast drops the fraction toward zero: 3.9 becomes 3 and -3.9 becomes -3.
            number = static_cast<std::int64_t>(c.value.real);
            break;
        case SqlValue::Type::Text: {
            // SQL Server takes only integer-form text and raises InvalidNumber for anything else;
            // the break leaves the switch with number already set.
            if (c.dialect() == Dialect::SqlServer) {
                if (ReadIntegerText(c.value.text, number)) break;
                c.InvalidNumber();
            }
            // DB2 casts any number text to an integer, dropping the fraction.
            const auto decimal = ParseDecimal(c.value.text, true);
            if (!decimal) c.InvalidNumber();
            // A scale of 0 with false cuts the fraction rather than rounding it: "12.7" gives 12.
            const auto whole = Rescale(*decimal, 0, false);
            if (!whole || whole->unscaled > INT64_MAX || whole->unscaled < INT64_MIN) c.Overflow();
            // In Compare mode a text with a fraction, such as "12.7", comes back as Real 12.7, so
            // it cannot match 12.
            if (c.mode == CoercionMode::Compare && CompareDecimals(*decimal, *whole) != 0) {
                return SqlValue::Real(std::strtod(Trim(c.value.text).c_str(), nullptr));
            }
            number = static_cast<std::int64_t>(whole->unscaled);
            break;
        }
        default: c.Incompatible();
    }
    // Checked against the type's own minimum and maximum. For example, 40000 into a type whose
    // maximum is 32767 raises Overflow. Compare mode keeps any number that fits int64.
    if (c.mode != CoercionMode::Compare && (number < c.type.minimum || number > c.type.maximum)) c.Overflow();
    return SqlValue::Integer(number);
}

SqlValue ToDecimal(const Context& c) {
    std::optional<Decimal> decimal;
    switch (c.value.type) {
        case SqlValue::Type::Integer: decimal = Decimal{c.value.integer, 0}; break;
        case SqlValue::Type::Real:
            decimal = DecimalFromDouble(c.value.real);
            if (!decimal) c.Overflow();
            break;
        case SqlValue::Type::Text:
            // Only DB2 passes true to ParseDecimal, which is the same flag ToInteger uses for DB2
            // text.
            decimal = ParseDecimal(c.value.text, c.dialect() == Dialect::Db2);
            if (!decimal) c.InvalidNumber();
            break;
        default: c.Incompatible();
    }
    // Compare mode returns the value at its own scale, so no digits are lost before the
    // comparison.
    if (c.mode == CoercionMode::Compare) return SqlValue::Text(FormatDecimal(*decimal));
    // For DECIMAL(5,2), 123.456 becomes 123.46 on SQL Server (rounded) and 123.45 on DB2 (cut).
    // Its 3 integer digits fit 5 - 2 = 3. By contrast, 1234.5 has 4 integer digits and raises
    // Overflow, as does a failed Rescale.
    const auto scaled = Rescale(*decimal, c.type.scale, c.dialect() == Dialect::SqlServer);
    if (!scaled || IntegerDigits(*scaled) > c.type.precision - c.type.scale) c.Overflow();
    return SqlValue::Text(FormatDecimal(*scaled));
}

SqlValue ToFloat(const Context& c) {
    double number = 0;
    switch (c.value.type) {
        case SqlValue::Type::Integer: number = static_cast<double>(c.value.integer); break;
        case SqlValue::Type::Real: number = c.value.real; break;
        case SqlValue::Type::Text:
            if (!ReadDoubleText(c.value.text, number)) c.InvalidNumber();
            break;
        default: c.Incompatible();
    }
    // With precision 24 the value goes through float, so only single precision is kept. Magnitudes
    // past the bound raise Overflow first, since the float cast could not hold them.
    if (c.type.precision == 24 && c.mode != CoercionMode::Compare) {
        if (std::fabs(number) > 3.40282347e38) c.Overflow();
        number = static_cast<double>(static_cast<float>(number));
    }
    return SqlValue::Real(number);
}

// Booleans are stored as Integer 0 or 1. Trimmed text "true" or "false" is matched with SameText;
// otherwise numeric text decides, so "2.5" gives 1 and "0" gives 0, and any other text raises
// InvalidNumber.
SqlValue ToBoolean(const Context& c) {
    switch (c.value.type) {
        case SqlValue::Type::Integer: return SqlValue::Integer(c.value.integer != 0 ? 1 : 0);
        case SqlValue::Type::Real: return SqlValue::Integer(c.value.real != 0 ? 1 : 0);
        case SqlValue::Type::Text: {
            const std::string word = Trim(c.value.text);
            if (SameText(word, "true")) return SqlValue::Integer(1);
            if (SameText(word, "false")) return SqlValue::Integer(0);
            double number = 0;
            if (ReadDoubleText(word, number)) return SqlValue::Integer(number != 0 ? 1 : 0);
            c.InvalidNumber();
        }
        default: c.Incompatible();
    }
}

SqlValue ToText(const Context& c) {
    std::string text;
    switch (c.value.type) {
        case SqlValue::Type::Integer:
        case SqlValue::Type::Real: text = c.value.AsText(); break;
        case SqlValue::Type::Text: text = c.value.text; break;
        case SqlValue::Type::Blob:
            // Blob bytes become text only for SQL Server, and only when they are valid UTF-8.
            if (c.dialect() == Dialect::Db2 || !IsValidUtf8(c.value.text)) c.Incompatible();
            text = c.value.text;
            break;
        default: c.Incompatible();
    }
    if (c.mode == CoercionMode::Compare || c.type.length == kUnlimited) return SqlValue::Text(text);
    // Length is measured in the type's TextUnits. kept.size() is in bytes, so the substr call
    // yields exactly the part that was cut.
    const std::int64_t units = TextUnits(c.type, text);
    if (units > c.type.length) {
        const std::string kept = CutToUnits(c.type, text, c.type.length);
        // With length 3, Assign stores "abc  " as "abc" because the cut part is blank, but raises
        // TooLong for "abcd". Cast cuts both texts to "abc".
        if (c.mode == CoercionMode::Assign && !IsBlankRun(text.substr(kept.size()))) {
            throw errors::TooLong(c.dialect(), c.target ? c.target->fullTable : "", c.target ? c.target->column : "",
                                  text);
        }
        text = kept;
    } else if (c.type.family == TypeFamily::FixedChar) {
        // A fixed-length type is padded with spaces to its length: length 5 turns "ab" into "ab
        // ".
        text.append(static_cast<std::size_t>(c.type.length - units), ' ');
    }
    return SqlValue::Text(text);
}

SqlValue ToBinary(const Context& c) {
    std::string bytes;
    // Only blobs, and text under a SQL Server Cast, become bytes; every other kind is
    // Incompatible.
    if (c.value.type == SqlValue::Type::Blob) {
        bytes = c.value.text;
    } else if (c.value.type == SqlValue::Type::Text && c.dialect() == Dialect::SqlServer &&
               c.mode == CoercionMode::Cast) {
        bytes = c.value.text;  // convert(varbinary, 'text') takes the text's bytes
    } else {
        c.Incompatible();
    }
    if (c.mode == CoercionMode::Compare || c.type.length == kUnlimited) return SqlValue::Blob(bytes);
    const auto length = static_cast<std::size_t>(c.type.length);
    // Unlike text, there is no blank allowance here. Assign raises TooLong for any excess byte and
    // Cast cuts to the length.
    if (bytes.size() > length) {
        if (c.mode == CoercionMode::Assign) {
            throw errors::TooLong(c.dialect(), c.target ? c.target->fullTable : "", c.target ? c.target->column : "",
                                  c.value.AsText());
        }
        bytes.resize(length);
    } else if (c.type.family == TypeFamily::FixedBinary) {
        // forBitData pads with spaces, other fixed binaries with zero bytes. With length 4, "ab"
        // becomes "ab" followed by two zero bytes.
        bytes.append(length - bytes.size(), c.type.forBitData ? ' ' : '\0');
    }
    return SqlValue::Blob(bytes);
}

// Only the four temporal families reach here from Coerce; Date, Time and TimestampOffset map to
// their own kinds, and every other family maps to Timestamp.
TemporalKind KindOf(TypeFamily family) {
    switch (family) {
        case TypeFamily::Date: return TemporalKind::Date;
        case TypeFamily::Time: return TemporalKind::Time;
        case TypeFamily::TimestampOffset: return TemporalKind::TimestampOffset;
        default: return TemporalKind::Timestamp;
    }
}

SqlValue ToTemporal(const Context& c) {
    if (c.value.type != SqlValue::Type::Text) c.Incompatible();
    const TemporalKind kind = KindOf(c.type.family);
    SqlDateTime value;
    // A Syntax result raises InvalidDatetime and a Range result raises DatetimeOutOfRange, each
    // with the type's text.
    switch (ParseTemporal(c.dialect(), c.value.text, kind, value)) {
        case TemporalParse::Syntax: throw errors::InvalidDatetime(c.dialect(), c.value.text, c.type.Text());
        case TemporalParse::Range: throw errors::DatetimeOutOfRange(c.dialect(), c.type.Text());
        case TemporalParse::Ok: break;
    }
    // Types marked minuteRounding round to whole minutes. Other types have their fraction limited
    // to the type's scale.
    if (c.type.minuteRounding) {
        value = RoundToMinute(value);
    } else {
        // SQL Server rounds surplus fraction digits, DB2 cuts them.
        value = LimitFraction(value, c.type.scale, c.dialect() == Dialect::SqlServer, c.type.ticks300);
    }
    // When maxYear is 2079, dates after June 6 of that year are also out of range: 2079-06-07
    // fails and 2079-06-06 passes. Time values skip the year checks altogether.
    const bool afterLast = c.type.maxYear == 2079 && (value.year > 2079 || (value.year == 2079 && value.month > 6) ||
                                                      (value.year == 2079 && value.month == 6 && value.day > 6));
    if (kind != TemporalKind::Time && (value.year < c.type.minYear || value.year > c.type.maxYear || afterLast)) {
        throw errors::DatetimeOutOfRange(c.dialect(), c.type.Text());
    }
    return SqlValue::Text(FormatTemporal(value, kind, c.type.scale));
}

SqlValue ToGuid(const Context& c) {
    // Runs the text rules first, so the source kind and the type's length follow ToText, then
    // trims the result.
    const SqlValue text = ToText(c);
    const std::string trimmed = Trim(text.text);
    // Compare mode returns the upper-cased text without any format check.
    if (c.mode == CoercionMode::Compare) return SqlValue::Text(UpperCase(trimmed));
    // Requires 36 characters in the 8-4-4-4-12 layout, with dashes at offsets 8, 13, 18 and 23 and
    // hex digits everywhere else. A mismatch raises InvalidNumber, and a valid value is stored
    // upper-cased.
    bool valid = trimmed.size() == 36;
    for (std::size_t i = 0; valid && i < trimmed.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        valid = dash ? trimmed[i] == '-' : std::isxdigit(static_cast<unsigned char>(trimmed[i])) != 0;
    }
    if (!valid) c.InvalidNumber();
    return SqlValue::Text(UpperCase(trimmed));
}

}  // namespace

SqlValue Coerce(const SqlType& type, const SqlValue& value, CoercionMode mode, const AssignTarget* target) {
    // NULL returns before dispatch, so no helper ever sees NULL, and a NOT NULL check stays with
    // the caller.
    if (value.IsNull()) return value;
    const Context c{type, value, mode, target};
    switch (type.family) {
        case TypeFamily::Integer: return ToInteger(c);
        case TypeFamily::Decimal: return ToDecimal(c);
        case TypeFamily::Float: return ToFloat(c);
        case TypeFamily::Boolean: return ToBoolean(c);
        case TypeFamily::FixedChar:
        case TypeFamily::VarChar:
        case TypeFamily::Clob: return ToText(c);
        case TypeFamily::FixedBinary:
        case TypeFamily::VarBinary:
        case TypeFamily::Blob: return ToBinary(c);
        case TypeFamily::Date:
        case TypeFamily::Time:
        case TypeFamily::Timestamp:
        case TypeFamily::TimestampOffset: return ToTemporal(c);
        case TypeFamily::Guid: return ToGuid(c);
        // Variant columns keep the value exactly as given.
        case TypeFamily::Variant: return value;
    }
    return value;
}

}  // namespace tabvane::test::emu
