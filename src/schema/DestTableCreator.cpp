/*
 * Proposes a destination table for the current source in the create-table dialog. The constructor
 * binds a creator for the destination's type to its SQL executor. Execute then either maps a table
 * source's definition to the destination database, or maps a query's field types into the helper,
 * before showing the dialog.
 */
#include "schema/DestTableCreator.h"

#include "db/DBObjectFactory.h"
#include "platform/Error.h"
#include "schema/CreateTableSource.h"
#include "schema/TableInfoMapper.h"

namespace tabvane {

TDestTableCreator::TDestTableCreator(TDBObjectFactory& destFactory, TCreateTableDialog& dialog)
    : dbType_(destFactory.GetDBType()),
      creator_(NewTableCreator(dbType_)),
      command_(helper_, *creator_, dialog) {
    creator_->SetExecutor(&destFactory.GetSqlExecutor());
}

TDestTableCreator::~TDestTableCreator() = default;

bool TDestTableCreator::Execute() {
    if (!source_) throw Error("No source to create the table from.");
    // Cleared first so a cancelled or failing run leaves no name from an earlier run.
    createdTableName_.clear();
    bool created = false;
    if (source_->IsTableSource()) {
        TTableInfoMapper mapper([this](const std::string& schema, const std::string& table) {
            return source_->GetTableInfo(schema, table);
        });
        const std::unique_ptr<TTableInfo> definition =
            mapper.Map(source_->SourceDBType(), source_->SourceSchema(), source_->SourceTable(), dbType_,
                       destSchema_, source_->DestTableName());
        created = command_.ShowForTableInfo(*definition);
    } else {
        const std::vector<ColumnInfo> columns = source_->RefreshFieldColumns();
        helper_.DestSchema = destSchema_;
        helper_.TableName = source_->DestTableName();
        helper_.MapFieldTypes(columns, dbType_);
        created = command_.ShowForFieldTypes();
    }
    if (created) createdTableName_ = command_.GetTableName();
    return created;
}

}  // namespace tabvane
