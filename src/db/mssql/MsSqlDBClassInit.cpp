#include "db/mssql/MsSqlDBClassInit.h"

#include "db/mssql/MsSqlDBHelper.h"
#include "db/mssql/MsSqlDBLogonOption.h"
#include "factory/TypeRegistry.h"

namespace tabvane {

// The SQL Server dictionary, table creator and logon form register here as
// they are added.
void RegisterMsSqlDBClasses() {
    RegisterClass<TMsSqlDBLogonOption>("UMsSqlDBLogonOption.TMsSqlDBLogonOption");
    RegisterClass<TMsSqlDBHelper>("UMsSqlDBHelper.TMsSqlDBHelper");
}

}  // namespace tabvane
