#pragma once

#include "schema/TypeLimits.h"

namespace tabvane {

// Registers the rows DB2 contributes to the type maps (key "db2"): its
// types to the standard vocabulary and back, and the generic field types
// to its types for new tables. Called with its classes at start-up.
void RegisterDB2TypeRows();

// The limits of DB2's column types that new tables are fitted to; they are
// registered with DB2's type rows.
const TypeLimits& DB2TypeLimits();

}  // namespace tabvane
