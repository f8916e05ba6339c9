#pragma once

namespace tabvane {

// Registers the rows DB2 contributes to the type maps (key "db2"): its
// types to the standard vocabulary and back, and the generic field types
// to its types for new tables. Called with its classes at start-up.
void RegisterDB2TypeRows();

}  // namespace tabvane
