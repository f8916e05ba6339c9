/*
 * Registers the SQL Server date format parser and writer classes with the type registry, each
 * under its unit-qualified name.
 */
#include "dialects/mssql/MsSqlConvertClassInit.h"

#include "dialects/mssql/MsSqlDateFormatParser.h"
#include "dialects/mssql/MsSqlWriter.h"
#include "factory/TypeRegistry.h"

namespace tabvane {

void RegisterMsSqlConvertClasses() {
    RegisterClass<TMsSqlDateFormatParser>("UMsSqlDateFormatParser.TMsSqlDateFormatParser");
    RegisterClass<TMsSqlWriter>("UMsSqlWriter.TMsSqlWriter");
}

}  // namespace tabvane
