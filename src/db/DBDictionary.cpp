/*
 * Implements the provider-independent part of the dictionary. It holds the borrowed connection and
 * the dialect helper made for its provider, and builds simple statements from the helper's
 * qualified names. It reads table definitions through the access layer's metadata kinds.
 * Subclasses supply the schema, table and view lists and may change name normalising and index and
 * constraint reading. Both column readers turn each metadata row into a type text through
 * TypeText, with different rules for the field-type list and for the full definition.
 */
#include "db/DBDictionary.h"

#include "access/Connection.h"
#include "access/Metadata.h"
#include "access/Query.h"
#include "db/DBObjectFactory.h"
#include "log/Logger.h"
#include "platform/Error.h"
#include "platform/Text.h"

#include <algorithm>

namespace tabvane {
namespace {

bool IsOneOf(const std::string& text, const std::vector<std::string>& candidates) {
    return std::find(candidates.begin(), candidates.end(), text) != candidates.end();
}

// The types the metadata column reader writes with their length. In the
// type list of a single table (GetDBFieldTypes) Oracle's varchar2 and
// nvarchar2 are left plain and an unlimited length stays "-1".
const std::vector<std::string> kMetadataSizedTypes = {"varchar", "nvarchar", "varbinary", "vargraphic"};
// Used for full definitions, where Oracle-style varchar2 and nvarchar2 keep their length and an
// unlimited length becomes MAX.
const std::vector<std::string> kMetadataDefinitionSizedTypes = {"varchar",  "nvarchar",  "varbinary",
                                                                "varchar2", "nvarchar2", "vargraphic"};

}  // namespace

TDBDictionary::TDBDictionary() = default;
TDBDictionary::~TDBDictionary() = default;

void TDBDictionary::SetConnection(Connection* connection) {
    // The old helper is dropped first, so a null connection leaves no helper behind. If
    // NewDBHelper throws, GetHelper keeps raising the no-connection error.
    helper_.reset();
    connection_ = connection;
    if (connection_) helper_ = TDBObjectFactory::NewDBHelper(connection_->ProviderName());
}

Connection& TDBDictionary::GetConnection() const {
    if (!connection_) throw Error("The dictionary has no connection.");
    return *connection_;
}

TDBHelper& TDBDictionary::GetHelper() const {
    if (!helper_) throw Error("The dictionary has no connection.");
    return *helper_;
}

std::string TDBDictionary::GetProviderName() const { return GetConnection().ProviderName(); }

std::string TDBDictionary::GetDatabaseName() const { return GetConnection().Database(); }

bool TDBDictionary::SupportsSchemas() const {
    const std::string provider = LowerCase(GetProviderName());
    // The provider name is lower-cased first, so "SQLite" and "sqlite" compare alike.
    return provider != "access" && provider != "sqlite" && provider != "dbf";
}

std::string TDBDictionary::QualifiedName(const std::string& schema, const std::string& table) const {
    return GetHelper().QualifiedName(schema, table);
}

std::string TDBDictionary::GetSelectSql(const std::string& schema, const std::string& table) const {
    return "select * from " + QualifiedName(schema, table);
}

std::string TDBDictionary::GetCountSql(const std::string& schema, const std::string& table) const {
    return "select count(1) from " + QualifiedName(schema, table);
}

namespace {
// Each name gets the schema as given, so an empty schema yields objects with an empty schema.
std::vector<TDBDictionary::SchemaObject> InSchema(const std::string& schema, const std::vector<std::string>& names) {
    std::vector<TDBDictionary::SchemaObject> objects;
    for (const std::string& name : names) objects.push_back({schema, name});
    return objects;
}
}  // namespace

std::vector<TDBDictionary::SchemaObject> TDBDictionary::GetSchemaTables(const std::string& schema) {
    return InSchema(schema, GetTables(schema));
}

std::vector<TDBDictionary::SchemaObject> TDBDictionary::GetSchemaViews(const std::string& schema) {
    return InSchema(schema, GetViews(schema));
}

std::string TDBDictionary::GetDropTableSql(const std::string& schema, const std::string& table) const {
    return "drop table " + QualifiedName(schema, table);
}

// Checks are tried in order: decimal, sized type, char or nchar, fraction type, then plain. For
// example, "DECIMAL" with precision 18 and scale 0 gives "decimal(18,0)", and "VARCHAR" with
// length 20 gives "varchar(20)".
std::string TDBDictionary::TypeText(const ColumnType& column, const TypeTextRules& rules) {
    const std::string type = LowerCase(column.dataType);
    const bool isDecimal = rules.decimalsByContains
                               ? type.find("decimal") != std::string::npos || type.find("numeric") != std::string::npos
                               : type == "decimal" || type == "numeric";
    if (isDecimal) return type + "(" + column.precision + "," + column.scale + ")";
    if (IsOneOf(type, rules.sizedTypes)) {
        // With unlimitedAsMax a length of "-1" gives "varchar(MAX)", and without it "varchar(-1)".
        const bool unlimited = rules.unlimitedAsMax && column.length == "-1";
        return type + "(" + (unlimited ? std::string("MAX") : column.length) + ")";
    }
    // char and nchar always get their length, whatever sizedTypes holds.
    if (type == "char" || type == "nchar") return type + "(" + column.length + ")";
    // The base readers pass no fractionTypes, so this branch serves only rules that list them.
    if (IsOneOf(type, rules.fractionTypes) && !column.fractionDigits.empty()) {
        return type + "(" + column.fractionDigits + ")";
    }
    return type;
}

void TDBDictionary::AppendIndexColumn(TTableInfo& info, const std::string& index, const std::string& column) {
    // Columns are joined in the order they arrive: IX with A then B gives "A", then "A,B".
    const std::string joined = info.Indexes.Value(index);
    info.Indexes.Set(index, (joined.empty() ? "" : joined + ",") + column);
}

MetadataTable TDBDictionary::ReadTableMetadata(const std::string& kind, const std::string& schema,
                                               const std::string& table) {
    Metadata metadata(GetConnection());
    // Both filters are always sent, even when schema or table is empty.
    return metadata.Read(kind, {{"TABLE_SCHEMA", schema}, {"TABLE_NAME", table}});
}

NameValueList TDBDictionary::GetDBFieldTypes(const std::string& schema, const std::string& table) {
    const std::string normalSchema = NormalizeName(schema);
    const std::string normalTable = NormalizeName(table);
    GetGlobalLogger().Info("TDBDictionary.GetDBFieldTypes: " + normalSchema + "." + normalTable);
    const MetadataTable columns = ReadTableMetadata("Columns", normalSchema, normalTable);
    // decimalsByContains is off and unlimitedAsMax is off, so an unlimited length stays "-1".
    const TypeTextRules rules{false, false, kMetadataSizedTypes};
    NameValueList types;
    for (std::size_t row = 0; row < columns.rows.size(); ++row) {
        const ColumnType column{columns.Value(row, "DATA_TYPE"), columns.Value(row, "DATA_LENGTH"),
                                columns.Value(row, "DATA_PRECISION"), columns.Value(row, "DATA_SCALE")};
        types.Set(columns.Value(row, "COLUMN_NAME"), TypeText(column, rules));
    }
    return types;
}

std::unique_ptr<TTableInfo> TDBDictionary::GetTableInfo(const std::string& schema, const std::string& table) {
    const std::string normalSchema = NormalizeName(schema);
    const std::string normalTable = NormalizeName(table);
    GetGlobalLogger().Info("TDBDictionary.GetTableInfo: " + normalSchema + "." + normalTable);
    auto info = std::make_unique<TTableInfo>();
    // The names are stored as the caller gave them, not normalised.
    info->SchemaName = schema;
    info->TableName = table;

    const MetadataTable columns = ReadTableMetadata("Columns", normalSchema, normalTable);
    // unlimitedAsMax is on here, so a definition reads varchar(MAX) where GetDBFieldTypes reads
    // varchar(-1).
    const TypeTextRules rules{false, true, kMetadataDefinitionSizedTypes};
    for (std::size_t row = 0; row < columns.rows.size(); ++row) {
        const std::string name = columns.Value(row, "COLUMN_NAME");
        const ColumnType column{columns.Value(row, "DATA_TYPE"), columns.Value(row, "DATA_LENGTH"),
                                columns.Value(row, "DATA_PRECISION"), columns.Value(row, "DATA_SCALE")};
        info->FieldNames.push_back(name);
        info->FieldTypes.Set(name, TypeText(column, rules));
        // Only a NULLABLE value of exactly "0" marks the column NOT NULL; any other text,
        // including an empty one, leaves it nullable.
        info->NotNulls.SetFlag(name, columns.Value(row, "NULLABLE") == "0");
        info->DefaultValues.Set(name, columns.Value(row, "DEFAULT_VALUE"));
    }
    // Indexes and constraints are read after the columns, so a ReadConstraints override finds
    // FieldNames already filled.
    ReadIndexes(schema, table, *info);
    ReadConstraints(schema, table, *info);
    return info;
}

void TDBDictionary::ReadIndexes(const std::string& schema, const std::string& table, TTableInfo& info) {
    const MetadataTable indexes = ReadTableMetadata("Indexes", NormalizeName(schema), NormalizeName(table));
    for (std::size_t row = 0; row < indexes.rows.size(); ++row) {
        const bool unique = ParseFlagText(indexes.Value(row, "UNIQUE"));
        // A second row for the same index name sets the kind again rather than adding an entry.
        info.IndexKinds.Set(indexes.Value(row, "INDEX_NAME"), unique ? "UNIQUE" : "NON_UNIQUE");
    }
    // The index columns are asked for by the names as given: the metadata
    // matches both spellings alike.
    const MetadataTable columns = ReadTableMetadata("IndexColumns", schema, table);
    for (std::size_t row = 0; row < columns.rows.size(); ++row) {
        AppendIndexColumn(info, columns.Value(row, "INDEX_NAME"), columns.Value(row, "COLUMN_NAME"));
    }
}

void TDBDictionary::ReadConstraints(const std::string&, const std::string&, TTableInfo&) {}

std::vector<std::string> TDBDictionary::GetUniqueColumns(const std::string& schema, const std::string& table) {
    // A scratch definition holds only the index data that ReadIndexes fills.
    TTableInfo info;
    info.SchemaName = schema;
    info.TableName = table;
    ReadIndexes(schema, table, info);
    std::vector<std::string> columns;
    for (std::size_t i = 0; i < info.IndexKinds.Count(); ++i) {
        if (info.IndexKinds.ValueAt(i) != "UNIQUE") continue;
        const std::string indexColumns = info.Indexes.Value(info.IndexKinds.Name(i));
        // A comma in the joined list means several columns, so multi-column unique indexes are
        // skipped.
        if (!indexColumns.empty() && indexColumns.find(',') == std::string::npos) columns.push_back(indexColumns);
    }
    return columns;
}

std::vector<std::string> TDBDictionary::GetFieldNames(const std::string& schema, const std::string& table) {
    // "where 1=0" yields no rows, so only the result's field list is read.
    const std::string sql = GetSelectSql(schema, table) + " where 1=0";
    std::vector<std::string> names;
    try {
        Query query(&GetConnection());
        query.SetForwardOnly(true);
        // Forward-only reading, one row per fetch and no record count keep the open to the
        // minimum, since no rows are wanted.
        query.SetRowsPerFetch(1);
        query.SetRecordCountEnabled(false);
        query.SetSql(sql);
        query.Open();
        for (int i = 0; i < query.FieldCount(); ++i) names.push_back(query.Field(i).name);
    } catch (const Error& error) {
        // The caller offers the names as choices; none is a usable answer.
        GetGlobalLogger().Warn("TDBDictionary.GetFieldNames: " + std::string(error.what()));
    }
    // The statement is logged whether or not it failed.
    GetGlobalLogger().Info("TDBDictionary.GetFieldNames: " + sql);
    return names;
}

}  // namespace tabvane
