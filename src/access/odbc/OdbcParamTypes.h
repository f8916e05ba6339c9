#pragma once

#include "access/FieldType.h"
#include "access/odbc/OdbcConnectionTraits.h"
#include "access/odbc/OdbcTypes.h"

#include <sql.h>
#include <sqlext.h>

#include <algorithm>

// How parameters are declared to a driver: the one place for the sizes and
// SQL types that single values (OdbcStatement) and parameter arrays
// (OdbcParamArray) are bound with.
namespace tabvane::odbc_params {

// Declared sizes of text and binary parameters: one size for every value
// up to the limit, so a server that prepares by parameter types (SQL
// Server) keeps one plan; longer values go as long types.
constexpr SQLULEN kNarrowParamSize = 8000;
constexpr SQLULEN kWideParamSize = 4000;
constexpr SQLULEN kBinaryParamSize = 8000;
// Typed NULLs need sizes a server accepts.
constexpr SQLULEN kNullDecimalPrecision = 18;
constexpr SQLULEN kNullTimestampSize = 27;
constexpr SQLSMALLINT kNullTimestampDigits = 7;

using Dbms = OdbcConnectionTraits::Dbms;

// The long SQL types of a server for text, wide text and bytes: DB2 takes
// large objects as CLOB, DBCLOB and BLOB (its LONG VARCHAR stops at 32 KB).
inline SQLSMALLINT LongType(Dbms dbms, SQLSMALLINT standard) {
    if (dbms != Dbms::Db2) return standard;
    switch (standard) {
        case SQL_LONGVARCHAR: return kSqlDb2Clob;
        case SQL_WLONGVARCHAR: return kSqlDb2DbClob;
        case SQL_LONGVARBINARY: return kSqlDb2Blob;
        default: return standard;
    }
}

inline bool IsBinarySqlType(SQLSMALLINT type) {
    return type == SQL_BINARY || type == SQL_VARBINARY || type == SQL_LONGVARBINARY || type == kSqlDb2Blob;
}

inline bool IsWideSqlType(SQLSMALLINT type) {
    return type == SQL_WCHAR || type == SQL_WVARCHAR || type == SQL_WLONGVARCHAR || type == kSqlDb2DbClob;
}

// How a parameter is declared: C type, SQL type, column size, digits.
struct Declaration {
    SQLSMALLINT cType = SQL_C_CHAR;
    SQLSMALLINT sqlType = SQL_VARCHAR;
    SQLULEN size = 0;
    SQLSMALLINT digits = 0;
};

// A NULL of a field type: the SQL type of the type (DB2 has no BIT), with
// sizes a server accepts.
inline Declaration NullDeclaration(TFieldType type, Dbms dbms) {
    Declaration declaration;
    declaration.sqlType = SqlTypeOfFieldType(type);
    if (declaration.sqlType == SQL_BIT && dbms == Dbms::Db2) declaration.sqlType = SQL_SMALLINT;
    declaration.sqlType = LongType(dbms, declaration.sqlType);
    declaration.cType = IsBinarySqlType(declaration.sqlType) ? SQL_C_BINARY
                        : IsWideSqlType(declaration.sqlType) ? SQL_C_WCHAR
                                                             : SQL_C_CHAR;
    declaration.size = 1;
    if (declaration.sqlType == SQL_DECIMAL) declaration.size = kNullDecimalPrecision;
    if (declaration.sqlType == SQL_TYPE_TIMESTAMP) {
        declaration.size = kNullTimestampSize;
        declaration.digits = kNullTimestampDigits;
    }
    return declaration;
}

// Text of `length` bytes (narrow) or UTF-16 units (wide); a long type
// beyond the limit or for values sent in pieces.
inline Declaration TextDeclaration(std::size_t length, bool wide, bool atExecution, Dbms dbms) {
    Declaration declaration;
    const SQLULEN limit = wide ? kWideParamSize : kNarrowParamSize;
    const bool isLong = atExecution || length > limit;
    declaration.cType = wide ? SQL_C_WCHAR : SQL_C_CHAR;
    declaration.sqlType = isLong ? LongType(dbms, wide ? SQL_WLONGVARCHAR : SQL_LONGVARCHAR)
                                 : (wide ? SQL_WVARCHAR : SQL_VARCHAR);
    declaration.size = isLong ? std::max<SQLULEN>(length, 1) : limit;
    return declaration;
}

inline Declaration BinaryDeclaration(std::size_t length, bool atExecution, Dbms dbms) {
    Declaration declaration;
    const bool isLong = atExecution || length > kBinaryParamSize;
    declaration.cType = SQL_C_BINARY;
    declaration.sqlType = isLong ? LongType(dbms, SQL_LONGVARBINARY) : SQL_VARBINARY;
    declaration.size = isLong ? std::max<SQLULEN>(length, 1) : kBinaryParamSize;
    return declaration;
}

// Flags: DB2 before 11.1 has no BOOLEAN, its flags are SMALLINT.
inline SQLSMALLINT FlagSqlType(Dbms dbms) { return dbms == Dbms::Db2 ? SQL_SMALLINT : SQL_BIT; }

}  // namespace tabvane::odbc_params
