#pragma once

#include "support/emulator/Catalog.h"
#include "support/emulator/SqlValue.h"

#include <string>
#include <vector>

namespace tabvane::test::emu {

// What the emulated server says about itself in its catalog views.
struct ServerFacts {
    std::string databaseName;
    std::string userName;
    std::string currentSchema;
    std::string versionNumber;           // DB2 sysibm.sysversions VERSIONNUMBER
    std::vector<std::string> databases;  // SQL Server master.dbo.sysdatabases
};

struct SystemViewColumn {
    std::string name;
    WrittenType type;
};

// One catalog view of a server (INFORMATION_SCHEMA.COLUMNS, sys.indexes,
// SYSCAT.COLUMNS, ...): its columns and the rows it shows for a catalog.
// Statements read it from a temporary table filled just before they run.
struct SystemView {
    std::string key;  // the temporary table's name: "tv_sys_information_schema_columns"
    std::vector<SystemViewColumn> columns;
    std::vector<std::vector<SqlValue>> (*rows)(const Catalog& catalog, const ServerFacts& facts);
};

// The view a (normalised) multi-part name refers to; none when it is not
// a catalog view. SQL Server: INFORMATION_SCHEMA.SCHEMATA, .TABLES,
// .COLUMNS; sys.schemas, sys.objects, sys.tables, sys.columns,
// sys.indexes, sys.index_columns, sys.databases; master.dbo.sysdatabases
// (three-part names in the current database work too). DB2:
// SYSIBM.SYSSCHEMATA, SYSIBM.SYSDUMMY1, SYSIBM.SYSVERSIONS, SYSCAT.SCHEMATA,
// SYSCAT.TABLES, SYSCAT.COLUMNS, SYSCAT.INDEXES and an unqualified
// SYSTABLES (TABLE_SCHEMA, TABLE_NAME, TABLE_TYPE).
const SystemView* FindSystemView(Dialect dialect, const std::vector<std::string>& parts, const std::string& database);

// Schemas every server has, besides the ones that hold user tables.
const std::vector<std::string>& BuiltInSchemas(Dialect dialect);
bool IsBuiltInSchema(Dialect dialect, std::string_view name);

}  // namespace tabvane::test::emu
