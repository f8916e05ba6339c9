#pragma once

#include "log/NameValueList.h"
#include "schema/TypeLimits.h"

#include <string>

namespace tabvane {

// The rows one database contributes to the type maps: its type names to
// the standard vocabulary and back (TDBFieldTypeMap), the generic field
// type names to its types for new tables (TGenericFieldTypeMap), and the
// limits of its types that new tables are fitted to.
struct DatabaseTypeRows {
    NameValueList toStandard;
    NameValueList fromStandard;
    NameValueList fromFieldType;
    TypeLimits limits;
};

// Makes a database's rows known under its key ("mssql", "db2"; see
// DatabaseKeyOf). Each database's own folder registers its rows at
// start-up with its classes; the first registration of a key stays.
void RegisterDatabaseTypeRows(const std::string& key, DatabaseTypeRows rows);

// The rows of a key: the registered ones, else those kept here for the
// databases that have no folder of their own (access, oracle, mysql,
// postgres, sqlite, dbf); null for any other key. Safe to read from any
// thread once start-up is done.
const DatabaseTypeRows* DatabaseTypeRowsOf(const std::string& key);

}  // namespace tabvane
