/*
 * Builds the values bound to statement parameters and turns them into short log text. Null,
 * Integer, LargeInt, Float and Bool hand off to their Set methods. The text, bytes, decimal and
 * large-object factories instead fill a fresh value through Make. Every Set method starts with
 * Reset, which zeroes all payload fields before the new one is written. So a value reused record
 * after record never carries an old integer, real, flag or text into its new kind. Describe reads
 * only the field that the current kind names.
 */
#include "access/Values.h"

#include "log/StringHelpers.h"
#include "platform/Text.h"

#include <charconv>

namespace tabvane {
namespace {

// Cut applies this limit after quotes are doubled or bytes turned to hex, so it counts output
// characters. Example: a 250-character result logs as its first 200 characters plus "...", 203 in
// all.
constexpr std::size_t kDescribeLimit = 200;

std::string Cut(const std::string& text) {
    return text.size() > kDescribeLimit ? text.substr(0, kDescribeLimit) + "..." : text;
}

// Only kind and type are set here; every other field keeps the default of a freshly built value.
ParamValue Make(ParamValue::Kind kind, TFieldType type) {
    ParamValue value;
    value.kind = kind;
    value.type = type;
    return value;
}

}  // namespace

// Going through SetNull gives the factory and the in-place path one place that defines a NULL of a
// type.
ParamValue ParamValue::Null(TFieldType type) {
    ParamValue value;
    value.SetNull(type);
    return value;
}

ParamValue ParamValue::String(std::string text) {
    ParamValue value = Make(Kind::Text, TFieldType::ftString);
    value.text = std::move(text);
    return value;
}

ParamValue ParamValue::WideString(std::string text) {
    ParamValue value = Make(Kind::WideText, TFieldType::ftWideString);
    value.text = std::move(text);
    value.wide = true;
    return value;
}

ParamValue ParamValue::Integer(std::int32_t number) {
    ParamValue value;
    value.SetInteger(number);
    return value;
}

ParamValue ParamValue::LargeInt(std::int64_t number) {
    ParamValue value;
    value.SetLargeInt(number);
    return value;
}

ParamValue ParamValue::Float(double number) {
    ParamValue value;
    value.SetFloat(number);
    return value;
}

ParamValue ParamValue::Bool(bool flag) {
    ParamValue value;
    value.SetBool(flag);
    return value;
}

ParamValue ParamValue::Decimal(std::string digits) {
    ParamValue value = Make(Kind::Decimal, TFieldType::ftBCD);
    value.text = std::move(digits);
    return value;
}

ParamValue ParamValue::Binary(std::string bytes) {
    ParamValue value = Make(Kind::Bytes, TFieldType::ftVarBytes);
    value.text = std::move(bytes);
    return value;
}

// Unlike the other factories, the type comes from the caller, so a text large object can carry
// whichever large-object field type the column has.
ParamValue ParamValue::TextLob(std::string text, TFieldType type, bool wide) {
    ParamValue value = Make(Kind::TextLob, type);
    value.text = std::move(text);
    value.wide = wide;
    return value;
}

ParamValue ParamValue::BinaryLob(std::string bytes, TFieldType type) {
    ParamValue value = Make(Kind::BinaryLob, type);
    value.text = std::move(bytes);
    return value;
}

namespace {

// Clears the value to a kind and type, keeping the text's storage.
void Reset(ParamValue& value, ParamValue::Kind kind, TFieldType type) {
    value.kind = kind;
    value.type = type;
    value.text.clear();
    value.integer = 0;
    value.real = 0;
    value.boolean = false;
    // Clearing wide matters when a former WideText value is set to Text, which must bind as narrow
    // characters again.
    value.wide = false;
}

}  // namespace

void ParamValue::SetNull(TFieldType nullType) { Reset(*this, Kind::Null, nullType); }

// Reset runs first so the kind and flags are right. The assign that follows can reuse the capacity
// that clear left in place.
void ParamValue::SetString(std::string_view value) {
    Reset(*this, Kind::Text, TFieldType::ftString);
    text.assign(value);
}

void ParamValue::SetWideString(std::string_view value) {
    Reset(*this, Kind::WideText, TFieldType::ftWideString);
    text.assign(value);
    wide = true;
}

void ParamValue::SetInteger(std::int32_t value) {
    Reset(*this, Kind::Int32, TFieldType::ftInteger);
    integer = value;
}

void ParamValue::SetLargeInt(std::int64_t value) {
    Reset(*this, Kind::Int64, TFieldType::ftLargeint);
    integer = value;
}

void ParamValue::SetFloat(double value) {
    Reset(*this, Kind::Double, TFieldType::ftFloat);
    real = value;
}

void ParamValue::SetBool(bool value) {
    Reset(*this, Kind::Boolean, TFieldType::ftBoolean);
    boolean = value;
}

void ParamValue::SetDecimal(std::string_view digits) {
    Reset(*this, Kind::Decimal, TFieldType::ftBCD);
    text.assign(digits);
}

std::string ParamValue::Describe() const {
    switch (kind) {
        case Kind::Unbound: return "<unbound>";
        case Kind::Null: return "NULL";
        case Kind::Text:
        case Kind::WideText:
        // Example: O'Neil logs as 'O''Neil', which reads back as the same text in SQL.
        case Kind::TextLob: return "'" + Cut(ReplaceAll(text, "'", "''")) + "'";
        case Kind::Int32:
        case Kind::Int64: return std::to_string(integer);
        case Kind::Double: {
            char buffer[64];
            // Without a precision argument, to_chars writes the shortest text that reads back as
            // the same double, e.g. 0.1 as "0.1". Sixty-four characters hold any such form.
            const auto result = std::to_chars(buffer, buffer + sizeof buffer, real);
            return std::string(buffer, result.ptr);
        }
        case Kind::Boolean: return boolean ? "TRUE" : "FALSE";
        // Decimal digits are logged unquoted and uncut, exactly as they will be bound.
        case Kind::Decimal: return text;
        case Kind::Bytes:
        case Kind::BinaryLob: return "X'" + Cut(BytesToHex(text)) + "'";
    }
    // Reached only when kind holds a value outside the listed enumerators.
    return {};
}

}  // namespace tabvane
