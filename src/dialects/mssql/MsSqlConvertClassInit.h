#pragma once

namespace tabvane {

// Registers the SQL Server conversion classes with the type registry under
// their qualified names: "UMsSqlDateFormatParser.TMsSqlDateFormatParser",
// "UMsSqlWriter.TMsSqlWriter".
// Called once at start-up; calling it again is harmless.
void RegisterMsSqlConvertClasses();

}  // namespace tabvane
