/*
 * Registers TDB2DateFormatParser with the type registry under its qualified name.
 */
#include "db/db2/DB2ConvertClassInit.h"

#include "db/db2/DB2DateFormatParser.h"
#include "factory/TypeRegistry.h"

namespace tabvane {

void RegisterDB2ConvertClasses() { RegisterClass<TDB2DateFormatParser>("UDB2DateFormatParser.TDB2DateFormatParser"); }

}  // namespace tabvane
