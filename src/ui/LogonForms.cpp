/*
 * Registers each database type's logon page under a name built from the type and the role
 * "LogonForm", and creates pages by that same name.
 */
#include "ui/LogonForms.h"

#include "factory/TypeRegistry.h"
#include "ui/DB2LogonForm.h"
#include "ui/MsSqlLogonForm.h"

namespace tabvane {

void RegisterLogonForms() {
    RegisterClass<TMsSqlLogonForm>(QualifiedRoleClassName("MsSql", "LogonForm"));
    RegisterClass<TDB2LogonForm>(QualifiedRoleClassName("DB2", "LogonForm"));
}

std::unique_ptr<TDBLogonForm> NewLogonForm(const std::string& dbType) {
    return CreateAs<TDBLogonForm>(QualifiedRoleClassName(dbType, "LogonForm"));
}

}  // namespace tabvane
