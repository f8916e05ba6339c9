#pragma once

#include "access/Backend.h"

#include <optional>
#include <string>

namespace tabvane {

class OdbcStatement;

// The metadata kinds of the access layer read through the ODBC catalog
// functions on a borrowed statement:
//
//   "Tables"        SQLTables      filters TABLE_CATALOG, TABLE_SCHEMA, TABLE_NAME, TABLE_TYPE
//                                  columns TABLE_CATALOG, TABLE_SCHEMA, TABLE_NAME, TABLE_TYPE
//   "Columns"       SQLColumns     filters TABLE_CATALOG, TABLE_SCHEMA, TABLE_NAME, COLUMN_NAME
//                                  columns TABLE_CATALOG, TABLE_SCHEMA, TABLE_NAME, COLUMN_NAME,
//                                  COLUMN_POSITION, DATA_TYPE (the type name, without SQL
//                                  Server's " identity"), DATA_LENGTH (characters or bytes of
//                                  character and binary types, "-1" when unlimited or long;
//                                  empty for other types), DATA_PRECISION and DATA_SCALE
//                                  (numbers; DATA_SCALE also the fraction digits of times),
//                                  NULLABLE ("1"/"0"), DEFAULT_VALUE (the default's text)
//   "Indexes"       SQLStatistics  filters TABLE_CATALOG, TABLE_SCHEMA, TABLE_NAME (required),
//                                  INDEX_NAME
//                                  columns TABLE_CATALOG, TABLE_SCHEMA, TABLE_NAME, INDEX_NAME,
//                                  UNIQUE ("True"/"False"); one row per index, primary key
//                                  indexes included
//   "IndexColumns"  SQLStatistics  filters as "Indexes"
//                                  columns TABLE_CATALOG, TABLE_SCHEMA, TABLE_NAME, INDEX_NAME,
//                                  COLUMN_NAME, COLUMN_POSITION, SORT_ORDER ("ASC"/"DESC")
//
// Filters name exact spellings: a name in double quotes loses them ("" in
// it stands for one "), "_" and "%" are escaped in pattern arguments with
// the driver's search escape, and rows the driver returns beyond the exact
// names are dropped. An empty filter does not restrict. The catalog filter
// reaches only drivers that have catalogs. Error for an unknown kind or
// filter name.
class OdbcCatalog {
public:
    OdbcCatalog(OdbcStatement& statement, std::string searchEscape, bool hasCatalogs)
        : statement_(statement), searchEscape_(std::move(searchEscape)), hasCatalogs_(hasCatalogs) {}

    MetadataTable Read(const std::string& kind, const OptionMap& filters);

private:
    MetadataTable ReadTables(const OptionMap& filters);
    MetadataTable ReadColumns(const OptionMap& filters);
    MetadataTable ReadIndexes(const OptionMap& filters, bool withColumns);
    // A name as a search pattern that matches only itself.
    std::string Pattern(const std::string& name) const;
    std::optional<std::string> PatternOf(const std::optional<std::string>& name) const;

    OdbcStatement& statement_;
    std::string searchEscape_;
    bool hasCatalogs_;
};

}  // namespace tabvane
