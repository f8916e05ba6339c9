/*
 * Builds SqlValue instances of SQLite's five storage classes, renders them as text and kind names
 * for messages, and maps a bound ODBC parameter onto one of those classes. Text and Blob share the
 * `text` member, so every reader has to switch on `type` to tell them apart.
 */
#include "support/emulator/SqlValue.h"

#include "access/odbc/OdbcValueText.h"
#include "log/StringHelpers.h"

namespace tabvane::test::emu {

SqlValue SqlValue::Integer(std::int64_t value) {
    SqlValue result;
    result.type = Type::Integer;
    result.integer = value;
    return result;
}

SqlValue SqlValue::Real(double value) {
    SqlValue result;
    result.type = Type::Real;
    result.real = value;
    return result;
}

SqlValue SqlValue::Text(std::string value) {
    SqlValue result;
    result.type = Type::Text;
    result.text = std::move(value);
    return result;
}

// The bytes go into the same `text` member as Text uses; only `type` marks them as binary.
SqlValue SqlValue::Blob(std::string bytes) {
    SqlValue result;
    result.type = Type::Blob;
    result.text = std::move(bytes);
    return result;
}

// NULL and empty text both give "", so this cannot tell them apart. Integer(-5) gives "-5".
std::string SqlValue::AsText() const {
    switch (type) {
        case Type::Null: return {};
        case Type::Integer: return std::to_string(integer);
        case Type::Real: return FloatText(real);
        case Type::Text: return text;
        case Type::Blob: return BytesToHex(text);
    }
    return {};
}

const char* SqlValue::KindName() const {
    switch (type) {
        case Type::Integer: return "int";
        case Type::Real: return "float";
        case Type::Blob: return "varbinary";
        // Null falls into this branch together with Text, so it also reports "varchar".
        default: return "varchar";
    }
}

// Decimals stay text so that no digit is lost to a double, unbound parameters count as NULL, and a
// true Boolean becomes Integer 1.
SqlValue FromParam(const ParamValue& param) {
    switch (param.kind) {
        case ParamValue::Kind::Unbound:
        case ParamValue::Kind::Null: return SqlValue::Null();
        case ParamValue::Kind::Text:
        case ParamValue::Kind::WideText:
        case ParamValue::Kind::TextLob:
        case ParamValue::Kind::Decimal: return SqlValue::Text(param.text);
        case ParamValue::Kind::Int32:
        case ParamValue::Kind::Int64: return SqlValue::Integer(param.integer);
        case ParamValue::Kind::Double: return SqlValue::Real(param.real);
        case ParamValue::Kind::Boolean: return SqlValue::Integer(param.boolean ? 1 : 0);
        case ParamValue::Kind::Bytes:
        case ParamValue::Kind::BinaryLob: return SqlValue::Blob(param.text);
    }
    // Reached only for a kind value outside the listed enumerators.
    return SqlValue::Null();
}

}  // namespace tabvane::test::emu
