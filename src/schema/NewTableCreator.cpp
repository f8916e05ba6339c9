/*
 * Shows an empty create-table dialog for the factory's database and keeps the name of any table
 * the user creates.
 */
#include "schema/NewTableCreator.h"

#include "db/DBObjectFactory.h"
#include "schema/CreateTableCommand.h"
#include "schema/TableCreateHelper.h"
#include "schema/TableCreator.h"

namespace tabvane {

TNewTableCreator::TNewTableCreator(TDBObjectFactory& factory, TCreateTableDialog& dialog)
    : factory_(factory), dialog_(dialog) {}

bool TNewTableCreator::Execute() {
    createdTableName_.clear();
    // The creator, helper and command are made anew on each run and live only for it; the command
    // borrows the other two.
    const std::unique_ptr<TTableCreator> creator = NewTableCreator(factory_.GetDBType());
    creator->SetExecutor(&factory_.GetSqlExecutor());
    TTableCreateHelper helper;
    TCreateTableCommand command(helper, *creator, dialog_);
    const bool created = command.ShowForFieldTypes();
    if (created) createdTableName_ = command.GetTableName();
    return created;
}

}  // namespace tabvane
