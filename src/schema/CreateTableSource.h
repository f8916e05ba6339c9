#pragma once

#include "access/Backend.h"
#include "db/TableInfo.h"
#include "log/NameValueList.h"

#include <memory>
#include <string>
#include <vector>

namespace tabvane {

// What creating a destination table asks of the source options of a
// conversion: the source table to model it on, or, for a query source, the
// field types of the query's columns. The source options implement it.
class TCreateTableSource {
public:
    virtual ~TCreateTableSource() = default;

    // True for a table source (its definition is mapped to the
    // destination); false for any other source (its field types are).
    virtual bool IsTableSource() const = 0;
    // The source's database type name ("MsSql").
    virtual std::string SourceDBType() const = 0;
    virtual std::string SourceSchema() const = 0;
    virtual std::string SourceTable() const = 0;
    // The name proposed for the destination table.
    virtual std::string DestTableName() const = 0;
    // The definition of a table of the source database, from its dictionary.
    virtual std::unique_ptr<TTableInfo> GetTableInfo(const std::string& schema, const std::string& table) = 0;
    // Reads the source's fields afresh: each with its name, field type and,
    // where the source reports them, length, precision and scale.
    virtual std::vector<ColumnInfo> RefreshFieldColumns() = 0;
};

}  // namespace tabvane
