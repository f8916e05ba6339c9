#include "access/DatabaseError.h"

#include "platform/Text.h"

namespace tabvane {

bool DatabaseError::HasSqlStateClass(const std::string& stateClass) const {
    for (const std::string& state : sqlStates_) {
        if (StartsWith(state, stateClass)) return true;
    }
    return false;
}

}  // namespace tabvane
