#include "dialects/db2/DB2DBClassInit.h"

#include "dialects/db2/DB2DBDictionary.h"
#include "dialects/db2/DB2DBHelper.h"
#include "dialects/db2/DB2DBLogonOption.h"
#include "dialects/db2/DB2TableCreator.h"
#include "dialects/db2/DB2TypeRows.h"
#include "factory/TypeRegistry.h"

namespace tabvane {

// The DB2 logon page is a window: the window layer registers it
// (ui/LogonForms.h).
void RegisterDB2DBClasses() {
    RegisterClass<TDB2DBLogonOption>("UDB2DBLogonOption.TDB2DBLogonOption");
    RegisterClass<TDB2DBHelper>("UDB2DBHelper.TDB2DBHelper");
    RegisterClass<TDB2TableCreator>("UDB2TableCreator.TDB2TableCreator");
    RegisterClass<TDB2DBDictionary>("UDB2DBDictionary.TDB2DBDictionary");
    RegisterDB2TypeRows();
}

}  // namespace tabvane
