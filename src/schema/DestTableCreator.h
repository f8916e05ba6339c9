#pragma once

#include "schema/CreateTableCommand.h"
#include "schema/TableCreateHelper.h"
#include "schema/TableCreator.h"

#include <memory>
#include <string>

namespace tabvane {

class TCreateTableDialog;
class TCreateTableSource;
class TDBObjectFactory;

// The destination options' "create table" action: proposes a destination
// table built from the current source (a table's definition mapped to the
// destination database, or a query's field types) in the create-table
// dialog, where the user edits and creates it. Borrows the destination's
// database object factory, the dialog and the source; they must outlive it.
class TDestTableCreator {
public:
    // Binds to the destination: its database type, its SQL executor and a
    // creator for its type (Error when that type has no creator registered).
    TDestTableCreator(TDBObjectFactory& destFactory, TCreateTableDialog& dialog);
    ~TDestTableCreator();

    void SetSourceOptions(TCreateTableSource* source) { source_ = source; }
    void SetDestSchema(const std::string& schema) { destSchema_ = schema; }

    // Shows the dialog for the current source. True when the user created
    // the table; GetCreatedTableName then names it. Error "No source to
    // create the table from." without a source; errors of reading the
    // source reach the caller, and nothing is shown.
    bool Execute();
    const std::string& GetCreatedTableName() const { return createdTableName_; }

private:
    std::string dbType_;
    std::string destSchema_;
    TCreateTableSource* source_ = nullptr;  // not owned
    std::unique_ptr<TTableCreator> creator_;
    TTableCreateHelper helper_;
    TCreateTableCommand command_;
    std::string createdTableName_;
};

}  // namespace tabvane
