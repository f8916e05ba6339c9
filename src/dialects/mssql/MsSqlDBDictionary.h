#pragma once

#include "db/UniDBDictionary.h"

#include <memory>
#include <string>
#include <vector>

namespace tabvane {

// The dictionary of SQL Server: schemas and columns from INFORMATION_SCHEMA,
// keys, indexes and identity columns from the sys.* views, the default
// schema "dbo". Schema and table names reach the catalog statements as
// bound parameters, so any name (one with a quote too) is read safely.
// A SQL Server 2000 server is read through the generic metadata instead.
class TMsSqlDBDictionary : public TUniDBDictionary {
public:
    static constexpr const char* kClassName = "TMsSqlDBDictionary";

    // The schemas without the "db_" role schemas, in the server's order;
    // empty when the query fails.
    std::vector<std::string> GetSchemas() override;
    // "dbo", whatever the login's default schema is.
    std::string GetDefaultSchema() override { return "dbo"; }
    // Column name = type text: "decimal(10,2)", "nvarchar(MAX)",
    // "char(10)", "datetime".
    NameValueList GetDBFieldTypes(const std::string& schema, const std::string& table) override;
    // Columns, NOT NULL, defaults as the server writes them ("('x')"),
    // primary key columns (their index is not listed), the other indexes
    // with their kinds, and identity columns.
    std::unique_ptr<TTableInfo> GetTableInfo(const std::string& schema, const std::string& table) override;

private:
    void ReadColumns(const std::string& schema, const std::string& table, TTableInfo& info);
    void ReadKeysAndIndexes(const std::string& schema, const std::string& table, TTableInfo& info);
    void ReadIdentities(const std::string& schema, const std::string& table, TTableInfo& info);
};

}  // namespace tabvane
