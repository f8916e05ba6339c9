#pragma once

#include "session/DestOptions.h"
#include "session/SessionContext.h"

#include <memory>
#include <string>

namespace tabvane {

class TDBObjectFactory;
class TDBTableStruct;
class TDBWriter;
class TSqlWriter;

// The load types a destination carries out, and their numbers in the
// "LoadType" key of a table destination.
inline constexpr char kAppend[] = "Append";
inline constexpr char kReplace[] = "Replace";
inline constexpr char kUpdate[] = "Update";
inline constexpr char kUpsert[] = "Upsert";
inline constexpr char kStructOnly[] = "Struct Only";
// "Append" 0, "Replace" 1, "Update" 2, "Upsert" 3; -1 for any other text.
int LoadTypeNumber(const std::string& loadType);
// The load type of a number 0..3; "" for any other.
std::string LoadTypeOfNumber(long long number);
// Update and Upsert write by a key field.
bool LoadTypeNeedsKey(const std::string& loadType);

// The schema a table destination writes into; made with the target
// dictionary's default schema.
class TDestSchemaOptions : public TDataConvertModel {
public:
    explicit TDestSchemaOptions(const TSessionContext& context);

    std::string Schema;

    static constexpr const char* kClassName = "TDestSchemaOptions";

    std::string ClassName() const override { return kClassName; }
    // Key "DestSchema" (read from "Schema" when empty).
    void SaveToFile(IniSection& section) const override;
    void LoadFromFile(const IniSection& section) override;
    bool SameAs(const TDataConvertModel& other) const override;
};

// The table of a table destination, how it is loaded, and whether the
// statements go to an SQL file instead of the database.
class TDestTableOptions : public TDataConvertModel {
public:
    std::string Schema;  // a copy of the schema options' Schema
    std::string Table;
    std::string UpdateKey;
    std::string SaveToSqlFile;  // empty: write to the database
    std::string SqlToSqlEncoding;

    const std::string& LoadType() const { return loadType_; }
    void SetLoadType(const std::string& loadType) { loadType_ = loadType; }

    static constexpr const char* kClassName = "TDestTableOptions";

    std::string ClassName() const override { return kClassName; }
    // Keys "DestTable", "LoadType" (its number; an empty load type becomes
    // "Replace" and is written 1; "Struct Only" writes none), "UpdateKey"
    // (for Update and Upsert only), "SaveToSqlFile", "SqlToSqlEncoding".
    void SaveToFile(IniSection& section) const override;
    // "DestTable" (else "Table"); a "LoadType" number outside 0..3 leaves
    // the load type as it was.
    void LoadFromFile(const IniSection& section) override;
    bool SameAs(const TDataConvertModel& other) const override;

private:
    // A save makes an empty load type "Replace", as the file then says.
    mutable std::string loadType_;
};

// A DB2 table (any table of the destination database) as the destination
// of one item. Owns its schema and table models, the destination
// structure (read from the target database), the database writer made by
// the destination's conversion object factory and an SQL file writer; the
// prepared writer is one of the two.
class TTableDestOptions : public TDestOptions {
public:
    explicit TTableDestOptions(const TSessionContext& context);
    ~TTableDestOptions() override;

    static constexpr const char* kClassName = "TTableDestOptions";

    std::string ClassName() const override { return kClassName; }
    // "DestSchema", the table model's keys, then "DestFields": one entry
    // per field, "|" between, each "name;database type;format;NULLIF".
    void SaveToFile(IniSection& section) const override;
    // "DestFields" (else "Fields"); parts separated by ";", or in older
    // files by the first of ",", "#", "*" found when there is no ";".
    // Error "TTableDestOptions.LoadFromFile, Parse Fields Error." for an
    // entry of fewer than three parts.
    void LoadFromFile(const IniSection& section) override;
    bool SameAs(const TDataConvertModel& other) const override;
    // Fills the destination structure from the database when a table is
    // named, kept to the mapped fields (in mapping order) with their
    // formats and NULLIF texts.
    void AfterLoad() override;
    // The model description, the field types of the mapped fields and the
    // database types of all the table's fields.
    std::string GetDescription() const override;

    // The SQL file writer when SaveToSqlFile is set, else the database
    // writer, given the destination structure. Error naming a mapped field
    // the table does not have.
    void PrepareWriter() override;
    bool ConvertsData() const override;
    // "DB: " + database + ", Table: " + [schema "."] table.
    std::string GetDestText() const override;
    std::string GetItemName() const override;
    // Every field of the structure mapped with "auto detect" (kept only on
    // date and time fields).
    void MapAllFieldsAutoDetect() override;

    const std::string& SchemaName() const { return schema_->Schema; }
    void SetSchemaName(const std::string& name);
    TDestSchemaOptions& SchemaOptions() { return *schema_; }
    TDestTableOptions& TableOptions() { return *table_; }
    const std::string& DestTableName() const { return table_->Table; }
    void SetDestTableName(const std::string& name) { table_->Table = name; }
    const std::string& LoadTypeName() const { return table_->LoadType(); }
    void SetLoadTypeName(const std::string& loadType) { table_->SetLoadType(loadType); }
    const std::string& UpdateKeyName() const { return table_->UpdateKey; }
    void SetUpdateKeyName(const std::string& key) { table_->UpdateKey = key; }
    const std::string& SqlFileName() const { return table_->SaveToSqlFile; }
    void SetSqlFileName(const std::string& name) { table_->SaveToSqlFile = name; }
    const std::string& SqlFileEncoding() const { return table_->SqlToSqlEncoding; }
    void SetSqlFileEncoding(const std::string& encoding) { table_->SqlToSqlEncoding = encoding; }
    // The structure's field database types, and the names of all the
    // table's fields (also of those the mapping leaves out).
    NameValueList AllFieldTypes() const;
    std::vector<std::string> AllFieldNames() const;
    TDBTableStruct& TableStruct() { return *tableStruct_; }

private:
    std::string FieldListText() const;
    void ReadFieldList(const std::string& value);
    // The structure's spelling of a mapped field; "" when the table has
    // no such field.
    std::string StructFieldName(const std::string& name) const;

    const TSessionContext context_;
    std::unique_ptr<TDestSchemaOptions> schema_;
    std::unique_ptr<TDestTableOptions> table_;
    std::unique_ptr<TDBTableStruct> tableStruct_;
    std::unique_ptr<TDBWriter> dbWriter_;
    std::unique_ptr<TSqlWriter> sqlWriter_;
};

// The one load type of every table of a destination set: "Replace",
// "Append" or "Struct Only".
class TDestBatchDBOptions : public TDataConvertModel {
public:
    std::string LoadType = kReplace;

    static constexpr const char* kClassName = "TDestBatchDBOptions";

    std::string ClassName() const override { return kClassName; }
    // Key "LoadType" as text; reading "0" gives "Replace" and "1" "Append",
    // any other text is kept.
    void SaveToFile(IniSection& section) const override;
    void LoadFromFile(const IniSection& section) override;
    bool SameAs(const TDataConvertModel& other) const override;
};

}  // namespace tabvane
