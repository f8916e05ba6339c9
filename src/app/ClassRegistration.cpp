/*
 * Registers the ODBC providers first, then the database and conversion classes of SQL Server, then
 * those of DB2.
 */
#include "app/ClassRegistration.h"

#include "access/odbc/OdbcProvider.h"
#include "dialects/db2/DB2ConvertClassInit.h"
#include "dialects/db2/DB2DBClassInit.h"
#include "dialects/mssql/MsSqlConvertClassInit.h"
#include "dialects/mssql/MsSqlDBClassInit.h"

namespace tabvane {

void RegisterProductClasses() {
    RegisterOdbcProviders();
    RegisterMsSqlDBClasses();
    RegisterMsSqlConvertClasses();
    RegisterDB2DBClasses();
    RegisterDB2ConvertClasses();
}

}  // namespace tabvane
