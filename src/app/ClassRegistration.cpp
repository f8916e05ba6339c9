#include "app/ClassRegistration.h"

#include "access/odbc/OdbcProvider.h"
#include "db/db2/DB2ConvertClassInit.h"
#include "db/db2/DB2DBClassInit.h"
#include "db/mssql/MsSqlConvertClassInit.h"
#include "db/mssql/MsSqlDBClassInit.h"

namespace tabvane {

void RegisterProductClasses() {
    RegisterOdbcProviders();
    RegisterMsSqlDBClasses();
    RegisterMsSqlConvertClasses();
    RegisterDB2DBClasses();
    RegisterDB2ConvertClasses();
}

}  // namespace tabvane
