#pragma once

#include "access/Backend.h"
#include "support/emulator/Catalog.h"
#include "support/emulator/SystemViews.h"

#include <string>

namespace tabvane::test::emu {

// The access layer's catalog reads, as its ODBC provider answers them
// from the drivers' catalog functions (access/odbc/OdbcCatalog.h):
//   "Tables"        TABLE_CATALOG, TABLE_SCHEMA, TABLE_NAME, TABLE_TYPE ("TABLE"/"VIEW")
//   "Columns"       ..., COLUMN_NAME, COLUMN_POSITION, DATA_TYPE (the driver's type name:
//                   "nvarchar", "VARCHAR", "CHAR () FOR BIT DATA"), DATA_LENGTH ("-1" for
//                   MAX and long types, none for types without a length), DATA_PRECISION,
//                   DATA_SCALE (also the fraction digits of times), NULLABLE ("1"/"0"),
//                   DEFAULT_VALUE (the catalog's text)
//   "Indexes"       ..., INDEX_NAME, UNIQUE ("True"/"False"), the primary key's index included
//   "IndexColumns"  ..., INDEX_NAME, COLUMN_NAME, COLUMN_POSITION, SORT_ORDER
// Filters: TABLE_CATALOG (SQL Server only: DB2 has no catalogs),
// TABLE_SCHEMA, TABLE_NAME, TABLE_TYPE (a list with ","), COLUMN_NAME,
// INDEX_NAME; the index kinds need TABLE_NAME. Names match their exact
// spelling, a value in double quotes without its quotes. Errors for an
// unknown kind or filter name are worded as the provider words them.
MetadataTable ReadCatalogMetadata(const Catalog& catalog, const ServerFacts& facts, const std::string& kind,
                                  const OptionMap& filters);

}  // namespace tabvane::test::emu
