#pragma once

#include "db/TableInfo.h"
#include "schema/DBFieldTypeMap.h"

#include <functional>
#include <memory>
#include <string>

namespace tabvane {

// Reads the definition of a table (schema, table) from a database: the
// source dictionary's GetTableInfo. Errors are the dictionary's.
using TableInfoReader =
    std::function<std::unique_ptr<TTableInfo>(const std::string& schema, const std::string& table)>;

// Models a destination table on a source table: reads the source table's
// definition, renames it to the destination schema and table and rewrites
// it for the destination database: column types through the field type
// map, default values into plain values the destination accepts, a few
// type limits, and indexes the destination cannot hold. The result goes to
// the table creator.
//
// Between two databases a default keeps what the destination can hold: a
// clock function becomes the standard register of the column's type
// (getdate() on a datetime: CURRENT_TIMESTAMP; on a date: CURRENT_DATE), a
// number stays a number, a date or timestamp an ISO text; any other function
// and anything a column of its type cannot hold is left out with a warning
// naming column and default. An index on a large object or with a key longer
// than the destination takes, and a primary key holding a large object, are
// not made, each with a warning.
class TTableInfoMapper {
public:
    // readSourceTable reads from the source database's dictionary; Map
    // calls it once per table.
    explicit TTableInfoMapper(TableInfoReader readSourceTable);

    // Reads the source table and maps it (MapTableInfo). A new definition,
    // owned by the caller. Errors of the reader reach the caller unchanged.
    std::unique_ptr<TTableInfo> Map(const std::string& sourceDBName, const std::string& sourceSchema,
                                    const std::string& sourceTable, const std::string& destDBName,
                                    const std::string& destSchema, const std::string& destTable);

    // Maps a source definition in place: SchemaName and TableName become
    // the destination's, then defaults, types and indexes are rewritten.
    // Error when a DB2 index column's varchar length is no number.
    void MapTableInfo(TTableInfo& info, const std::string& sourceDBName, const std::string& destDBName,
                      const std::string& destSchema, const std::string& destTable);

    // The plain value of a default expression as a database returns it:
    // ((0)) gives 0, ('abc') and (N'abc') give abc, 'abc'::character varying
    // gives abc, a sequence's nextval(...) gives "". A string literal keeps
    // its text whole, parentheses, "::" and "N" inside it included.
    static std::string SimplifyDefaultValue(const std::string& value);

private:
    void ConvertDefaultValuesBySourceDBType(TTableInfo& info) const;
    void AdjustTypesForDest(TTableInfo& info) const;
    void ConvertDefaultValuesByDestDBType(TTableInfo& info) const;
    void AdjustIndexesForDest(TTableInfo& info) const;
    // True when the destination type is a large object, which no key or
    // index of the destination may hold.
    bool IsLargeObjectInDest(const std::string& type) const;

    TableInfoReader readSourceTable_;
    std::string sourceKey_;
    std::string destKey_;
    std::string destDBName_;
    NameValueList standardTypes_;  // column = standard type of its source type
    TDBFieldTypeMap typeMap_;
};

}  // namespace tabvane
