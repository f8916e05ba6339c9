/*
 * Sets up the SQL Server table creator. It hands the base creator its own SQL Server helper, a
 * list of column types, a second list of type names and "nvarchar(255)", and it writes each column
 * default as a quoted value.
 */
#include "dialects/mssql/MsSqlTableCreator.h"

#include "dialects/mssql/MsSqlDBHelper.h"

namespace tabvane {

// The base takes the helper through the unique_ptr, so it owns the helper.
TMsSqlTableCreator::TMsSqlTableCreator()
    : TTableCreator(std::make_unique<TMsSqlDBHelper>(),
                    {"bigint", "binary(50)", "bit", "char(255)", "datetime", "decimal(18, 2)", "float", "image",
                     "int", "money", "nchar(255)", "ntext", "numeric(18, 2)", "nvarchar(255)", "nvarchar(MAX)",
                     "real", "smalldatetime", "smallint", "smallmoney", "sql_variant", "text", "timestamp",
                     "tinyint", "uniqueidentifier", "varbinary(50)", "varbinary(MAX)", "varchar(255)",
                     "varchar(MAX)", "xml"},
                    {"binary", "image", "sql_variant", "text", "ntext", "varbinary", "xml", "varchar(MAX)",
                     "nvarchar(MAX)"},
                    "nvarchar(255)") {}

std::string TMsSqlTableCreator::GetDefaultClause(const TFieldInfo& field) const {
    // Every default, numbers included, goes through QuotedValue. The clause keeps a space on each
    // side so it can be put between other column clauses.
    return " DEFAULT " + QuotedValue(field.DefaultValue) + " ";
}

}  // namespace tabvane
