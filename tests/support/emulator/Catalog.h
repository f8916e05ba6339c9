#pragma once

#include "support/emulator/Dialect.h"
#include "support/emulator/SqlAst.h"
#include "support/emulator/SqlType.h"

#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tabvane::test::emu {

// SQL Server compares names without regard to ASCII letter case; DB2
// exactly (bare names are upper-cased when read, see NormalizeName).
bool SameName(Dialect dialect, std::string_view left, std::string_view right);
std::string NormalizeName(Dialect dialect, const Name& name);

enum class IdentityKind { None, Always, ByDefault };

struct CatalogColumn {
    std::string name;
    int ordinal = 0;  // 1-based
    SqlType type;
    WrittenType written;
    bool notNull = false;
    std::optional<std::string> defaultText;  // as the server's catalog shows it
    std::string defaultSql;                  // the SQLite expression of the default; "" for none
    IdentityKind identity = IdentityKind::None;
    std::int64_t identityStart = 1;
    std::int64_t identityIncrement = 1;
    int keySequence = 0;  // position in the primary key; 0 when not part of it
};

struct CatalogIndex {
    std::string name;        // the server's name
    std::string sqliteName;  // the SQLite index behind it
    bool unique = false;
    bool primary = false;
    int number = 0;
    std::vector<std::string> columns;
};

struct CatalogTable {
    std::string schema;
    std::string alias;  // the attached SQLite database that holds it
    std::string name;
    bool view = false;
    int number = 0;  // object id / TABLEID
    std::vector<CatalogColumn> columns;
    std::vector<CatalogIndex> indexes;

    // "s1"."Orders": the SQLite name.
    std::string SqliteName() const;
    const CatalogColumn* FindColumn(Dialect dialect, std::string_view column) const;
};

// A schema that holds tables: an attached SQLite database file.
struct CatalogSchema {
    std::string name;
    std::string alias;  // "s1", "s2", ...
};

// What the database holds, read from SQLite's own schema (tables, column
// order, NOT NULL, primary keys, indexes) plus the emulator's side tables
// (declared types, defaults, identity, index names, object numbers).
struct Catalog {
    Dialect dialect = Dialect::SqlServer;
    std::vector<CatalogSchema> schemas;
    std::vector<CatalogTable> tables;  // in creation order

    const CatalogSchema* FindSchema(std::string_view name) const;
    const CatalogTable* FindTable(std::string_view schema, std::string_view name) const;
};

// The side tables of one schema database.
std::string SideTablesSql(const std::string& alias);

// Reads the catalog through a connection that has every schema attached.
Catalog LoadCatalog(sqlite3* db, Dialect dialect, const std::vector<CatalogSchema>& schemas);

// The spelling of a resolved type, to store and resolve again.
WrittenType WrittenTypeOf(const SqlType& type);

}  // namespace tabvane::test::emu
