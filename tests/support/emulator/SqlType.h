#pragma once

#include "access/Backend.h"
#include "access/FieldType.h"
#include "support/emulator/Dialect.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tabvane::test::emu {

// What a declared type stores and how (see Coerce):
//   Integer  SQLite integer, range-checked
//   Decimal  canonical text with exactly `scale` digits ("12.50")
//   Float    SQLite double
//   Boolean  SQLite integer 0/1
//   FixedChar, VarChar, Clob, Guid  text (fixed ones padded with blanks)
//   FixedBinary, VarBinary, Blob   bytes (fixed ones padded with zeros)
//   Date, Time, Timestamp, TimestampOffset  canonical text (Temporal.h)
//   Variant  whatever was assigned
enum class TypeFamily {
    Integer,
    Decimal,
    Float,
    Boolean,
    FixedChar,
    VarChar,
    Clob,
    FixedBinary,
    VarBinary,
    Blob,
    Date,
    Time,
    Timestamp,
    TimestampOffset,
    Guid,
    Variant
};

constexpr std::int64_t kUnlimited = -1;

// A declared type of one server, resolved: "nvarchar(50)" on SQL Server,
// "DECIMAL(10,2)" on DB2.
struct SqlType {
    TypeFamily family = TypeFamily::Variant;
    std::string name;           // the server's catalog spelling: "nvarchar", "money", "VARCHAR", "CHARACTER"
    bool wide = false;          // lengths count UTF-16 code units (nchar, GRAPHIC)
    bool byteLength = false;    // lengths count UTF-8 bytes (DB2 CHAR, VARCHAR, CLOB)
    bool forBitData = false;    // DB2 CHAR/VARCHAR FOR BIT DATA
    std::int64_t length = 0;    // characters or bytes; kUnlimited for MAX
    int precision = 0;          // decimals; 24 or 53 for floats
    int scale = 0;              // decimals; fraction digits of times and timestamps
    bool hasArguments = false;  // written with "(...)"
    std::int64_t minimum = 0;   // integer range
    std::int64_t maximum = 0;
    int minYear = 1;              // datetime: 1753, smalldatetime: 1900
    int maxYear = 9999;           // smalldatetime: 2079
    bool ticks300 = false;        // datetime keeps 1/300 seconds
    bool minuteRounding = false;  // smalldatetime
    Dialect dialect = Dialect::SqlServer;

    // The spelling in DDL and messages: "nvarchar(50)", "nvarchar(max)",
    // "decimal(10,2)", "VARCHAR(20)", "TIMESTAMP".
    std::string Text() const;
    bool IsString() const;
    bool IsBinary() const;
    bool IsTemporal() const;
};

// A type as written: its words ("double precision") and arguments
// ("50", "MAX", "1M"), and DB2's FOR BIT DATA.
struct WrittenType {
    std::string name;
    std::vector<std::string> args;
    bool forBitData = false;
};

// Where a type is written: a column definition, or a conversion
// (convert/CAST), where SQL Server's char and binary types default to 30.
enum class TypeUse { Column, Cast };

// The type a spelling names on a server. Raises the server's "unknown type"
// error for names it does not have, and a shape error for bad arguments.
SqlType ResolveType(Dialect dialect, const WrittenType& written, TypeUse use);

// The field type the ODBC layer reports for a column of this type.
TFieldType FieldTypeOf(const SqlType& type);
// The column of a result of this type, with the name given.
ColumnInfo ColumnInfoOf(const std::string& name, const SqlType& type);

// The type name the access layer's metadata reports (SQLColumns TYPE_NAME
// without SQL Server's " identity"): "nvarchar"; "CHAR",
// "VARCHAR () FOR BIT DATA" on DB2.
std::string OdbcTypeName(const SqlType& type);
// DATA_LENGTH of the metadata: the length of character and binary types,
// -1 for MAX and long types (text, ntext, image, LONG VARCHAR, LONG
// VARGRAPHIC); -2 (none) for other types, xml and GUIDs.
std::int64_t MetadataLength(const SqlType& type);
// DATA_SCALE of the metadata (ODBC's DECIMAL_DIGITS): the scale of exact
// numbers (0 for integers), the fraction digits of times and timestamps;
// -1 (none) otherwise.
int MetadataScale(const SqlType& type);
// CHARACTER_MAXIMUM_LENGTH / LENGTH as the catalog views give it: the
// length of character and binary types (-1 for MAX on SQL Server), none
// otherwise (-2).
std::int64_t CatalogLength(const SqlType& type);
// NUMERIC_PRECISION / NUMERIC_SCALE; -1 when not a number type.
int CatalogPrecision(const SqlType& type);
int CatalogScale(const SqlType& type);

// Units of a text in the type's length measure (code points, UTF-16 code
// units or UTF-8 bytes), and the longest prefix of at most `units`.
std::int64_t TextUnits(const SqlType& type, const std::string& text);
std::string CutToUnits(const SqlType& type, const std::string& text, std::int64_t units);

}  // namespace tabvane::test::emu
