#pragma once

#include "session/DataConvertModel.h"
#include "session/DestSetOptions.h"
#include "session/SessionContext.h"

#include <memory>
#include <string>
#include <vector>

namespace tabvane {

class TDestOptions;
class TDestSchemaOptions;
class TDestBatchDBOptions;

// Where the items of an N-item destination set go, and how the set's one
// destination options object is pointed at an item.
class TDestSetContainOptions : public TDataConvertModel {
public:
    static constexpr const char* kClassName = "TDestSetContainOptions";

    // Points the destination at the item's table.
    virtual void ConfigureDest(TDestOptions& dest, const TReferableItems& names) = 0;
    // Whether the named destination item has to be made first.
    virtual bool NeedsCreate(const std::string& name) const {
        (void)name;
        return false;
    }
    virtual std::string GetDestText() const = 0;
    // The text of the destination of an item of the name, as the
    // destination pointed at it names itself.
    virtual std::string DestTextOf(const std::string& name) const = 0;
    // The name with every "\" and "/" replaced by "_".
    virtual std::string DestItemNameFor(const std::string& name) const;
};

// A schema of the destination database that receives a set of tables, all
// loaded with one load type; knows the schema's tables (from the target
// dictionary) to tell which tables have to be created.
class TSchemaContainOptions : public TDestSetContainOptions {
public:
    explicit TSchemaContainOptions(const TSessionContext& context);
    ~TSchemaContainOptions() override;

    static constexpr const char* kClassName = "TSchemaContainOptions";

    std::string ClassName() const override { return kClassName; }
    // "DestSchema", then "LoadType" (the batch load type as text).
    void SaveToFile(IniSection& section) const override;
    void LoadFromFile(const IniSection& section) override;
    bool SameAs(const TDataConvertModel& other) const override;
    // Reloads the table names.
    void AfterLoad() override;

    // The table destination's schema, its table (DestItemNameFor the
    // DestName), the batch load type; its fields cleared and its structure
    // read from the database. Error for a destination that is no table
    // destination.
    void ConfigureDest(TDestOptions& dest, const TReferableItems& names) override;
    // True when the schema has no table of the name (letter case ignored).
    bool NeedsCreate(const std::string& name) const override;
    // DestSchema, or the target's default schema when it is empty.
    std::string GetDestText() const override;
    std::string DestTextOf(const std::string& name) const override;

    // The schema's tables, read from the target dictionary (errors reach
    // the caller).
    void RefreshTableNames();
    const std::vector<std::string>& TableNames() const { return tableNames_; }
    TDestSchemaOptions& DestSchemaOptions() { return *schema_; }
    TDestBatchDBOptions& BatchOptions() { return *batch_; }
    const std::string& DestSchema() const;

private:
    const TSessionContext context_;
    std::unique_ptr<TDestSchemaOptions> schema_;
    std::unique_ptr<TDestBatchDBOptions> batch_;
    std::vector<std::string> tableNames_;
};

}  // namespace tabvane
