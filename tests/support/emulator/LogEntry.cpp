/*
 * Renders one log entry as a single line for tests to compare, with the kind's keyword first and
 * any error after " -> ".
 */
#include "support/emulator/LogEntry.h"

namespace tabvane::test {

std::string LogEntry::Line() const {
    std::string values;
    // Joins the bound values with ", ", so the values 1 and 'x' give "1, 'x'".
    for (std::size_t i = 0; i < this->values.size(); ++i) values += (i ? ", " : "") + this->values[i];
    std::string line;
    switch (kind) {
        case Kind::Connect: line = "connect " + text; break;
        case Kind::Disconnect: line = "disconnect"; break;
        case Kind::Execute:
            // An execution with values 1 and 'x' in array set 2 reads "text [1, 'x'] (array set
            // 2)"; with no values the brackets are left out.
            line = text + (values.empty() ? "" : " [" + values + "]");
            if (arraySet > 0) line += " (array set " + std::to_string(arraySet) + ")";
            break;
        case Kind::Metadata: line = "metadata " + text + (values.empty() ? "" : " [" + values + "]"); break;
        case Kind::Begin: line = "begin"; break;
        case Kind::Commit: line = "commit"; break;
        case Kind::Rollback: line = text.empty() ? "rollback" : "rollback (" + text + ")"; break;
        case Kind::Savepoint: line = "savepoint " + text; break;
        case Kind::RollbackToSavepoint: line = "rollback to savepoint " + text; break;
    }
    return error.empty() ? line : line + " -> " + error;
}

}  // namespace tabvane::test
