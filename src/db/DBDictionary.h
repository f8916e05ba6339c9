#pragma once

#include "db/DBHelper.h"
#include "db/TableInfo.h"
#include "factory/TypeRegistry.h"
#include "log/NameValueList.h"

#include <memory>
#include <string>
#include <vector>

namespace tabvane {

class Connection;
class Query;
struct MetadataTable;

// Answers what a database contains: schemas, tables and views, the columns
// of a table with their database type texts, table definitions, and a few
// ready-made statements. One dictionary per side, bound to the side's
// connection (borrowed, must outlive the dictionary); its class is chosen
// by the connection's provider (role "DBDictionary"): TMsSqlDBDictionary for
// SQL Server, TDB2DBDictionary for DB2.
//
// This base reads through the access layer's metadata kinds ("Columns",
// "Indexes", "IndexColumns"). Table, view, column and definition reads
// raise the access layer's Error; operations that need the connection raise
// Error "The dictionary has no connection." before SetConnection.
class TDBDictionary : public TObject {
public:
    static constexpr const char* kClassName = "TDBDictionary";

    TDBDictionary();
    ~TDBDictionary() override;
    TDBDictionary(const TDBDictionary&) = delete;
    TDBDictionary& operator=(const TDBDictionary&) = delete;

    // The schema chosen in the main window's object tree; empty until one
    // is chosen.
    std::string CurrentSchema;
    // The table selected in that tree; empty when none.
    std::string CurrentTable;

    // Index name = "UNIQUE" or "NON_UNIQUE" from the metadata kind
    // "Indexes" (names normalised), then index name = its columns joined by
    // "," from "IndexColumns" (names as given).
    virtual void ReadIndexes(const std::string& schema, const std::string& table, TTableInfo& info);
    // Keys and identity columns the metadata does not give; nothing here.
    virtual void ReadConstraints(const std::string& schema, const std::string& table, TTableInfo& info);
    // The name as the metadata filters need it; unchanged here.
    virtual std::string NormalizeName(const std::string& name) const { return name; }
    // The connection's entry text: user@server:port:database.
    virtual std::string GetConnectionName() const = 0;
    virtual std::vector<std::string> GetSchemas() = 0;
    virtual std::string GetDefaultSchema() = 0;
    virtual std::vector<std::string> GetTables(const std::string& schema) = 0;
    virtual std::vector<std::string> GetViews(const std::string& schema) = 0;
    // A table or view with the schema it is in.
    struct SchemaObject {
        std::string schema;
        std::string name;
    };
    // The tables / views as GetTables / GetViews list them, each with its
    // own schema: an empty schema lists those of every schema. Here: the
    // names of the given schema.
    virtual std::vector<SchemaObject> GetSchemaTables(const std::string& schema);
    virtual std::vector<SchemaObject> GetSchemaViews(const std::string& schema);
    // Column name = database type text ("decimal(18,0)", "varchar(20)"),
    // in column order.
    virtual NameValueList GetDBFieldTypes(const std::string& schema, const std::string& table);
    // The table's definition: columns with type texts, NOT NULL, defaults,
    // indexes, and what ReadConstraints adds. Owned by the caller.
    virtual std::unique_ptr<TTableInfo> GetTableInfo(const std::string& schema, const std::string& table);
    // The columns that each alone make up a unique index (ReadIndexes).
    virtual std::vector<std::string> GetUniqueColumns(const std::string& schema, const std::string& table);
    // "drop table " + QualifiedName.
    virtual std::string GetDropTableSql(const std::string& schema, const std::string& table) const;

    // Binds the dictionary to a connection and creates the dialect helper
    // of its provider (Error when the provider's helper is not registered).
    void SetConnection(Connection* connection);
    Connection& GetConnection() const;
    TDBHelper& GetHelper() const;
    std::string GetProviderName() const;
    std::string GetDatabaseName() const;
    // False for the file databases ("access", "sqlite", "dbf").
    bool SupportsSchemas() const;
    // The helper's quoted, qualified name of a table.
    std::string QualifiedName(const std::string& schema, const std::string& table) const;
    // "select * from " + QualifiedName.
    std::string GetSelectSql(const std::string& schema, const std::string& table) const;
    // "select count(1) from " + QualifiedName.
    std::string GetCountSql(const std::string& schema, const std::string& table) const;
    // The column names of the table's empty result, in order; the names
    // found so far (usually none) when the statement fails.
    std::vector<std::string> GetFieldNames(const std::string& schema, const std::string& table);

protected:
    // How a reader turns a column's data type into a database type text.
    struct TypeTextRules {
        // "decimal" and "numeric" get (precision,scale); also any type that
        // contains either word.
        bool decimalsByContains = false;
        // A length of "-1" (unlimited) is written "MAX".
        bool unlimitedAsMax = true;
        // Types other than char and nchar that get their length.
        std::vector<std::string> sizedTypes;
        // Types that get their fraction digits of a second (fractionDigits).
        std::vector<std::string> fractionTypes = {};
    };
    struct ColumnType {
        std::string dataType;
        std::string length;
        std::string precision;
        std::string scale;
        std::string fractionDigits = {};
    };
    // The database type text of a column, the data type lower-cased.
    static std::string TypeText(const ColumnType& column, const TypeTextRules& rules);

    // Appends a column to the index's list of columns ("," between them).
    static void AppendIndexColumn(TTableInfo& info, const std::string& index, const std::string& column);
    // The metadata of a kind with TABLE_SCHEMA and TABLE_NAME filters.
    MetadataTable ReadTableMetadata(const std::string& kind, const std::string& schema, const std::string& table);

private:
    Connection* connection_ = nullptr;
    std::unique_ptr<TDBHelper> helper_;
};

}  // namespace tabvane
