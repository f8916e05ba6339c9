/*
 * Creates a destination table without a dialog, through a table creator chosen by the
 * destination's database type. The creator runs its statements with the destination factory's SQL
 * executor. Each create call replaces tableInfo_ and points the creator at the new definition.
 * tableInfo_ owns that definition, so it stays alive for a later CreateIndexes, which works on the
 * table created last.
 */
#include "schema/CreateDestTableCommand.h"

#include "db/DBObjectFactory.h"
#include "platform/Error.h"
#include "schema/SchemaText.h"

#include <utility>

namespace tabvane {

TCreateDestTableCommand::TCreateDestTableCommand(TDBObjectFactory& destFactory, TableInfoReader readSourceTable)
    : readSourceTable_(std::move(readSourceTable)), creator_(NewTableCreator(destFactory.GetDBType())) {
    creator_->SetExecutor(&destFactory.GetSqlExecutor());
}

TCreateDestTableCommand::~TCreateDestTableCommand() = default;

std::string TCreateDestTableCommand::CreateFromSourceTable(const std::string& sourceDB,
                                                           const std::string& sourceSchema,
                                                           const std::string& sourceTable, const std::string& destDB,
                                                           const std::string& destSchema,
                                                           const std::string& destTable) {
    // Mapping uses the source-reading callback given at construction.
    TTableInfoMapper mapper(readSourceTable_);
    tableInfo_ = mapper.Map(sourceDB, sourceSchema, sourceTable, destDB, destSchema, destTable);
    // Assigning tableInfo_ destroys the previous definition, so the creator is pointed at the new
    // one before any further use.
    creator_->SetTableInfo(tableInfo_.get());
    // Only the table is created here. Its indexes wait for CreateIndexes after the data load.
    if (!creator_->CreateTable()) throw Error("The table " + tableInfo_->TableName + " could not be created.");
    return tableInfo_->TableName;
}

std::string TCreateDestTableCommand::CreateFromFieldTypes(const std::string& schema, const std::string& table,
                                                          const NameValueList& fieldTypes) {
    auto info = std::make_unique<TTableInfo>();
    info->SchemaName = schema;
    info->TableName = creator_->ConvertTableName(table);
    for (std::size_t i = 0; i < fieldTypes.Count(); ++i) {
        // An entry without a name part is a name without a type.
        const bool named = !fieldTypes.Name(i).empty();
        std::string name = creator_->ConvertFieldName(named ? fieldTypes.Name(i) : fieldTypes.ValueAt(i));
        // Two names may clean to one; each column keeps its own type.
        const auto taken = [&](const std::string& candidate) { return info->FieldTypes.Has(candidate); };
        // Duplicates are checked after ConvertFieldName, so two source names that convert to the
        // same text get distinct names.
        if (taken(name)) name = NumberedName(name, taken);
        info->FieldNames.push_back(name);
        info->FieldTypes.Add(name, named ? fieldTypes.ValueAt(i) : std::string());
    }
    tableInfo_ = std::move(info);
    creator_->SetTableInfo(tableInfo_.get());
    // Unlike the source-table path, indexes are created at once.
    if (!creator_->CreateTableAndIndexes()) {
        throw Error("The table " + tableInfo_->TableName + " could not be created.");
    }
    return tableInfo_->TableName;
}

bool TCreateDestTableCommand::CreateIndexes() { return creator_->CreateIndexes(); }

}  // namespace tabvane
