#pragma once

#include "access/FieldType.h"

#include <sql.h>
#include <sqlext.h>

// How the ODBC provider names the types of result columns and typed NULL
// parameters. The field type of a column decides how the rest of the
// program treats its values (date rendering, number handling, the path of
// large objects), so the mapping is fixed here, once:
//
//   ODBC SQL type                                   TFieldType
//   SQL_CHAR                                        ftFixedChar
//   SQL_VARCHAR                                     ftString (ftMemo when unlimited)
//   SQL_LONGVARCHAR, DB2 CLOB, DB2 XML              ftMemo
//   SQL_WCHAR, DB2 GRAPHIC                          ftFixedWideChar
//   SQL_WVARCHAR, DB2 VARGRAPHIC                    ftWideString (ftWideMemo when unlimited)
//   SQL_WLONGVARCHAR, DB2 LONG VARGRAPHIC, DBCLOB,
//   SQL Server xml                                  ftWideMemo
//   SQL_TINYINT, SQL_SMALLINT                       ftSmallint
//   SQL_INTEGER                                     ftInteger
//   SQL_BIGINT                                      ftLargeint
//   SQL_BIT, DB2 BOOLEAN                            ftBoolean
//   SQL_REAL, SQL_FLOAT, SQL_DOUBLE                 ftFloat
//   SQL_DECIMAL, SQL_NUMERIC, DB2 DECFLOAT          ftBCD (text exact, "." as separator)
//   SQL_TYPE_DATE                                   ftDate
//   SQL_TYPE_TIME, SQL Server time(n)               ftTime
//   SQL_TYPE_TIMESTAMP                              ftDateTime with at most 3 fraction
//                                                   digits (datetime, smalldatetime),
//                                                   ftTimeStamp with more (datetime2,
//                                                   DB2 and PostgreSQL timestamps)
//   SQL Server datetimeoffset (-155)                ftTimeStampOffset
//   SQL_BINARY                                      ftBytes
//   SQL_VARBINARY                                   ftVarBytes (ftBlob when unlimited)
//   SQL_LONGVARBINARY, DB2 BLOB, SQL Server UDT     ftBlob
//   SQL_GUID                                        ftGuid
//   SQL Server sql_variant, intervals, any other    ftWideString (the driver's text)
//
// "Unlimited" is a column size of 0 or of a gigabyte and more, as drivers
// report varchar(max), nvarchar(max) and varbinary(max).
namespace tabvane {

// SQL types of drivers beyond the ODBC standard.
constexpr SQLSMALLINT kSqlDb2Boolean = 16;
constexpr SQLSMALLINT kSqlDb2Graphic = -95;
constexpr SQLSMALLINT kSqlDb2VarGraphic = -96;
constexpr SQLSMALLINT kSqlDb2LongVarGraphic = -97;
constexpr SQLSMALLINT kSqlDb2Blob = -98;
constexpr SQLSMALLINT kSqlDb2Clob = -99;
constexpr SQLSMALLINT kSqlDb2DbClob = -350;
constexpr SQLSMALLINT kSqlDb2DecFloat = -360;
constexpr SQLSMALLINT kSqlDb2Xml = -370;
constexpr SQLSMALLINT kSqlSsVariant = -150;
constexpr SQLSMALLINT kSqlSsUdt = -151;
constexpr SQLSMALLINT kSqlSsXml = -152;
constexpr SQLSMALLINT kSqlSsTime2 = -154;
constexpr SQLSMALLINT kSqlSsTimestampOffset = -155;

// True for a column size that stands for "no limit".
bool IsUnlimitedSize(SQLULEN columnSize);

// The field type of a result column (table above).
TFieldType FieldTypeOfSqlType(SQLSMALLINT sqlType, SQLULEN columnSize, SQLSMALLINT decimalDigits);

// The SQL type a parameter of a field type is declared with (typed NULLs,
// large objects): the reverse of the table above, with SQL_CHAR for
// ftGuid and SQL_VARCHAR for types without a column type of their own.
SQLSMALLINT SqlTypeOfFieldType(TFieldType type);

}  // namespace tabvane
