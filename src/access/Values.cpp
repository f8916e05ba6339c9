#include "access/Values.h"

#include "log/StringHelpers.h"
#include "platform/Text.h"

#include <charconv>

namespace tabvane {
namespace {

constexpr std::size_t kDescribeLimit = 200;

std::string Cut(const std::string& text) {
    return text.size() > kDescribeLimit ? text.substr(0, kDescribeLimit) + "..." : text;
}

ParamValue Make(ParamValue::Kind kind, TFieldType type) {
    ParamValue value;
    value.kind = kind;
    value.type = type;
    return value;
}

}  // namespace

ParamValue ParamValue::Null(TFieldType type) { return Make(Kind::Null, type); }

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
    ParamValue value = Make(Kind::Int32, TFieldType::ftInteger);
    value.integer = number;
    return value;
}

ParamValue ParamValue::LargeInt(std::int64_t number) {
    ParamValue value = Make(Kind::Int64, TFieldType::ftLargeint);
    value.integer = number;
    return value;
}

ParamValue ParamValue::Float(double number) {
    ParamValue value = Make(Kind::Double, TFieldType::ftFloat);
    value.real = number;
    return value;
}

ParamValue ParamValue::Bool(bool flag) {
    ParamValue value = Make(Kind::Boolean, TFieldType::ftBoolean);
    value.boolean = flag;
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

std::string ParamValue::Describe() const {
    switch (kind) {
        case Kind::Unbound: return "<unbound>";
        case Kind::Null: return "NULL";
        case Kind::Text:
        case Kind::WideText:
        case Kind::TextLob: return "'" + Cut(ReplaceAll(text, "'", "''")) + "'";
        case Kind::Int32:
        case Kind::Int64: return std::to_string(integer);
        case Kind::Double: {
            char buffer[64];
            const auto result = std::to_chars(buffer, buffer + sizeof buffer, real);
            return std::string(buffer, result.ptr);
        }
        case Kind::Boolean: return boolean ? "TRUE" : "FALSE";
        case Kind::Decimal: return text;
        case Kind::Bytes:
        case Kind::BinaryLob: return "X'" + Cut(BytesToHex(text)) + "'";
    }
    return {};
}

}  // namespace tabvane
