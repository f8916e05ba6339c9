#pragma once

#include "db/TableInfo.h"
#include "log/NameValueList.h"

#include <string>

namespace tabvane {

class TCreateTableDialog;
class TTableCreateHelper;
class TTableCreator;

// Runs the create-table dialog for a definition modelled on a source table,
// or for the field types a helper gathered. Borrows the helper, the creator
// of the target database and the dialog; all must outlive it.
class TCreateTableCommand {
public:
    TCreateTableCommand(TTableCreateHelper& helper, TTableCreator& creator, TCreateTableDialog& dialog);

    // True when the user created the table.
    bool ShowForTableInfo(const TTableInfo& definition);
    // The helper's table name cleaned by the creator, and its field types;
    // without field types, its source field names with the creator's
    // default field type. True when the user created the table.
    bool ShowForFieldTypes();
    std::string GetTableName() const;

private:
    // One entry per source field name: an empty name becomes "Field_" + its
    // position (from 0), a repeated name gets "_2", "_3", ...; each typed
    // with the creator's default field type.
    void FillFieldsFromSourceNames();

    NameValueList fields_;
    TTableCreateHelper& helper_;
    TTableCreator& creator_;
    TCreateTableDialog& dialog_;
};

}  // namespace tabvane
