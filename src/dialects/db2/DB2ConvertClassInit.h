#pragma once

namespace tabvane {

// Registers the DB2 conversion classes with the type registry under their
// qualified names: "UDB2DateFormatParser.TDB2DateFormatParser",
// "UDB2Reader.TDB2Reader", "UDB2Writer.TDB2Writer". Called once
// at start-up; calling it again is harmless.
void RegisterDB2ConvertClasses();

}  // namespace tabvane
