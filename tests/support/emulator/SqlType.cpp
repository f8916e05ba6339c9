/*
 * Maps a type name, as written in a table definition or a conversion, onto a SqlType for one of
 * two dialects. It looks up the lower-cased spelling in a per-dialect table and checks the written
 * arguments against that entry's defaults and limits. The resolved SqlType then feeds the
 * reporting helpers: a canonical spelling, a field type and size, and length, precision and scale
 * figures in which -1 and -2 stand for "long" and "none". TextUnits and CutToUnits measure and
 * trim UTF-8 values in the type's own unit: bytes, UTF-16 units or characters.
 */
#include "support/emulator/SqlType.h"

#include "platform/Text.h"
#include "support/emulator/ServerError.h"

#include <charconv>
#include <limits>
#include <optional>

namespace tabvane::test::emu {
namespace {

// How a type takes arguments.
enum class Args { None, Length, LengthOrMax, LobLength, PrecisionScale, FloatBits, Fraction };

// Bits combined in Entry::flags: kWide makes values count in UTF-16 units and kBytes in bytes,
// kTicks300 and kMinute become ticks300 and minuteRounding, and kLengthRequired refuses a missing
// length.
enum Flags { kWide = 1, kBytes = 2, kTicks300 = 4, kMinute = 8, kLengthRequired = 16 };

// One spelling of a type. Decimals without arguments (money) keep their
// scale in `minimum`; times keep their year range in minimum/maximum.
struct Entry {
    std::string_view spelling;  // lower-case words, one blank between
    TypeFamily family;
    std::string_view name;  // catalog spelling
    Args args;
    std::int64_t columnDefault;  // length, precision or fraction digits when not written
    // Differs from columnDefault only for the char and binary length types of SqlServer: 1 in a
    // column, 30 in a conversion.
    std::int64_t castDefault;    // the same in a conversion
    // Upper bound for a written length, precision or fraction digit count; 0 where no argument is
    // taken.
    std::int64_t largest;
    int flags;
    // Integer and boolean entries keep their value range here, which FieldTypeOf and
    // CatalogPrecision read back through SqlType::maximum.
    std::int64_t minimum;
    std::int64_t maximum;
};

constexpr std::int64_t kMin64 = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();
// Default LOB length when none is written, the same as "1M".
constexpr std::int64_t kLob = 1048576;

// Several spellings share one catalog name, e.g. integer becomes int and rowversion becomes
// timestamp, which here is an 8-byte FixedBinary rather than a temporal type.
constexpr Entry kSqlServerTypes[] = {
    {"bigint", TypeFamily::Integer, "bigint", Args::None, 0, 0, 0, 0, kMin64, kMax64},
    {"int", TypeFamily::Integer, "int", Args::None, 0, 0, 0, 0, -2147483648LL, 2147483647LL},
    {"integer", TypeFamily::Integer, "int", Args::None, 0, 0, 0, 0, -2147483648LL, 2147483647LL},
    {"smallint", TypeFamily::Integer, "smallint", Args::None, 0, 0, 0, 0, -32768, 32767},
    {"tinyint", TypeFamily::Integer, "tinyint", Args::None, 0, 0, 0, 0, 0, 255},
    {"bit", TypeFamily::Boolean, "bit", Args::None, 0, 0, 0, 0, 0, 1},
    {"decimal", TypeFamily::Decimal, "decimal", Args::PrecisionScale, 18, 18, 38, 0, 0, 0},
    {"dec", TypeFamily::Decimal, "decimal", Args::PrecisionScale, 18, 18, 38, 0, 0, 0},
    {"numeric", TypeFamily::Decimal, "numeric", Args::PrecisionScale, 18, 18, 38, 0, 0, 0},
    {"money", TypeFamily::Decimal, "money", Args::None, 19, 19, 19, 0, 4, 0},
    {"smallmoney", TypeFamily::Decimal, "smallmoney", Args::None, 10, 10, 10, 0, 4, 0},
    {"float", TypeFamily::Float, "float", Args::FloatBits, 53, 53, 53, 0, 0, 0},
    {"real", TypeFamily::Float, "real", Args::None, 24, 24, 24, 0, 0, 0},
    {"date", TypeFamily::Date, "date", Args::None, 0, 0, 0, 0, 1, 9999},
    {"time", TypeFamily::Time, "time", Args::Fraction, 7, 7, 7, 0, 1, 9999},
    {"datetime", TypeFamily::Timestamp, "datetime", Args::None, 3, 3, 3, kTicks300, 1753, 9999},
    {"datetime2", TypeFamily::Timestamp, "datetime2", Args::Fraction, 7, 7, 7, 0, 1, 9999},
    {"smalldatetime", TypeFamily::Timestamp, "smalldatetime", Args::None, 0, 0, 0, kMinute, 1900, 2079},
    {"datetimeoffset", TypeFamily::TimestampOffset, "datetimeoffset", Args::Fraction, 7, 7, 7, 0, 1, 9999},
    {"char", TypeFamily::FixedChar, "char", Args::Length, 1, 30, 8000, 0, 0, 0},
    {"character", TypeFamily::FixedChar, "char", Args::Length, 1, 30, 8000, 0, 0, 0},
    {"varchar", TypeFamily::VarChar, "varchar", Args::LengthOrMax, 1, 30, 8000, 0, 0, 0},
    {"text", TypeFamily::Clob, "text", Args::None, kUnlimited, kUnlimited, 0, 0, 0, 0},
    {"nchar", TypeFamily::FixedChar, "nchar", Args::Length, 1, 30, 4000, kWide, 0, 0},
    {"nvarchar", TypeFamily::VarChar, "nvarchar", Args::LengthOrMax, 1, 30, 4000, kWide, 0, 0},
    {"ntext", TypeFamily::Clob, "ntext", Args::None, kUnlimited, kUnlimited, 0, kWide, 0, 0},
    {"sysname", TypeFamily::VarChar, "nvarchar", Args::None, 128, 128, 128, kWide, 0, 0},
    {"binary", TypeFamily::FixedBinary, "binary", Args::Length, 1, 30, 8000, 0, 0, 0},
    {"varbinary", TypeFamily::VarBinary, "varbinary", Args::LengthOrMax, 1, 30, 8000, 0, 0, 0},
    {"image", TypeFamily::Blob, "image", Args::None, kUnlimited, kUnlimited, 0, 0, 0, 0},
    {"timestamp", TypeFamily::FixedBinary, "timestamp", Args::None, 8, 8, 8, 0, 0, 0},
    {"rowversion", TypeFamily::FixedBinary, "timestamp", Args::None, 8, 8, 8, 0, 0, 0},
    {"uniqueidentifier", TypeFamily::Guid, "uniqueidentifier", Args::None, 36, 36, 36, 0, 0, 0},
    {"xml", TypeFamily::Clob, "xml", Args::None, kUnlimited, kUnlimited, 0, kWide, 0, 0},
    {"sql_variant", TypeFamily::Variant, "sql_variant", Args::None, 0, 0, 0, 0, 0, 0},
};

// The largest lengths, precisions and fraction digits are DB2's: a larger
// one is SQL0604N (42611). CHAR and CHAR FOR BIT DATA take 1 to 254 bytes,
// VARCHAR 32 672 ("Character strings",
// https://www.ibm.com/docs/zh/SSEPGG_10.1.0/com.ibm.db2.luw.sql.ref.doc/doc/r0008470.html);
// GRAPHIC 127 and VARGRAPHIC 16 336 characters, DECIMAL 31 digits,
// TIMESTAMP 12 fraction digits ("SQL and XML limits",
// https://ibm.com/support/knowledgecenter/en/SSEPGG_11.5.0/com.ibm.db2.luw.sql.ref.doc/doc/r0001029.html).
constexpr Entry kDb2Types[] = {
    {"smallint", TypeFamily::Integer, "SMALLINT", Args::None, 0, 0, 0, 0, -32768, 32767},
    {"integer", TypeFamily::Integer, "INTEGER", Args::None, 0, 0, 0, 0, -2147483648LL, 2147483647LL},
    {"int", TypeFamily::Integer, "INTEGER", Args::None, 0, 0, 0, 0, -2147483648LL, 2147483647LL},
    {"bigint", TypeFamily::Integer, "BIGINT", Args::None, 0, 0, 0, 0, kMin64, kMax64},
    {"decimal", TypeFamily::Decimal, "DECIMAL", Args::PrecisionScale, 5, 5, 31, 0, 0, 0},
    {"dec", TypeFamily::Decimal, "DECIMAL", Args::PrecisionScale, 5, 5, 31, 0, 0, 0},
    {"numeric", TypeFamily::Decimal, "DECIMAL", Args::PrecisionScale, 5, 5, 31, 0, 0, 0},
    {"num", TypeFamily::Decimal, "DECIMAL", Args::PrecisionScale, 5, 5, 31, 0, 0, 0},
    {"real", TypeFamily::Float, "REAL", Args::None, 24, 24, 24, 0, 0, 0},
    {"double", TypeFamily::Float, "DOUBLE", Args::None, 53, 53, 53, 0, 0, 0},
    {"double precision", TypeFamily::Float, "DOUBLE", Args::None, 53, 53, 53, 0, 0, 0},
    {"float", TypeFamily::Float, "DOUBLE", Args::FloatBits, 53, 53, 53, 0, 0, 0},
    {"char", TypeFamily::FixedChar, "CHARACTER", Args::Length, 1, 1, 254, kBytes, 0, 0},
    {"character", TypeFamily::FixedChar, "CHARACTER", Args::Length, 1, 1, 254, kBytes, 0, 0},
    {"varchar", TypeFamily::VarChar, "VARCHAR", Args::Length, 0, 0, 32672, kBytes | kLengthRequired, 0, 0},
    {"character varying", TypeFamily::VarChar, "VARCHAR", Args::Length, 0, 0, 32672, kBytes | kLengthRequired, 0, 0},
    {"char varying", TypeFamily::VarChar, "VARCHAR", Args::Length, 0, 0, 32672, kBytes | kLengthRequired, 0, 0},
    {"long varchar", TypeFamily::Clob, "LONG VARCHAR", Args::None, 32700, 32700, 32700, kBytes, 0, 0},
    {"clob", TypeFamily::Clob, "CLOB", Args::LobLength, kLob, kLob, 2147483647LL, kBytes, 0, 0},
    {"graphic", TypeFamily::FixedChar, "GRAPHIC", Args::Length, 1, 1, 127, kWide, 0, 0},
    {"nchar", TypeFamily::FixedChar, "GRAPHIC", Args::Length, 1, 1, 127, kWide, 0, 0},
    {"vargraphic", TypeFamily::VarChar, "VARGRAPHIC", Args::Length, 0, 0, 16336, kWide | kLengthRequired, 0, 0},
    {"nvarchar", TypeFamily::VarChar, "VARGRAPHIC", Args::Length, 0, 0, 16336, kWide | kLengthRequired, 0, 0},
    {"long vargraphic", TypeFamily::Clob, "LONG VARGRAPHIC", Args::None, 16350, 16350, 16350, kWide, 0, 0},
    {"dbclob", TypeFamily::Clob, "DBCLOB", Args::LobLength, kLob, kLob, 1073741823LL, kWide, 0, 0},
    {"nclob", TypeFamily::Clob, "DBCLOB", Args::LobLength, kLob, kLob, 1073741823LL, kWide, 0, 0},
    {"blob", TypeFamily::Blob, "BLOB", Args::LobLength, kLob, kLob, 2147483647LL, 0, 0, 0},
    {"binary", TypeFamily::FixedBinary, "BINARY", Args::Length, 1, 1, 255, 0, 0, 0},
    {"varbinary", TypeFamily::VarBinary, "VARBINARY", Args::Length, 0, 0, 32672, kLengthRequired, 0, 0},
    {"date", TypeFamily::Date, "DATE", Args::None, 0, 0, 0, 0, 1, 9999},
    {"time", TypeFamily::Time, "TIME", Args::None, 0, 0, 0, 0, 1, 9999},
    {"timestamp", TypeFamily::Timestamp, "TIMESTAMP", Args::Fraction, 6, 6, 12, 0, 1, 9999},
    {"boolean", TypeFamily::Boolean, "BOOLEAN", Args::None, 0, 0, 0, 0, 0, 1},
    {"xml", TypeFamily::Clob, "XML", Args::None, 2147483647LL, 2147483647LL, 0, 0, 0, 0},
};

// "50" -> 50; "1M" -> 1048576 (LOB lengths); none for anything else.
std::optional<std::int64_t> ReadLength(const std::string& text, bool suffixes) {
    // Negative numbers and trailing text are refused; with suffixes, exactly one K, M or G letter
    // in either case may follow, each step multiplying by 1024, so "2K" is 2048 and "1MB" is
    // refused.
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    if (result.ec != std::errc() || value < 0) return std::nullopt;
    if (result.ptr == end) return value;
    if (!suffixes || result.ptr + 1 != end) return std::nullopt;
    switch (*result.ptr) {
        case 'K':
        case 'k': return value * 1024;
        case 'M':
        case 'm': return value * 1024 * 1024;
        case 'G':
        case 'g': return value * 1024 * 1024 * 1024;
        default: return std::nullopt;
    }
}

// Rebuilds the written type for ResolveType's error messages, keeping the name's case and joining
// arguments with commas and no blanks: decimal with 18 and 2 gives "decimal(18,2)".
std::string WrittenText(const WrittenType& written) {
    std::string text = written.name;
    if (!written.args.empty()) {
        text += "(";
        for (std::size_t i = 0; i < written.args.size(); ++i) text += (i ? "," : "") + written.args[i];
        text += ")";
    }
    return text;
}

// The lead byte alone decides the width, and pos moves past it; a four-byte character counts as
// two UTF-16 units and every shorter one as one, so é counts 1 and an emoji 2.
std::string Utf8Char(const std::string& text, std::size_t& pos, int& utf16Units) {
    const unsigned char lead = static_cast<unsigned char>(text[pos]);
    const std::size_t size = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    utf16Units = size == 4 ? 2 : 1;
    const std::string character = text.substr(pos, size);
    pos += size;
    return character;
}

}  // namespace

// Lookup is by lower-cased spelling, so "NVARCHAR" and "nvarchar" find the same entry. An unknown
// spelling throws UnknownType, and any argument problem throws InvalidTypeArguments with the
// written text.
SqlType ResolveType(Dialect dialect, const WrittenType& written, TypeUse use) {
    const std::string spelling = LowerCase(written.name);
    const Entry* entry = nullptr;
    if (dialect == Dialect::SqlServer) {
        for (const Entry& candidate : kSqlServerTypes) {
            if (candidate.spelling == spelling) entry = &candidate;
        }
    } else {
        for (const Entry& candidate : kDb2Types) {
            if (candidate.spelling == spelling) entry = &candidate;
        }
    }
    if (!entry) throw errors::UnknownType(dialect, written.name);
    const auto bad = [&] { return errors::InvalidTypeArguments(dialect, WrittenText(written)); };

    SqlType type;
    type.dialect = dialect;
    type.family = entry->family;
    type.name = std::string(entry->name);
    type.wide = (entry->flags & kWide) != 0;
    type.byteLength = (entry->flags & kBytes) != 0;
    type.ticks300 = (entry->flags & kTicks300) != 0;
    type.minuteRounding = (entry->flags & kMinute) != 0;
    type.minimum = entry->minimum;
    type.maximum = entry->maximum;
    type.hasArguments = !written.args.empty();
    // SqlServer varchar without a length is varchar(1) in a column but varchar(30) in a
    // conversion.
    const std::int64_t fallback = use == TypeUse::Cast ? entry->castDefault : entry->columnDefault;

    switch (entry->args) {
        case Args::None:
            if (!written.args.empty()) throw bad();
            // Types without arguments take fixed figures from their entry: money becomes precision
            // 19 and scale 4, real precision 24, datetime 3 fraction digits with years 1753 to
            // 9999, and sysname length 128.
            if (type.family == TypeFamily::Decimal) {
                type.precision = static_cast<int>(entry->columnDefault);
                type.scale = static_cast<int>(entry->minimum);
                type.minimum = type.maximum = 0;
            } else if (type.family == TypeFamily::Float) {
                type.precision = static_cast<int>(entry->columnDefault);
            } else if (type.IsTemporal()) {
                type.scale = static_cast<int>(entry->columnDefault);
                type.minYear = static_cast<int>(entry->minimum);
                type.maxYear = static_cast<int>(entry->maximum);
                type.minimum = type.maximum = 0;
            } else {
                type.length = entry->columnDefault;
            }
            break;
        case Args::Length:
        case Args::LengthOrMax:
        case Args::LobLength: {
            // A missing length takes the default unless kLengthRequired refuses it; "max", in any
            // case, is accepted only by LengthOrMax types. Otherwise the length must be 1 to
            // largest, so Db2 CHAR(255) fails against 254 and CLOB(2M) gives 2097152.
            if (written.args.size() > 1) throw bad();
            if (written.args.empty()) {
                if (entry->flags & kLengthRequired) throw bad();
                type.length = fallback;
            } else if (entry->args == Args::LengthOrMax && SameText(written.args[0], "max")) {
                type.length = kUnlimited;
            } else {
                const auto length = ReadLength(written.args[0], entry->args == Args::LobLength);
                if (!length || *length < 1 || *length > entry->largest) throw bad();
                type.length = *length;
            }
            break;
        }
        case Args::PrecisionScale: {
            // Precision defaults by use and scale to 0, and scale may not exceed precision:
            // SqlServer decimal(18, 2) passes, Db2 DECIMAL(32) fails against 31, and decimal(5, 6)
            // fails.
            if (written.args.size() > 2) throw bad();
            const auto precision =
                written.args.empty() ? std::optional<std::int64_t>(fallback) : ReadLength(written.args[0], false);
            const auto scale =
                written.args.size() < 2 ? std::optional<std::int64_t>(0) : ReadLength(written.args[1], false);
            if (!precision || !scale || *precision < 1 || *precision > entry->largest || *scale > *precision)
                throw bad();
            type.precision = static_cast<int>(*precision);
            type.scale = static_cast<int>(*scale);
            break;
        }
        case Args::FloatBits: {
            // Bits choose between two precisions only: 1 to 24 becomes 24 and renames the type
            // real or REAL, and 25 to 53 becomes 53, so float(10) resolves to real. The written
            // bit count is not stored, and hasArguments is cleared.
            if (written.args.size() > 1) throw bad();
            const auto bits =
                written.args.empty() ? std::optional<std::int64_t>(53) : ReadLength(written.args[0], false);
            if (!bits || *bits < 1 || *bits > 53) throw bad();
            type.precision = *bits <= 24 ? 24 : 53;
            if (type.precision == 24) type.name = dialect == Dialect::SqlServer ? "real" : "REAL";
            type.hasArguments = false;
            break;
        }
        case Args::Fraction: {
            // Fraction digits default by use and are capped at largest, so SqlServer time(8) and
            // Db2 TIMESTAMP(13) fail while TIMESTAMP(0) passes; the year range moves into minYear
            // and maxYear.
            if (written.args.size() > 1) throw bad();
            const auto digits =
                written.args.empty() ? std::optional<std::int64_t>(fallback) : ReadLength(written.args[0], false);
            if (!digits || *digits > entry->largest) throw bad();
            type.scale = static_cast<int>(*digits);
            type.minYear = static_cast<int>(entry->minimum);
            type.maxYear = static_cast<int>(entry->maximum);
            type.minimum = type.maximum = 0;
            break;
        }
    }
    // Checked by resolved name, so CHAR and CHARACTER VARYING qualify as CHARACTER and VARCHAR;
    // the type moves to the matching binary family and byteLength is cleared.
    if (written.forBitData) {
        if (dialect != Dialect::Db2 || (type.name != "CHARACTER" && type.name != "VARCHAR")) throw bad();
        type.forBitData = true;
        type.byteLength = false;
        type.family = type.family == TypeFamily::FixedChar ? TypeFamily::FixedBinary : TypeFamily::VarBinary;
    }
    return type;
}

// Canonical spelling: SqlServer varchar(max) shows "max", decimals show "precision,scale" such as
// "DECIMAL(5,0)", and money and smallmoney show no arguments.
std::string SqlType::Text() const {
    std::string args;
    switch (family) {
        case TypeFamily::FixedChar:
        case TypeFamily::VarChar:
        case TypeFamily::FixedBinary:
        case TypeFamily::VarBinary:
            // SqlServer timestamp is FixedBinary with length 8 but is shown without it.
            if (name == "timestamp") break;
            args = length == kUnlimited ? "max" : std::to_string(length);
            break;
        case TypeFamily::Clob:
        case TypeFamily::Blob:
            // Db2 LOBs show their length, "CLOB(1048576)" by default, except LONG VARCHAR, LONG
            // VARGRAPHIC and XML; SqlServer text, ntext, image and xml show none.
            if (dialect == Dialect::Db2 && name != "LONG VARCHAR" && name != "LONG VARGRAPHIC" && name != "XML") {
                args = std::to_string(length);
            }
            break;
        case TypeFamily::Decimal:
            if (name != "money" && name != "smallmoney") args = std::to_string(precision) + "," + std::to_string(scale);
            break;
        case TypeFamily::Time:
        case TypeFamily::Timestamp:
        case TypeFamily::TimestampOffset:
            // datetime2, time and datetimeoffset always show their digits, and Db2 TIMESTAMP only
            // when they are not 6; datetime, smalldatetime and Db2 TIME show none.
            if (name == "datetime2" || name == "time" || name == "datetimeoffset" ||
                (name == "TIMESTAMP" && scale != 6)) {
                args = std::to_string(scale);
            }
            break;
        default: break;
    }
    std::string text = args.empty() ? name : name + "(" + args + ")";
    if (forBitData) text += " FOR BIT DATA";
    return text;
}

// Guid counts as a string, so ColumnInfoOf reports uniqueidentifier's 36 as its size.
bool SqlType::IsString() const {
    return family == TypeFamily::FixedChar || family == TypeFamily::VarChar || family == TypeFamily::Clob ||
           family == TypeFamily::Guid;
}

bool SqlType::IsBinary() const {
    return family == TypeFamily::FixedBinary || family == TypeFamily::VarBinary || family == TypeFamily::Blob;
}

bool SqlType::IsTemporal() const {
    return family == TypeFamily::Date || family == TypeFamily::Time || family == TypeFamily::Timestamp ||
           family == TypeFamily::TimestampOffset;
}

// Integers are told apart by their upper bound: up to 32767 is small, tinyint's 255 included, up
// to 2147483647 is integer, and anything above is large. Unlimited varchar and varbinary report as
// memo and blob kinds.
TFieldType FieldTypeOf(const SqlType& type) {
    switch (type.family) {
        case TypeFamily::Integer:
            if (type.maximum <= 32767) return TFieldType::ftSmallint;
            return type.maximum <= 2147483647LL ? TFieldType::ftInteger : TFieldType::ftLargeint;
        case TypeFamily::Decimal: return TFieldType::ftBCD;
        case TypeFamily::Float: return TFieldType::ftFloat;
        case TypeFamily::Boolean: return TFieldType::ftBoolean;
        case TypeFamily::FixedChar: return type.wide ? TFieldType::ftFixedWideChar : TFieldType::ftFixedChar;
        case TypeFamily::VarChar:
            if (type.length == kUnlimited) return type.wide ? TFieldType::ftWideMemo : TFieldType::ftMemo;
            return type.wide ? TFieldType::ftWideString : TFieldType::ftString;
        case TypeFamily::Clob: return type.wide ? TFieldType::ftWideMemo : TFieldType::ftMemo;
        case TypeFamily::FixedBinary: return TFieldType::ftBytes;
        case TypeFamily::VarBinary: return type.length == kUnlimited ? TFieldType::ftBlob : TFieldType::ftVarBytes;
        case TypeFamily::Blob: return TFieldType::ftBlob;
        case TypeFamily::Date: return TFieldType::ftDate;
        case TypeFamily::Time: return TFieldType::ftTime;
        case TypeFamily::Timestamp:
            // Up to milliseconds a timestamp is a date-time (datetime, datetime2(3), TIMESTAMP(3)).
            return type.scale <= 3 ? TFieldType::ftDateTime : TFieldType::ftTimeStamp;
        case TypeFamily::TimestampOffset: return TFieldType::ftTimeStampOffset;
        case TypeFamily::Guid: return TFieldType::ftGuid;
        case TypeFamily::Variant: return TFieldType::ftWideString;
    }
    return TFieldType::ftUnknown;
}

ColumnInfo ColumnInfoOf(const std::string& name, const SqlType& type) {
    ColumnInfo info;
    info.name = name;
    info.type = FieldTypeOf(type);
    // Unlimited lengths report size 0, which covers varchar(max) and SqlServer text, ntext, image
    // and xml, since they carry kUnlimited; Db2 CLOB reports its real length.
    if (type.IsString() || type.IsBinary()) info.size = type.length == kUnlimited ? 0 : type.length;
    if (type.family == TypeFamily::Decimal) {
        info.precision = type.precision;
        info.scale = type.scale;
    }
    // Drivers report a time's fraction digits as its scale.
    if (type.IsTemporal() && type.family != TypeFamily::Date) info.scale = type.scale;
    return info;
}

std::string OdbcTypeName(const SqlType& type) {
    if (type.dialect == Dialect::SqlServer) return type.name;
    // SqlServer names pass through unchanged; Db2 shortens CHARACTER to CHAR and gives the FOR BIT
    // DATA types their fixed spellings.
    if (type.forBitData) return type.name == "CHARACTER" ? "CHAR () FOR BIT DATA" : "VARCHAR () FOR BIT DATA";
    return type.name == "CHARACTER" ? "CHAR" : type.name;
}

std::int64_t MetadataLength(const SqlType& type) {
    // -2 for types without a length (numbers, dates, Guid, and xml in either dialect), -1 for long
    // or unlimited ones such as text, LONG VARCHAR or nvarchar(max), otherwise the length, e.g. 50
    // for nvarchar(50).
    if ((!type.IsString() && !type.IsBinary()) || type.family == TypeFamily::Guid || SameText(type.name, "xml")) {
        return -2;
    }
    const bool longType = type.name == "text" || type.name == "ntext" || type.name == "image" ||
                          type.name == "LONG VARCHAR" || type.name == "LONG VARGRAPHIC";
    return longType || type.length == kUnlimited ? -1 : type.length;
}

int MetadataScale(const SqlType& type) {
    // Times and timestamps give their fraction digits and Float gives -1; the rest follow
    // CatalogScale, so integers give 0, decimals their scale, and Date and everything else -1.
    if (type.family == TypeFamily::Time || type.family == TypeFamily::Timestamp ||
        type.family == TypeFamily::TimestampOffset) {
        return type.scale;
    }
    return type.family == TypeFamily::Float ? -1 : CatalogScale(type);
}

std::int64_t CatalogLength(const SqlType& type) {
    // -2 for types that are neither string nor binary; SqlServer text and image report 2147483647
    // and ntext 1073741823 in place of their stored kUnlimited.
    if (!type.IsString() && !type.IsBinary()) return -2;
    if (type.dialect == Dialect::SqlServer) {
        if (type.name == "text" || type.name == "image") return 2147483647LL;
        if (type.name == "ntext") return 1073741823LL;
    }
    return type.length;
}

int CatalogPrecision(const SqlType& type) {
    switch (type.family) {
        case TypeFamily::Integer:
            // Integer digits follow the upper bound: 255 gives 3, 32767 gives 5, 2147483647 gives
            // 10, and anything else 19. Decimal and Float give their precision, so float(10) gives
            // 24.
            if (type.maximum == 255) return 3;
            if (type.maximum == 32767) return 5;
            return type.maximum == 2147483647LL ? 10 : 19;
        case TypeFamily::Decimal:
        case TypeFamily::Float: return type.precision;
        default: return -1;
    }
}

int CatalogScale(const SqlType& type) {
    if (type.family == TypeFamily::Integer) return 0;
    return type.family == TypeFamily::Decimal ? type.scale : -1;
}

std::int64_t TextUnits(const SqlType& type, const std::string& text) {
    // bytes when byteLength is set, UTF-16 units when wide, and characters otherwise: "aé" counts
    // 3 in Db2 VARCHAR, 2 in nvarchar and 2 in SqlServer varchar.
    if (type.byteLength) return static_cast<std::int64_t>(text.size());
    std::int64_t units = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        int utf16 = 1;
        Utf8Char(text, pos, utf16);
        units += type.wide ? utf16 : 1;
    }
    return units;
}

std::string CutToUnits(const SqlType& type, const std::string& text, std::int64_t units) {
    std::string result;
    std::int64_t used = 0;
    // Whole characters are kept from the front while the running cost fits in units, so a
    // character is never split: cutting "aé" to 2 units in a byte-length type gives "a" because é
    // costs 2 bytes, and units of 0 or less give an empty string.
    for (std::size_t pos = 0; pos < text.size();) {
        int utf16 = 1;
        const std::string character = Utf8Char(text, pos, utf16);
        const std::int64_t cost = type.byteLength ? static_cast<std::int64_t>(character.size()) : type.wide ? utf16 : 1;
        if (used + cost > units) break;
        used += cost;
        result += character;
    }
    return result;
}

}  // namespace tabvane::test::emu
