#pragma once

namespace tabvane {

// Registers the rows SQL Server contributes to the type maps (key "mssql"): its
// types to the standard vocabulary and back, and the generic field types
// to its types for new tables. Called with its classes at start-up.
void RegisterMsSqlTypeRows();

}  // namespace tabvane
