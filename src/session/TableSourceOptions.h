#pragma once

#include "session/SessionContext.h"
#include "session/SourceOptions.h"

#include <memory>
#include <string>
#include <vector>

namespace tabvane {

class TDBHelper;
class TDBObjectFactory;
class TDBReader;
class TDBTableStruct;

// The schema a table source reads from, and the schema's table names (its
// views appended when ShowViews is set) for the pages that list them.
// Made on the source database of the context: the schema is the one
// chosen in the source's dictionary, else its default schema.
class TSourceSchemaOptions : public TDataConvertModel {
public:
    explicit TSourceSchemaOptions(const TSessionContext& context);

    std::string Schema;
    bool ShowViews = false;
    std::vector<std::string> TableNames;

    static constexpr const char* kClassName = "TSourceSchemaOptions";

    std::string ClassName() const override { return kClassName; }
    // Keys "SourceSchema" (read from "Schema" when empty) and "ShowViews";
    // reading reloads the table names.
    void SaveToFile(IniSection& section) const override;
    void LoadFromFile(const IniSection& section) override;
    bool SameAs(const TDataConvertModel& other) const override;
    // The tables of Schema, then its views when ShowViews; database errors
    // reach the caller.
    void RefreshTableNames();

private:
    TDBObjectFactory& factory_;
};

// The table a table source reads (with copies of the schema options'
// Schema and ShowViews).
class TSourceTableOptions : public TDataConvertModel {
public:
    std::string Table;
    std::string Schema;
    bool ShowViews = false;

    static constexpr const char* kClassName = "TSourceTableOptions";

    std::string ClassName() const override { return kClassName; }
    // Key "SourceTable" (read from "Table" when empty).
    void SaveToFile(IniSection& section) const override;
    void LoadFromFile(const IniSection& section) override;
    bool SameAs(const TDataConvertModel& other) const override;
};

// A table of the source database as the source of one item: its reader
// and structure come from the source's conversion object factory and
// database object factory, and its statements use the source dialect.
class TTableSourceOptions : public TSourceOptions {
public:
    explicit TTableSourceOptions(const TSessionContext& context);
    ~TTableSourceOptions() override;

    static constexpr const char* kClassName = "TTableSourceOptions";

    std::string ClassName() const override { return kClassName; }
    // The base keys, then "SourceSchema", "ShowViews", then "SourceTable".
    void SaveToFile(IniSection& section) const override;
    void LoadFromFile(const IniSection& section) override;
    bool SameAs(const TDataConvertModel& other) const override;
    // The base description, the source field types and the source's
    // database column types.
    std::string GetDescription() const override;
    // "DB: " + database + ", Table: " + [schema "."] table.
    std::string GetSourceText() const override;
    std::string GetItemName() const override;
    // The table; ItemName and DestItemName follow it.
    void SetItemName(const std::string& name) override;

    const std::string& SchemaName() const { return schema_->Schema; }
    void SetSchemaName(const std::string& name);
    const std::string& TableName() const { return table_->Table; }
    TSourceSchemaOptions& SchemaOptions() { return *schema_; }
    TSourceTableOptions& TableOptions() { return *table_; }
    // "select " + the selected columns quoted by the dialect, "," between
    // + " from " + the qualified table.
    std::string SelectSql() const;
    // Clears the structure, reads the table's columns from the database
    // and keeps the selected ones.
    void FillTableStruct() override;
    // The reader itself: its statement (SelectSql) already reads the
    // selected columns in their order, so no column adapter may pick
    // positions from it again.
    TDataReader& DataReader() override { return Reader(); }

protected:
    void PrepareReader() override;
    void PrepareSampleReader() override;

private:
    void PointReader(const std::string& sql);

    const TSessionContext context_;
    TDBReader* dbReader_;            // the base's reader
    TDBTableStruct* dbTableStruct_;  // the base's structure
    std::unique_ptr<TDBHelper> helper_;
    std::unique_ptr<TSourceSchemaOptions> schema_;
    std::unique_ptr<TSourceTableOptions> table_;
};

}  // namespace tabvane
