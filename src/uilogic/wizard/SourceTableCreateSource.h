#pragma once

#include "schema/CreateTableSource.h"

namespace tabvane {

class TDBObjectFactory;
class TSourceOptions;

// The source options of a wizard as the source that "Create New Table"
// models a destination table on: a table source gives its table's
// definition, any other source the field types of its columns (all of
// them when no columns are chosen yet). Borrows the options and the
// source's database object factory.
class TSourceOptionsTableSource : public TCreateTableSource {
public:
    TSourceOptionsTableSource(TSourceOptions& source, TDBObjectFactory& sourceDB)
        : source_(source), sourceDB_(sourceDB) {}

    bool IsTableSource() const override;
    std::string SourceDBType() const override;
    std::string SourceSchema() const override;
    std::string SourceTable() const override;
    std::string DestTableName() const override;
    std::unique_ptr<TTableInfo> GetTableInfo(const std::string& schema, const std::string& table) override;
    std::vector<ColumnInfo> RefreshFieldColumns() override;

private:
    TSourceOptions& source_;
    TDBObjectFactory& sourceDB_;
};

}  // namespace tabvane
