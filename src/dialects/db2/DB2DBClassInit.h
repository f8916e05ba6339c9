#pragma once

namespace tabvane {

// Registers the database classes of DB2 with the type registry under their
// qualified names: UDB2DBLogonOption.TDB2DBLogonOption,
// UDB2DBHelper.TDB2DBHelper and UDB2TableCreator.TDB2TableCreator, and its
// rows of the type maps. The
// application calls it once at start-up, before any database object factory
// is made; calling it again is harmless.
void RegisterDB2DBClasses();

}  // namespace tabvane
