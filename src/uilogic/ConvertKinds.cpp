/*
 * Holds the fixed table of the four conversion kinds and finds a kind by its convert type with a
 * linear search.
 */
#include "uilogic/ConvertKinds.h"

#include "platform/Error.h"

namespace tabvane {

const std::vector<ConvertKind>& ConvertKinds() {
    // The function-local static is built once, on first call, and the reference stays valid.
    // MainCommands indexes this table by position (0 to 3), so reordering it changes which command
    // opens which wizard.
    static const std::vector<ConvertKind> kinds = {
        {"TableToTable", "Table To Table", "Table To Table Session", "Import From Table",
         "Import Table Session File (*.uld)|*.uld", "uld"},
        {"QueryToTable", "Query To Table", "Query To Table Session", "Import From Query",
         "Import Qeury Session File (*.ulq)|*.ulq", "ulq"},
        {"TableSetToTableSet", "Tables To Tables", "Tables To Tables Session", "Import All Tables",
         "Import All Tables Session File (*.ula)|*.ula", "ula"},
        {"TableSetToTable", "Similar Tables To 1 Table", "Similar Tables To 1 Table Session", "Import Similar Tables",
         "Import Similar Tables Session File (*.uls)|*.uls", "uls"},
    };
    return kinds;
}

const ConvertKind& ConvertKindOf(const std::string& convertType) {
    for (const ConvertKind& kind : ConvertKinds()) {
        if (kind.convertType == convertType) return kind;
    }
    // Matching is exact and case-sensitive; an unknown or empty type throws instead of falling
    // back to some kind.
    throw Error("Unknown convert type: " + convertType);
}

}  // namespace tabvane
