#pragma once

namespace tabvane {

// Registers the database classes of SQL Server with the type registry under
// their qualified names: UMsSqlDBLogonOption.TMsSqlDBLogonOption,
// UMsSqlDBHelper.TMsSqlDBHelper and UMsSqlTableCreator.TMsSqlTableCreator,
// and its rows of the type maps. The application calls it once at start-up, before any database object
// factory is made; calling it again is harmless.
void RegisterMsSqlDBClasses();

}  // namespace tabvane
