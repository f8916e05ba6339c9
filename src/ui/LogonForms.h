#pragma once

#include <memory>
#include <string>

namespace tabvane {

class TDBLogonForm;

// Registers the logon pages of both database types with the type registry
// under their role names: "UMsSqlLogonForm.TMsSqlLogonForm" and
// "UDB2LogonForm.TDB2LogonForm". Idempotent.
void RegisterLogonForms();

// The logon page of a database type ("MsSql", "DB2"), created by name
// (role "LogonForm"); the caller owns it. Error "Can not find class type:
// ..." when the type has none.
std::unique_ptr<TDBLogonForm> NewLogonForm(const std::string& dbType);

}  // namespace tabvane
