#pragma once

#include "access/FieldType.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tabvane {

// A date and time of a result column, as the database delivers it.
struct SqlDateTime {
    int year = 0, month = 0, day = 0;
    int hour = 0, minute = 0, second = 0;
    std::uint32_t nanosecond = 0;  // fraction of the second, 0..999,999,999
    bool hasOffset = false;        // a time-zone offset is present (ftTimeStampOffset)
    int offsetMinutes = 0;         // signed offset from UTC, e.g. -330 for -05:30
};

// One value bound to a statement parameter. The declared type travels with
// every value: a NULL is a NULL of a type, a large object knows whether it
// is text or bytes.
struct ParamValue {
    enum class Kind {
        Unbound,    // never set: executing raises an error naming the parameter
        Null,       // NULL of `type`
        Text,       // `text`, UTF-8, bound as narrow characters
        WideText,   // `text`, UTF-8, bound as wide (UTF-16) characters
        Int32,      // `integer`
        Int64,      // `integer`
        Double,     // `real`
        Boolean,    // `boolean`
        Decimal,    // `text`: an exact decimal number with "." ("-12.50"), bound without rounding
        Bytes,      // `text` holds the raw bytes
        TextLob,    // `text`, UTF-8, streamed as a character large object (wide when `wide`)
        BinaryLob,  // `text` holds the raw bytes, streamed as a binary large object
    };

    Kind kind = Kind::Unbound;
    TFieldType type = TFieldType::ftUnknown;
    std::string text;
    std::int64_t integer = 0;
    double real = 0;
    bool boolean = false;
    bool wide = false;

    static ParamValue Null(TFieldType type);
    static ParamValue String(std::string text);
    static ParamValue WideString(std::string text);
    static ParamValue Integer(std::int32_t value);
    static ParamValue LargeInt(std::int64_t value);
    static ParamValue Float(double value);
    static ParamValue Bool(bool value);
    static ParamValue Decimal(std::string digits);
    static ParamValue Binary(std::string bytes);
    static ParamValue TextLob(std::string text, TFieldType type, bool wide);
    static ParamValue BinaryLob(std::string bytes, TFieldType type);

    // The same values set in place: the text keeps its storage, so a
    // value converted again for every record allocates nothing once its
    // storage is large enough.
    void SetNull(TFieldType nullType);
    void SetString(std::string_view value);
    void SetWideString(std::string_view value);
    void SetInteger(std::int32_t value);
    void SetLargeInt(std::int64_t value);
    void SetFloat(double value);
    void SetBool(bool value);
    void SetDecimal(std::string_view digits);

    // A short text for logs: NULL, 'text' (quotes doubled), 42, X'0AFF'.
    // Large values are cut with "..." after 200 characters.
    std::string Describe() const;
};

}  // namespace tabvane
