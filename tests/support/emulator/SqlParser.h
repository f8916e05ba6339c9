#pragma once

#include "support/emulator/Dialect.h"
#include "support/emulator/SqlAst.h"

#include <memory>
#include <string_view>

namespace tabvane::test::emu {

struct ParsedStatement {
    std::unique_ptr<Statement> statement;
    int paramCount = 0;  // the "?" placeholders, numbered in text order
};

// Reads one statement (a trailing ";" allowed) by the dialect's grammar:
// SQL Server: [names], "names", TOP n, convert(type, x), @@version,
// IF [NOT] EXISTS ... ELSE ...; DB2: "names" (bare names upper-cased
// later), FETCH FIRST n ROWS ONLY, CURRENT TIME/DATE/TIMESTAMP/SCHEMA,
// (VALUES ...) tables, MERGE, TRUNCATE ... IMMEDIATE, FOR BIT DATA.
// Anything else raises the "does not know this statement" error naming
// the token it stopped at and the statement.
ParsedStatement ParseStatement(Dialect dialect, std::string_view sql);

}  // namespace tabvane::test::emu
