#include "db/mssql/MsSqlConvertClassInit.h"

#include "db/mssql/MsSqlDateFormatParser.h"
#include "factory/TypeRegistry.h"

namespace tabvane {

void RegisterMsSqlConvertClasses() {
    RegisterClass<TMsSqlDateFormatParser>("UMsSqlDateFormatParser.TMsSqlDateFormatParser");
}

}  // namespace tabvane
