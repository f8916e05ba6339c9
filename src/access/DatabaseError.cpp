/*
 * Answers DatabaseError's SQLSTATE questions by scanning every stored diagnostic state, so a match
 * in any record counts, not only the first.
 */
#include "access/DatabaseError.h"

#include "platform/Text.h"

namespace tabvane {

bool DatabaseError::HasSqlStateClass(const std::string& stateClass) const {
    for (const std::string& state : sqlStates_) {
        // A class matches as a prefix, so "40001" counts for class "40".
        if (StartsWith(state, stateClass)) return true;
    }
    return false;
}

bool DatabaseError::LostConnection() const {
    for (const std::string& state : sqlStates_) {
        if (StartsWith(state, "08") || state == "57P01" || state == "57P02" || state == "57P03") return true;
    }
    return false;
}

bool DatabaseError::TimedOut() const {
    for (const std::string& state : sqlStates_) {
        if (state == "HYT00" || state == "57014") return true;
    }
    return false;
}

}  // namespace tabvane
