#pragma once

#include "db/DBDictionary.h"

#include <memory>
#include <string>
#include <vector>

namespace tabvane {

class Query;

// The dictionary on a connection of the database access layer: the
// connection's entry name, tables and views from the metadata kind
// "Tables", and queries on the connection. The database classes
// (TMsSqlDBDictionary, TDB2DBDictionary) derive from it.
class TUniDBDictionary : public TDBDictionary {
public:
    static constexpr const char* kClassName = "TUniDBDictionary";

    // User name + "@", server + ":", port + ":", database, empty parts left
    // out.
    std::string GetConnectionName() const override;
    // The names of the schema's tables / views in the order the metadata
    // returns them; the schema goes through NormalizeName. Errors reach the
    // caller.
    std::vector<std::string> GetTables(const std::string& schema) override;
    std::vector<std::string> GetViews(const std::string& schema) override;
    // The same, each with the schema the metadata gives it.
    std::vector<SchemaObject> GetSchemaTables(const std::string& schema) override;
    std::vector<SchemaObject> GetSchemaViews(const std::string& schema) override;

    // A new query on the connection, owned by the caller.
    std::unique_ptr<Query> NewQuery() const;
    // SQL Server: the year in the "select @@version" banner ("Microsoft SQL
    // Server  2000 - 8.00..." gives 2000); 0 when the banner holds more than
    // the year before its dash, or the query fails.
    int GetServerYear();
    // SQL Server: the databases of the server, in the order the server
    // lists them. Errors reach the caller.
    std::vector<std::string> GetDatabases();

protected:
    // The names of a metadata kind "Tables" read for one table type.
    std::vector<std::string> ReadTableNames(const std::string& schema, const std::string& tableType);
    std::vector<SchemaObject> ReadSchemaObjects(const std::string& schema, const std::string& tableType);
    // The first column of the rows of a statement, each value trimmed when
    // asked; the statement's Error reaches the caller.
    // (An empty column name reads the first column.)
    std::vector<std::string> ReadColumn(const std::string& sql, const std::string& column, bool trimmed);
    // The trimmed text as a whole number; 0 when it is none.
    static int IntegerOf(const std::string& text);
    // The current row's value of a named column; Error when the statement
    // has no such column.
    static std::string FieldText(Query& query, const std::string& column);
    // Opens a catalog statement whose ":schema" and ":table" parameters take
    // the names, so that no name is ever pasted into SQL text. wideNames
    // binds them as wide text (SQL Server's catalog names are nvarchar).
    std::unique_ptr<Query> OpenCatalogQuery(const std::string& sql, const std::string& schema,
                                            const std::string& table, bool wideNames);
};

}  // namespace tabvane
