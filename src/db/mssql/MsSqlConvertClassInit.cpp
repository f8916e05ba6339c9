/*
 * Registers the SQL Server date format parser and writer with the type registry under their
 * qualified names.
 */
#include "db/mssql/MsSqlConvertClassInit.h"

#include "db/mssql/MsSqlDateFormatParser.h"
#include "db/mssql/MsSqlWriter.h"
#include "factory/TypeRegistry.h"

namespace tabvane {

void RegisterMsSqlConvertClasses() {
    RegisterClass<TMsSqlDateFormatParser>("UMsSqlDateFormatParser.TMsSqlDateFormatParser");
    RegisterClass<TMsSqlWriter>("UMsSqlWriter.TMsSqlWriter");
}

}  // namespace tabvane
