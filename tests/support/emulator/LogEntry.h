#pragma once

#include "support/emulator/StatementKind.h"

#include <string>
#include <vector>

namespace tabvane::test {

// One event on an emulated server, in the order the server saw them:
// connections, every statement with its bound values and outcome,
// catalog reads and transaction events. Tests assert on this log
// (commits after records 1000 and 2000; truncate tried before delete).
struct LogEntry {
    enum class Kind { Connect, Disconnect, Execute, Metadata, Begin, Commit, Rollback, Savepoint, RollbackToSavepoint };

    Kind kind = Kind::Execute;
    int session = 0;  // which connection: 1, 2, ... in connection order
    StatementKind statement = StatementKind::Unknown;
    std::string text;                 // the statement as received ("?" placeholders); the metadata kind;
                                      // "user@database" of a connection; "lost transaction" of a rollback;
                                      // a savepoint's name
    int arraySet = 0;                 // a set of a parameter array: 1, 2, ...; 0 for a plain execution
    std::vector<std::string> values;  // bound values as ParamValue::Describe writes them; metadata filters "NAME=value"
    std::string error;                // the error the server raised; "" when it succeeded

    // "insert into ... [1, 'x']", "insert ... [1] -> <error>", "commit",
    // "rollback (lost transaction)", "metadata Columns [TABLE_NAME=T]",
    // "connect sa@Northwind", "disconnect", "savepoint S",
    // "rollback to savepoint S"; a set of a parameter array ends in
    // " (array set n)".
    std::string Line() const;
};

}  // namespace tabvane::test
