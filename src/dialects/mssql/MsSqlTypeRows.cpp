/*
 * Fills SQL Server's three type tables and registers them under "mssql" for the type maps. The
 * first maps server types to the standard vocabulary, the second maps standard types back, and the
 * third maps generic field types to types for new columns. Several server types share one standard
 * name, so a round trip can change the type: datetime2 becomes timestamp and comes back as
 * datetime, and smallint becomes int.
 */
#include "dialects/mssql/MsSqlTypeRows.h"

#include "schema/DatabaseTypeRows.h"
#include "schema/SchemaText.h"

#include <utility>

namespace tabvane {

void RegisterMsSqlTypeRows() {
    // rows is moved into the registry at the end, so every table must be filled before that call.
    DatabaseTypeRows rows;
    // float is float(53), 8 bytes, so it is a double. binary(n) is a fixed
    // and varbinary(n) a varying binary string; datetime2(n) a timestamp
    // with its fraction digits.
    rows.toStandard = MakeTypeTable({{"bigint", "bigint"},
                                     {"binary", "raw"},
                                     {"bit", "bit"},
                                     {"char", "char"},
                                     {"date", "date"},
                                     {"datetime", "datetime"},
                                     {"datetime2", "timestamp"},
                                     {"decimal", "decimal"},
                                     {"float", "double"},
                                     {"image", "blob"},
                                     {"int", "int"},
                                     {"money", "money"},
                                     {"nchar", "nchar"},
                                     {"ntext", "nclob"},
                                     {"numeric", "numeric"},
                                     {"nvarchar", "nvarchar"},
                                     {"nvarchar(MAX)", "nclob"},
                                     {"real", "real"},
                                     {"smalldatetime", "datetime"},
                                     {"smallint", "int"},
                                     {"smallmoney", "money"},
                                     {"sql_variant", "other"},
                                     {"text", "clob"},
                                     {"timestamp", "varchar"},
                                     {"tinyint", "int"},
                                     {"uniqueidentifier", "varchar"},
                                     {"varbinary", "varraw"},
                                     {"varbinary(MAX)", "blob"},
                                     {"varchar", "varchar"},
                                     {"varchar(MAX)", "clob"},
                                     {"xml", "xml"}});
    // date, time, datetime and timestamp all map to datetime; other becomes varchar, and the three
    // large objects become the MAX types.
    rows.fromStandard = MakeTypeTable({{"char", "char"},
                                       {"nchar", "nchar"},
                                       {"varchar", "varchar"},
                                       {"nvarchar", "nvarchar"},
                                       {"blob", "varbinary(MAX)"},
                                       {"clob", "varchar(MAX)"},
                                       {"nclob", "nvarchar(MAX)"},
                                       {"raw", "binary"},
                                       {"varraw", "varbinary"},
                                       {"bigint", "bigint"},
                                       {"int", "int"},
                                       {"bit", "bit"},
                                       {"xml", "xml"},
                                       {"date", "datetime"},
                                       {"time", "datetime"},
                                       {"datetime", "datetime"},
                                       {"timestamp", "datetime"},
                                       {"real", "real"},
                                       {"double", "real"},
                                       {"decimal", "decimal"},
                                       {"float", "float"},
                                       {"numeric", "numeric"},
                                       {"money", "money"},
                                       {"other", "varchar"}});
    // Text types get a length of 255: string and unknown become varchar(255), widestring becomes
    // nvarchar(255), and memo becomes varchar(MAX).
    rows.fromFieldType = MakeTypeTable({{"integer", "int"},
                                        {"largeint", "bigint"},
                                        {"bytes", "binary"},
                                        {"boolean", "bit"},
                                        {"string", "varchar(255)"},
                                        {"datetime", "datetime"},
                                        {"date", "datetime"},
                                        {"time", "datetime"},
                                        {"float", "float"},
                                        {"blob", "varbinary(MAX)"},
                                        {"widestring", "nvarchar(255)"},
                                        {"memo", "varchar(MAX)"},
                                        {"unknown", "varchar(255)"},
                                        {"timestamp", "datetime"},
                                        {"guid", "uniqueidentifier"}});
    // The rows are registered under "mssql".
    RegisterDatabaseTypeRows("mssql", std::move(rows));
}

}  // namespace tabvane
