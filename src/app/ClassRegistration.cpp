#include "app/ClassRegistration.h"

#include "db/db2/DB2DBClassInit.h"
#include "db/mssql/MsSqlDBClassInit.h"

namespace tabvane {

void RegisterProductClasses() {
    RegisterMsSqlDBClasses();
    RegisterDB2DBClasses();
}

}  // namespace tabvane
