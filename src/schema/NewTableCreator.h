#pragma once

#include <string>

namespace tabvane {

class TCreateTableDialog;
class TDBObjectFactory;

// The object tree's "Create Table": an empty create-table dialog for the
// database of a factory, where the user designs and creates a new table.
// Borrows the factory and the dialog.
class TNewTableCreator {
public:
    TNewTableCreator(TDBObjectFactory& factory, TCreateTableDialog& dialog);

    // True when the user created a table; GetCreatedTableName then names
    // it. Error when the factory's type has no table creator registered.
    bool Execute();
    const std::string& GetCreatedTableName() const { return createdTableName_; }

private:
    TDBObjectFactory& factory_;
    TCreateTableDialog& dialog_;
    std::string createdTableName_;
};

}  // namespace tabvane
