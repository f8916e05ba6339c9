#include "app/ClassRegistration.h"

#include "access/odbc/OdbcProvider.h"
#include "db/db2/DB2DBClassInit.h"
#include "db/mssql/MsSqlDBClassInit.h"

namespace tabvane {

void RegisterProductClasses() {
    RegisterOdbcProviders();
    RegisterMsSqlDBClasses();
    RegisterDB2DBClasses();
}

}  // namespace tabvane
