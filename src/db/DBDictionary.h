#pragma once

#include "db/TableInfo.h"
#include "factory/TypeRegistry.h"
#include "log/NameValueList.h"

#include <memory>
#include <string>
#include <vector>

namespace tabvane {

class Connection;

// Answers what a database contains: schemas, tables and views, the columns
// of a table with their database type texts, table definitions, and a few
// ready-made statements. One dictionary per side, bound to the side's
// connection (borrowed); its class is chosen by the connection's provider
// (role "DBDictionary").
class TDBDictionary : public TObject {
public:
    static constexpr const char* kClassName = "TDBDictionary";

    // Column name = database type text ("decimal(18,0)", "nvarchar(MAX)").
    virtual NameValueList GetDBFieldTypes(const std::string& schema, const std::string& table) = 0;
    // "select * from " + the qualified, quoted table name.
    virtual std::string GetSelectSql(const std::string& schema, const std::string& table) const = 0;
};

}  // namespace tabvane
