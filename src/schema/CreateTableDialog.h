#pragma once

#include "db/TableInfo.h"
#include "log/NameValueList.h"

#include <string>

namespace tabvane {

class TTableCreator;

// The create-table dialog as the table creation drivers see it: it shows a
// table definition for the user to review and edit, cleans and checks the
// names and builds and runs the statements with the given creator of the
// target database, and says whether the table was created (OK) or not
// (Cancel). The window layer implements it; tests fake it.
class TCreateTableDialog {
public:
    virtual ~TCreateTableDialog() = default;

    // Loads a table definition (modelled on a source table) and shows the
    // dialog modally. True when the user created the table.
    virtual bool EditTableInfo(TTableCreator& creator, const TTableInfo& definition) = 0;
    // Loads the target database's schemas, a table name and columns given
    // as a name=type list (empty for a new table), and shows the dialog
    // modally. True when the user created the table.
    virtual bool EditFields(TTableCreator& creator, const std::string& tableName, const NameValueList& fields) = 0;
    // The table name in the dialog.
    virtual std::string GetTableName() const = 0;
};

}  // namespace tabvane
