#pragma once

#include "session/DataConvertModel.h"
#include "session/SessionContext.h"

#include <memory>
#include <string>
#include <vector>

namespace tabvane {

class TSourceOptions;
class TSourceSchemaOptions;

// What an N-item source set chooses: the names of its items, and how the
// set's one source options object is pointed at the item of an index.
class TSourceSetChoiceOptions : public TDataConvertModel {
public:
    static constexpr const char* kClassName = "TSourceSetChoiceOptions";

    // Error when nothing is chosen.
    virtual std::string FirstItemName() const = 0;
    virtual int ChosenCount() const = 0;
    // Makes the source describe the chosen item of the index.
    virtual void ConfigureSource(TSourceOptions& source, int index) const = 0;
    // The position of a chosen name (letter case ignored); -1 when none.
    virtual int IndexOfItem(const std::string& name) const = 0;
    virtual std::vector<std::string> ChosenItems() const = 0;
    virtual std::string GetSourceText() const = 0;
    // The text of the source of a chosen item, as the source configured
    // for it names itself.
    virtual std::string SourceTextOf(const std::string& item) const = 0;
    // The destination name proposed for a source item: its own name.
    virtual std::string DestNameFor(const std::string& sourceName) const { return sourceName; }
    virtual void ItemsFinished(const std::vector<std::string>& names) { (void)names; }
};

// The chosen table names, in the order chosen.
class TSourceItemsOptions : public TDataConvertModel {
public:
    std::vector<std::string> Items;

    static constexpr const char* kClassName = "TSourceItemsOptions";

    std::string ClassName() const override { return kClassName; }
    // Key "SelectedItems": the names as delimited text ("," between, a name
    // with a blank, control character, "," or double quote in double
    // quotes).
    void SaveToFile(IniSection& section) const override;
    // "SelectedItems" (unquoted blanks also separate names); when that
    // names none, "Tables", then "Collections", then the selected source
    // tables of a "TableMaps" value.
    void LoadFromFile(const IniSection& section) override;
    // The same names in the same order, with regard to letter case.
    bool SameAs(const TDataConvertModel& other) const override;
};

// A schema of the source database and the tables chosen from it: the
// choice of a "TableSet" source.
class TSchemaChoiceOptions : public TSourceSetChoiceOptions {
public:
    explicit TSchemaChoiceOptions(const TSessionContext& context);
    ~TSchemaChoiceOptions() override;

    static constexpr const char* kClassName = "TSchemaChoiceOptions";

    std::string ClassName() const override { return kClassName; }
    // "SourceSchema", "ShowViews", then "SelectedItems".
    void SaveToFile(IniSection& section) const override;
    void LoadFromFile(const IniSection& section) override;
    bool SameAs(const TDataConvertModel& other) const override;

    std::string FirstItemName() const override;
    int ChosenCount() const override { return static_cast<int>(items_->Items.size()); }
    // The table source's schema becomes Schema, its table the chosen name
    // of the index. Error for a source that is no table source or an
    // index past the chosen names.
    void ConfigureSource(TSourceOptions& source, int index) const override;
    int IndexOfItem(const std::string& name) const override;
    std::vector<std::string> ChosenItems() const override { return items_->Items; }
    // Schema, or the source's default schema when it is empty.
    std::string GetSourceText() const override;
    std::string SourceTextOf(const std::string& item) const override;

    TSourceSchemaOptions& SchemaOptions() { return *schema_; }
    const TSourceSchemaOptions& SchemaOptions() const { return *schema_; }
    std::vector<std::string>& Items() { return items_->Items; }
    TSourceItemsOptions& ItemsOptions() { return *items_; }

private:
    const TSessionContext context_;
    std::unique_ptr<TSourceSchemaOptions> schema_;
    std::unique_ptr<TSourceItemsOptions> items_;
};

}  // namespace tabvane
