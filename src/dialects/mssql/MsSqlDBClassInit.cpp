#include "dialects/mssql/MsSqlDBClassInit.h"

#include "dialects/mssql/MsSqlDBDictionary.h"
#include "dialects/mssql/MsSqlDBHelper.h"
#include "dialects/mssql/MsSqlDBLogonOption.h"
#include "dialects/mssql/MsSqlTableCreator.h"
#include "dialects/mssql/MsSqlTypeRows.h"
#include "factory/TypeRegistry.h"

namespace tabvane {

// The SQL Server logon page is a window: the window layer registers it
// (ui/LogonForms.h).
void RegisterMsSqlDBClasses() {
    RegisterClass<TMsSqlDBLogonOption>("UMsSqlDBLogonOption.TMsSqlDBLogonOption");
    RegisterClass<TMsSqlDBHelper>("UMsSqlDBHelper.TMsSqlDBHelper");
    RegisterClass<TMsSqlTableCreator>("UMsSqlTableCreator.TMsSqlTableCreator");
    RegisterClass<TMsSqlDBDictionary>("UMsSqlDBDictionary.TMsSqlDBDictionary");
    RegisterMsSqlTypeRows();
}

}  // namespace tabvane
