#pragma once

#include "access/Values.h"

#include <cstdint>
#include <string>

namespace tabvane::test::emu {

// One value as SQLite holds it: NULL, a 64-bit integer, a double, UTF-8
// text or bytes. The emulators store every server type as one of these
// (decimals and dates as canonical text, see SqlType).
struct SqlValue {
    enum class Type { Null, Integer, Real, Text, Blob };

    Type type = Type::Null;
    std::int64_t integer = 0;
    double real = 0;
    std::string text;  // Text: UTF-8; Blob: the bytes

    static SqlValue Null() { return {}; }
    static SqlValue Integer(std::int64_t value);
    static SqlValue Real(double value);
    static SqlValue Text(std::string value);
    static SqlValue Blob(std::string bytes);

    bool IsNull() const { return type == Type::Null; }
    // The value as text: integers and doubles in their shortest form,
    // bytes as upper-case hexadecimal (for messages); "" for NULL.
    std::string AsText() const;
    // The server's word for the kind of value, for messages ("varchar").
    const char* KindName() const;
};

// The value a bound parameter carries: texts as Text, numbers as Integer
// or Real, exact decimals as Text, booleans as 1/0, bytes as Blob.
SqlValue FromParam(const ParamValue& param);

}  // namespace tabvane::test::emu
