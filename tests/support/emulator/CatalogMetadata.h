#pragma once

#include "access/Backend.h"
#include "support/emulator/Catalog.h"
#include "support/emulator/SystemViews.h"

#include <string>

namespace tabvane::test::emu {

// The access layer's catalog reads, as the ODBC catalog functions of the
// servers' drivers answer them (see Session::ReadMetadata):
//   "Tables"        TABLE_CATALOG, TABLE_SCHEMA, TABLE_NAME, TABLE_TYPE ("TABLE"/"VIEW")
//   "Columns"       ..., COLUMN_NAME, COLUMN_POSITION, DATA_TYPE (the driver's type name:
//                   "nvarchar", "int identity", "VARCHAR", "CHAR () FOR BIT DATA"),
//                   DATA_LENGTH ("-1" for MAX), DATA_PRECISION, DATA_SCALE,
//                   NULLABLE ("1"/"0"), DEFAULT_VALUE (the catalog's text)
//   "Indexes"       ..., INDEX_NAME, UNIQUE ("True"/"False"), the primary key's index included
//   "IndexColumns"  ..., INDEX_NAME, COLUMN_NAME, COLUMN_POSITION, SORT_ORDER
// Filters: TABLE_CATALOG, TABLE_SCHEMA, TABLE_NAME, TABLE_TYPE (a list
// with ","), COLUMN_NAME, INDEX_NAME. A value in double quotes matches its
// exact spelling; other values match as the server compares names. An
// unknown kind or filter name raises an Error naming it.
MetadataTable ReadCatalogMetadata(const Catalog& catalog, const ServerFacts& facts, const std::string& kind,
                                  const OptionMap& filters);

}  // namespace tabvane::test::emu
