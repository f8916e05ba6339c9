#include "db/mssql/MsSqlDBClassInit.h"

#include "db/mssql/MsSqlDBHelper.h"
#include "db/mssql/MsSqlDBLogonOption.h"
#include "db/mssql/MsSqlTableCreator.h"
#include "factory/TypeRegistry.h"

namespace tabvane {

// The SQL Server dictionary and logon form register here as they are
// added.
void RegisterMsSqlDBClasses() {
    RegisterClass<TMsSqlDBLogonOption>("UMsSqlDBLogonOption.TMsSqlDBLogonOption");
    RegisterClass<TMsSqlDBHelper>("UMsSqlDBHelper.TMsSqlDBHelper");
    RegisterClass<TMsSqlTableCreator>("UMsSqlTableCreator.TMsSqlTableCreator");
}

}  // namespace tabvane
