#pragma once

#include <string>

namespace tabvane {

// The lower-case key by which the type maps select their tables:
// "access", "mssql", "oracle", "mysql", "db2", "postgres", "sqlite" or
// "dbf". It is the database type name normalised like a class name
// ("SQL Server" and "MsSql" give "mssql", "PostgreSQL 15" gives
// "postgres"), then lower-cased; a name of another database gives a key
// that selects no table.
std::string DatabaseKeyOf(const std::string& dbTypeName);

// The position of a key in the order above (0 for "access"); -1 when the
// key is none of the eight.
int DatabaseKeyIndex(const std::string& key);

constexpr int kDatabaseKeyCount = 8;

}  // namespace tabvane
