#include "db/mssql/MsSqlDBClassInit.h"

#include "db/mssql/MsSqlDBDictionary.h"
#include "db/mssql/MsSqlDBHelper.h"
#include "db/mssql/MsSqlDBLogonOption.h"
#include "db/mssql/MsSqlTableCreator.h"
#include "factory/TypeRegistry.h"

namespace tabvane {

// The SQL Server logon page is a window: the window layer registers it
// (ui/LogonForms.h).
void RegisterMsSqlDBClasses() {
    RegisterClass<TMsSqlDBLogonOption>("UMsSqlDBLogonOption.TMsSqlDBLogonOption");
    RegisterClass<TMsSqlDBHelper>("UMsSqlDBHelper.TMsSqlDBHelper");
    RegisterClass<TMsSqlTableCreator>("UMsSqlTableCreator.TMsSqlTableCreator");
    RegisterClass<TMsSqlDBDictionary>("UMsSqlDBDictionary.TMsSqlDBDictionary");
}

}  // namespace tabvane
