/*
 * Reads table and view lists from the access layer's metadata and runs catalog and server queries
 * on the dictionary's connection. Every table and view listing goes through ReadSchemaObjects,
 * which filters the "Tables" metadata by the connection's database, the normalized schema and the
 * table type. ReadColumn collects one column of a statement's rows. OpenCatalogQuery opens
 * parameter-bound catalog statements, whose rows the derived database classes read with FieldText
 * and IntegerOf.
 */
#include "db/UniDBDictionary.h"

#include "access/Connection.h"
#include "access/Metadata.h"
#include "access/Query.h"
#include "db/DBLogonOption.h"
#include "platform/Error.h"
#include "platform/Text.h"

#include <charconv>

namespace tabvane {

std::string TUniDBDictionary::GetConnectionName() const { return ConnectionEntryName(GetConnection()); }

std::vector<std::string> TUniDBDictionary::GetTables(const std::string& schema) {
    return ReadTableNames(schema, "TABLE");
}

std::vector<std::string> TUniDBDictionary::GetViews(const std::string& schema) {
    return ReadTableNames(schema, "VIEW");
}

std::vector<TDBDictionary::SchemaObject> TUniDBDictionary::GetSchemaTables(const std::string& schema) {
    return ReadSchemaObjects(schema, "TABLE");
}

std::vector<TDBDictionary::SchemaObject> TUniDBDictionary::GetSchemaViews(const std::string& schema) {
    return ReadSchemaObjects(schema, "VIEW");
}

std::vector<std::string> TUniDBDictionary::ReadTableNames(const std::string& schema, const std::string& tableType) {
    std::vector<std::string> names;
    // Moves each name out of the temporary objects and keeps the metadata's order.
    for (SchemaObject& object : ReadSchemaObjects(schema, tableType)) names.push_back(std::move(object.name));
    return names;
}

std::vector<TDBDictionary::SchemaObject> TUniDBDictionary::ReadSchemaObjects(const std::string& schema,
                                                                            const std::string& tableType) {
    Metadata metadata(GetConnection());
    const MetadataTable tables = metadata.Read(
        "Tables",
        {{"TABLE_CATALOG", GetDatabaseName()}, {"TABLE_SCHEMA", NormalizeName(schema)}, {"TABLE_TYPE", tableType}});
    std::vector<SchemaObject> objects;
    for (std::size_t row = 0; row < tables.rows.size(); ++row) {
        objects.push_back({tables.Value(row, "TABLE_SCHEMA"), tables.Value(row, "TABLE_NAME")});
    }
    return objects;
}

std::unique_ptr<Query> TUniDBDictionary::NewQuery() const { return std::make_unique<Query>(&GetConnection()); }

std::vector<std::string> TUniDBDictionary::ReadColumn(const std::string& sql, const std::string& column,
                                                      bool trimmed) {
    const std::unique_ptr<Query> query = NewQuery();
    query->SetSql(sql);
    query->Open();
    // An empty column name selects index 0. A negative index from FieldIndex, or a statement with
    // no columns at all, fails the range check and raises Error.
    const int index = column.empty() ? 0 : query->FieldIndex(column);
    if (index < 0 || index >= query->FieldCount()) throw Error("The statement has no column " + column + ": " + sql);
    std::vector<std::string> values;
    for (; !query->Eof(); query->Next()) {
        const std::string value = query->AsText(index);
        values.push_back(trimmed ? Trim(value) : value);
    }
    return values;
}

int TUniDBDictionary::GetServerYear() {
    std::string banner;
    try {
        // Any Error from the query yields 0 through the catch below; an empty result leaves the
        // banner empty, which also gives 0.
        const std::vector<std::string> rows = ReadColumn("select @@version", {}, false);
        if (!rows.empty()) banner = rows.front();
    } catch (const Error&) {
        return 0;  // an unknown server is taken for a current one
    }
    const std::string marker = "Microsoft SQL Server";
    const std::size_t start = banner.find(marker);
    if (start == std::string::npos) return 0;
    // For "Microsoft SQL Server  2000 - 8.00...", rest is "  2000 - 8.00...", the text before the
    // dash is "  2000 ", and IntegerOf trims it to 2000. A banner with no dash passes all of rest,
    // which parses only if it holds nothing but the number.
    const std::string rest = banner.substr(start + marker.size());
    return IntegerOf(rest.substr(0, rest.find('-')));
}

std::vector<std::string> TUniDBDictionary::GetDatabases() {
    return ReadColumn("SELECT name AS DATABASENAME FROM master.dbo.sysdatabases", "DATABASENAME", false);
}

int TUniDBDictionary::IntegerOf(const std::string& text) {
    const std::string trimmed = Trim(text);
    int value = 0;
    const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    // from_chars must consume the whole trimmed text: "2000" gives 2000, while "2000x", an empty
    // text or a value outside int range give 0.
    if (trimmed.empty() || error != std::errc() || end != trimmed.data() + trimmed.size()) return 0;
    return value;
}

std::string TUniDBDictionary::FieldText(Query& query, const std::string& column) {
    const int index = query.FieldIndex(column);
    if (index < 0) throw Error("The catalog statement has no column " + column + ": " + query.Sql());
    return query.AsText(index);
}

std::unique_ptr<Query> TUniDBDictionary::OpenCatalogQuery(const std::string& sql, const std::string& schema,
                                                          const std::string& table, bool wideNames) {
    std::unique_ptr<Query> query = NewQuery();
    query->SetSql(sql);
    // Parameters the statement does not hold are skipped, so the same binding serves statements
    // that use only :table as well as those using both :schema and :table.
    const auto bind = [&](const char* name, const std::string& value) {
        TParam* param = query->FindParam(name);
        if (!param) return;
        if (wideNames) {
            param->SetWideString(value);
        } else {
            param->SetString(value);
        }
    };
    bind("schema", schema);
    bind("table", table);
    query->Open();
    return query;
}

}  // namespace tabvane
