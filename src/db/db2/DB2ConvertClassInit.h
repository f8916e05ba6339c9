#pragma once

namespace tabvane {

// Registers the DB2 conversion classes with the type registry under their
// qualified names: "UDB2DateFormatParser.TDB2DateFormatParser". Called once
// at start-up; calling it again is harmless.
void RegisterDB2ConvertClasses();

}  // namespace tabvane
