/*
 * Maps ODBC SQL types to the field types of result columns and, the other way, field types to the
 * SQL types that parameters are declared with. FieldTypeOfSqlType takes two hints besides the
 * type. The column size picks between the bounded and the memo or blob form of variable-length
 * types. The fraction digits pick between ftDateTime and ftTimeStamp. Unlisted SQL types fall back
 * to ftWideString, and unlisted field types to SQL_VARCHAR. Nothing is shared between calls but
 * the constants.
 */
#include "access/odbc/OdbcTypes.h"

namespace tabvane {
namespace {

// Drivers report unlimited columns as 0, 2^30 - 1 (ntext) or 2^31 - 1.
constexpr SQLULEN kUnlimitedFrom = 1073741823;

// datetime keeps milliseconds: up to three fraction digits are not a
// timestamp of higher precision.
constexpr SQLSMALLINT kDateTimeFractionDigits = 3;

}  // namespace

// Sizes of 1073741823 (ntext) or 2147483647 reach kUnlimitedFrom, and 0 is unlimited too, while a
// size such as 8000 stays bounded.
bool IsUnlimitedSize(SQLULEN columnSize) { return columnSize == 0 || columnSize >= kUnlimitedFrom; }

TFieldType FieldTypeOfSqlType(SQLSMALLINT sqlType, SQLULEN columnSize, SQLSMALLINT decimalDigits) {
    using enum TFieldType;
    switch (sqlType) {
        case SQL_CHAR: return ftFixedChar;
        // A varchar(max) reported with size 0 becomes ftMemo and takes the large-object path,
        // while varchar(50) stays ftString.
        case SQL_VARCHAR: return IsUnlimitedSize(columnSize) ? ftMemo : ftString;
        case SQL_LONGVARCHAR:
        case kSqlDb2Clob:
        case kSqlDb2Xml: return ftMemo;
        case SQL_WCHAR:
        case kSqlDb2Graphic: return ftFixedWideChar;
        case SQL_WVARCHAR:
        case kSqlDb2VarGraphic: return IsUnlimitedSize(columnSize) ? ftWideMemo : ftWideString;
        case SQL_WLONGVARCHAR:
        case kSqlDb2LongVarGraphic:
        case kSqlDb2DbClob:
        case kSqlSsXml: return ftWideMemo;
        case SQL_TINYINT:
        case SQL_SMALLINT: return ftSmallint;
        case SQL_INTEGER: return ftInteger;
        case SQL_BIGINT: return ftLargeint;
        case SQL_BIT:
        case kSqlDb2Boolean: return ftBoolean;
        case SQL_REAL:
        case SQL_FLOAT:
        case SQL_DOUBLE: return ftFloat;
        case SQL_DECIMAL:
        case SQL_NUMERIC:
        case kSqlDb2DecFloat: return ftBCD;
        case SQL_TYPE_DATE:
        case SQL_DATE: return ftDate;
        case SQL_TYPE_TIME:
        case SQL_TIME:
        case kSqlSsTime2: return ftTime;
        case SQL_TYPE_TIMESTAMP:
        // decimalDigits is the number of fraction digits, so 0 or 3 (datetime) gives ftDateTime
        // and 7 (datetime2) gives ftTimeStamp.
        case SQL_TIMESTAMP: return decimalDigits <= kDateTimeFractionDigits ? ftDateTime : ftTimeStamp;
        case kSqlSsTimestampOffset: return ftTimeStampOffset;
        case SQL_BINARY: return ftBytes;
        case SQL_VARBINARY: return IsUnlimitedSize(columnSize) ? ftBlob : ftVarBytes;
        case SQL_LONGVARBINARY:
        case kSqlDb2Blob:
        case kSqlSsUdt: return ftBlob;
        case SQL_GUID: return ftGuid;
        // Every type not listed, such as sql_variant or intervals, is read as the driver's wide
        // text.
        default: return ftWideString;
    }
}

SQLSMALLINT SqlTypeOfFieldType(TFieldType type) {
    using enum TFieldType;
    switch (type) {
        case ftFixedChar:
        // A GUID parameter is declared as fixed character text, not as SQL_GUID.
        case ftGuid: return SQL_CHAR;
        case ftMemo:
        case ftFmtMemo:
        case ftOraClob: return SQL_LONGVARCHAR;
        case ftFixedWideChar: return SQL_WCHAR;
        case ftWideString: return SQL_WVARCHAR;
        case ftWideMemo: return SQL_WLONGVARCHAR;
        case ftSmallint:
        case ftShortint:
        // The narrower integer kinds all widen to SQL_SMALLINT, and the unsigned ones to
        // SQL_INTEGER below.
        case ftByte: return SQL_SMALLINT;
        case ftInteger:
        case ftWord:
        case ftAutoInc:
        case ftLongWord: return SQL_INTEGER;
        case ftLargeint: return SQL_BIGINT;
        case ftBoolean: return SQL_BIT;
        case ftFloat:
        case ftExtended: return SQL_DOUBLE;
        case ftSingle: return SQL_REAL;
        case ftCurrency:
        case ftBCD:
        case ftFMTBcd: return SQL_DECIMAL;
        case ftDate: return SQL_TYPE_DATE;
        case ftTime: return SQL_TYPE_TIME;
        case ftDateTime:
        case ftTimeStamp:
        case ftOraTimeStamp:
        // Every timestamp kind, offset ones included, is declared as SQL_TYPE_TIMESTAMP, which
        // carries no offset.
        case ftTimeStampOffset: return SQL_TYPE_TIMESTAMP;
        case ftBytes: return SQL_BINARY;
        case ftVarBytes: return SQL_VARBINARY;
        case ftBlob:
        case ftGraphic:
        case ftTypedBinary:
        case ftOraBlob: return SQL_LONGVARBINARY;
        // Field types without a column type of their own are declared as plain SQL_VARCHAR.
        default: return SQL_VARCHAR;
    }
}

}  // namespace tabvane
