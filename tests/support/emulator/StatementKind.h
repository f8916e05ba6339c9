#pragma once

#include <ostream>

namespace tabvane::test {

// What a statement does, as the emulators classify it for their log and
// for fault injection.
enum class StatementKind {
    Unknown,   // not understood (the error names the statement)
    Select,    // a query on user tables
    Count,     // select count(*|1) from (...) or from one table
    Catalog,   // a query on catalog views (sys.*, INFORMATION_SCHEMA, SYSIBM, SYSCAT, ...)
    Probe,     // a query without tables: getdate(), @@version, current time
    Metadata,  // a catalog read of the access layer (Tables, Columns, Indexes, IndexColumns)
    Insert,
    Update,
    Delete,
    Truncate,
    Merge,   // DB2 MERGE
    Upsert,  // SQL Server IF [NOT] EXISTS ... ELSE ...
    CreateTable,
    CreateIndex,
    CreateView,
    CreateSchema,
    Drop,
    SelectInto,  // SQL Server SELECT ... INTO: a new table with the query's rows
    Commit,      // the end of a unit of work: counted only by faults that name it
};

// "insert", "count", ...
const char* StatementKindName(StatementKind kind);

// Test output names the kind.
inline void PrintTo(StatementKind kind, std::ostream* out) { *out << StatementKindName(kind); }

// Insert, Update, Merge and Upsert: the statements that write rows one by one.
bool IsRowWrite(StatementKind kind);

}  // namespace tabvane::test
