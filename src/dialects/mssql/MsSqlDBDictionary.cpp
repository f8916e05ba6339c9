/*
 * Reads SQL Server's catalog for the dictionary: the schema list, each column's type text, and for
 * one table its columns, nullability, defaults, primary key, other indexes and identity columns.
 * Each table read opens a catalog query through OpenCatalogQuery with the schema and table bound
 * to ":schema" and ":table", walks its rows until Eof and fills a NameValueList or the shared
 * TTableInfo. GetTableInfo builds that TTableInfo in three passes that each add to it: columns,
 * then keys and indexes, then identities. A server reporting year 2000 is read by the base
 * dictionary instead. Of these methods, only GetSchemas catches a failure, logging it as a
 * warning.
 */
#include "dialects/mssql/MsSqlDBDictionary.h"

#include "access/Query.h"
#include "log/Logger.h"
#include "platform/Error.h"

namespace tabvane {
namespace {

// The catalog statements; ":schema" and ":table" are bound parameters.
const char* const kFieldTypesSql =
    "SELECT COLUMN_NAME, DATA_TYPE, NUMERIC_PRECISION, NUMERIC_SCALE, CHARACTER_MAXIMUM_LENGTH, DATETIME_PRECISION "
    "FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_SCHEMA=:schema and TABLE_NAME =:table";
const char* const kColumnsSql =
    "SELECT COLUMN_NAME, DATA_TYPE, COLUMN_DEFAULT, IS_NULLABLE, NUMERIC_PRECISION, NUMERIC_SCALE, "
    "CHARACTER_MAXIMUM_LENGTH, DATETIME_PRECISION FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_SCHEMA=:schema and "
    "TABLE_NAME =:table";
// Included (non-key) index columns are left out by is_included_column = 0, so an index lists only
// its key columns.
const char* const kKeysSql =
    "select i.is_unique,i.is_primary_key, i.name as IndexName, o.name as TableName,  co.[name] as ColumnName "
    "from sys.indexes i  join sys.objects o on i.object_id = o.object_id join sys.schemas s on s.schema_id = "
    "o.schema_id join sys.index_columns ic on ic.object_id = i.object_id  and ic.index_id = i.index_id join "
    "sys.columns co on co.object_id = i.object_id  and co.column_id = ic.column_id where ic.is_included_column = 0 "
    "and s.name=:schema and o.name=:table";
const char* const kIdentitiesSql =
    "select c.name as column_name from sys.objects o inner join sys.columns c on o.object_id = c.object_id join "
    "sys.schemas s on s.schema_id = o.schema_id where c.is_identity = 1 and s.name=:schema and o.name=:table";
// left(schema_name,3)<>'db_' drops the fixed database role schemas, such as db_owner, from the
// list.
const char* const kSchemasSql =
    "select SCHEMA_NAME from INFORMATION_SCHEMA.SCHEMATA where left(schema_name,3)<>'db_'";

// binary keeps its length and datetime2 its fraction digits, which their
// copies in another database need.
const std::vector<std::string> kSizedTypes = {"varchar", "nvarchar", "varbinary", "binary"};
const std::vector<std::string> kFractionTypes = {"datetime2"};

}  // namespace

std::vector<std::string> TMsSqlDBDictionary::GetSchemas() {
    try {
        // Failures come back as Error, which the catch below turns into a logged warning and an
        // empty list.
        return ReadColumn(kSchemasSql, "SCHEMA_NAME", false);
    } catch (const Error& error) {
        // The schema box then stays empty; the tree still works on names typed.
        GetGlobalLogger().Warn("TMsSqlDBDictionary.GetSchemas: " + std::string(error.what()));
        return {};
    }
}

NameValueList TMsSqlDBDictionary::GetDBFieldTypes(const std::string& schema, const std::string& table) {
    // Column name to type text, one entry per row; a name that repeats would overwrite its earlier
    // entry through Set.
    const TypeTextRules rules{false, true, kSizedTypes, kFractionTypes};
    NameValueList types;
    const std::unique_ptr<Query> query = OpenCatalogQuery(kFieldTypesSql, schema, table, true);
    for (; !query->Eof(); query->Next()) {
        const ColumnType column{FieldText(*query, "DATA_TYPE"), FieldText(*query, "CHARACTER_MAXIMUM_LENGTH"),
                                FieldText(*query, "NUMERIC_PRECISION"), FieldText(*query, "NUMERIC_SCALE"),
                                FieldText(*query, "DATETIME_PRECISION")};
        types.Set(FieldText(*query, "COLUMN_NAME"), TypeText(column, rules));
    }
    return types;
}

std::unique_ptr<TTableInfo> TMsSqlDBDictionary::GetTableInfo(const std::string& schema, const std::string& table) {
    GetGlobalLogger().Info("TMsSqlDBDictionary.GetTableInfo: " + schema + "." + table);
    // SQL Server 2000 has no sys.* views: its metadata answers instead.
    if (GetServerYear() == 2000) return TDBDictionary::GetTableInfo(schema, table);
    auto info = std::make_unique<TTableInfo>();
    info->SchemaName = schema;
    info->TableName = table;
    ReadColumns(schema, table, *info);
    ReadKeysAndIndexes(schema, table, *info);
    ReadIdentities(schema, table, *info);
    return info;
}

void TMsSqlDBDictionary::ReadColumns(const std::string& schema, const std::string& table, TTableInfo& info) {
    // The same rules as GetDBFieldTypes except the first flag, which is true here.
    const TypeTextRules rules{true, true, kSizedTypes, kFractionTypes};
    const std::unique_ptr<Query> query = OpenCatalogQuery(kColumnsSql, schema, table, true);
    for (; !query->Eof(); query->Next()) {
        const std::string name = FieldText(*query, "COLUMN_NAME");
        const ColumnType column{FieldText(*query, "DATA_TYPE"), FieldText(*query, "CHARACTER_MAXIMUM_LENGTH"),
                                FieldText(*query, "NUMERIC_PRECISION"), FieldText(*query, "NUMERIC_SCALE"),
                                FieldText(*query, "DATETIME_PRECISION")};
        // FieldNames keeps the rows in the order the server returns them; the maps below are keyed
        // by the same name.
        info.FieldNames.push_back(name);
        info.FieldTypes.Set(name, TypeText(column, rules));
        // Only the exact text "NO" marks the column NOT NULL; "YES" or any other value clears the
        // flag.
        info.NotNulls.SetFlag(name, FieldText(*query, "IS_NULLABLE") == "NO");
        info.DefaultValues.Set(name, FieldText(*query, "COLUMN_DEFAULT"));
    }
}

// The statement returns one row per key column of each index. For a unique index IX_a on (a, b),
// there are two rows: AppendIndexColumn adds a, then b, in the order the rows arrive, since the
// statement sets no order. Each row sets the kind "UNIQUE" again.
void TMsSqlDBDictionary::ReadKeysAndIndexes(const std::string& schema, const std::string& table, TTableInfo& info) {
    const std::unique_ptr<Query> query = OpenCatalogQuery(kKeysSql, schema, table, true);
    for (; !query->Eof(); query->Next()) {
        const std::string column = FieldText(*query, "ColumnName");
        // Primary-key rows only mark their column and skip the rest of the loop, so the primary
        // key's own index never reaches the index lists.
        if (ParseFlagText(FieldText(*query, "is_primary_key"))) {
            info.PrimaryKeys.SetFlag(column, true);
            continue;
        }
        const std::string index = FieldText(*query, "IndexName");
        AppendIndexColumn(info, index, column);
        info.IndexKinds.Set(index, ParseFlagText(FieldText(*query, "is_unique")) ? "UNIQUE" : "NON_UNIQUE");
    }
}

void TMsSqlDBDictionary::ReadIdentities(const std::string& schema, const std::string& table, TTableInfo& info) {
    const std::unique_ptr<Query> query = OpenCatalogQuery(kIdentitiesSql, schema, table, true);
    // Each row names one identity column; a table without one leaves Identities untouched.
    for (; !query->Eof(); query->Next()) info.Identities.SetFlag(FieldText(*query, "column_name"), true);
}

}  // namespace tabvane
