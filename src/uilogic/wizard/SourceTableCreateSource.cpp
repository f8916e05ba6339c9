/*
 * Presents a wizard's source options as the source for a created table. A type check on the
 * options decides between a table's schema and name or empty strings. Table info comes from the
 * source dictionary, and field columns come from the refreshed table structure.
 */
#include "uilogic/wizard/SourceTableCreateSource.h"

#include "db/DBObjectFactory.h"
#include "session/TableSourceOptions.h"

namespace tabvane {

bool TSourceOptionsTableSource::IsTableSource() const {
    return dynamic_cast<const TTableSourceOptions*>(&source_) != nullptr;
}

std::string TSourceOptionsTableSource::SourceDBType() const { return sourceDB_.GetDBType(); }

std::string TSourceOptionsTableSource::SourceSchema() const {
    const auto* table = dynamic_cast<const TTableSourceOptions*>(&source_);
    // Sources that are not table sources give an empty schema, and SourceTable likewise gives an
    // empty table name.
    return table ? table->SchemaName() : std::string();
}

std::string TSourceOptionsTableSource::SourceTable() const {
    const auto* table = dynamic_cast<const TTableSourceOptions*>(&source_);
    return table ? table->TableName() : std::string();
}

std::string TSourceOptionsTableSource::DestTableName() const { return source_.DestItemName; }

std::unique_ptr<TTableInfo> TSourceOptionsTableSource::GetTableInfo(const std::string& schema,
                                                                    const std::string& table) {
    return sourceDB_.GetDictionary().GetTableInfo(schema, table);
}

std::vector<ColumnInfo> TSourceOptionsTableSource::RefreshFieldColumns() {
    // The structure is refreshed first so the all-fields list is current. For example, columns A,
    // B and C with none chosen makes all three the field names.
    source_.RefreshTableStruct();
    TTableStruct& structure = source_.TableStruct();
    // No columns chosen yet: the new table gets every column.
    if (structure.FieldNames.empty()) structure.SetFieldNames(structure.AllFieldNames);
    return source_.FieldColumns();
}

}  // namespace tabvane
