/*
 * Registers the DB2 date format parser, reader and writer with the type registry, each under its
 * qualified unit-and-class name.
 */
#include "dialects/db2/DB2ConvertClassInit.h"

#include "dialects/db2/DB2DateFormatParser.h"
#include "dialects/db2/DB2Reader.h"
#include "dialects/db2/DB2Writer.h"
#include "factory/TypeRegistry.h"

namespace tabvane {

void RegisterDB2ConvertClasses() {
    RegisterClass<TDB2DateFormatParser>("UDB2DateFormatParser.TDB2DateFormatParser");
    RegisterClass<TDB2Reader>("UDB2Reader.TDB2Reader");
    RegisterClass<TDB2Writer>("UDB2Writer.TDB2Writer");
}

}  // namespace tabvane
