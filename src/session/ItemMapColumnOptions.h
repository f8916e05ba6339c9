#pragma once

#include "log/NameValueList.h"
#include "session/DataConvertModel.h"
#include "session/FieldsMapStringTranslator.h"
#include "session/MapStrings.h"
#include "session/SessionContext.h"

#include <memory>
#include <string>
#include <vector>

namespace tabvane {

class TSourceSetOptions;
class TDestSetOptions;
class TCreateDestTableCommand;

// A side of the table map of a Tables To Tables session. Both sides share
// the map's items and learn the session's two sets (all borrowed).
class TItemMapColumnOptions : public TDataConvertModel {
public:
    void SetItems(std::vector<TItemMapItem>& items) { items_ = &items; }
    void SetSourceSet(TSourceSetOptions& sourceSet) { sourceSet_ = &sourceSet; }
    void SetDestSet(TDestSetOptions& destSet) { destSet_ = &destSet; }

protected:
    std::vector<TItemMapItem>& Items() const;
    TSourceSetOptions& SourceSet() const;
    TDestSetOptions& DestSet() const;

private:
    std::vector<TItemMapItem>* items_ = nullptr;
    TSourceSetOptions* sourceSet_ = nullptr;
    TDestSetOptions* destSet_ = nullptr;
};

// The source side of the table map: it stores nothing of its own.
class TItemMapSourceColumnOptions : public TItemMapColumnOptions {
public:
    static constexpr const char* kClassName = "TItemMapSourceColumnOptions";

    void SaveToFile(IniSection&) const override {}
    void LoadFromFile(const IniSection&) override {}
    bool SameAs(const TDataConvertModel& other) const override;
};

class TTableItemMapSourceColumnOptions : public TItemMapSourceColumnOptions {
public:
    static constexpr const char* kClassName = "TTableItemMapSourceColumnOptions";
    std::string ClassName() const override { return kClassName; }
};

// The destination side of the table map: which destination item each
// source item goes to, made first when it does not exist yet.
class TItemMapDestColumnOptions : public TItemMapColumnOptions {
public:
    static constexpr const char* kClassName = "TItemMapDestColumnOptions";

    // Maps the current source's columns to the current destination's
    // fields for the named source item.
    virtual void ApplyFieldsMap(const std::string& sourceName) = 0;
    // Readies the named destination item; returns its final name (the
    // name unchanged here).
    virtual std::string PrepareDestTable(const std::string& destName) { return destName; }
    virtual void AfterConvertItem() {}
    // The destination name of the item at a position of the items.
    virtual std::string DestNameOf(int position) const;
};

// The destination side of a map into the tables of a destination schema:
// stores the table map ("TableMaps") and, per source table, how its
// columns map to destination fields ("FieldsMaps"). A table the schema
// does not have is created from its source table's definition (read from
// the source dictionary, mapped to the destination database) when its
// item is selected; its indexes follow after the item's rows are loaded.
class TTableItemMapDestColumnOptions : public TItemMapDestColumnOptions {
public:
    explicit TTableItemMapDestColumnOptions(const TSessionContext& context);
    ~TTableItemMapDestColumnOptions() override;

    // Source table name → field-map string.
    NameValueList FieldsMaps;
    // The current item's table was created while it was selected.
    bool CreatedNow = false;

    static constexpr const char* kClassName = "TTableItemMapDestColumnOptions";

    std::string ClassName() const override { return kClassName; }
    // "TableMaps" (the items) and "FieldsMaps" (its entries as delimited
    // text of name "=" map string, an entry in double quotes when it holds
    // a blank, control character, "," or double quote).
    void SaveToFile(IniSection& section) const override;
    // "TableMaps" gives the selected items (Error when the key is missing
    // or an entry is malformed); "FieldsMaps" is read with the quoting its
    // writer uses, so formats holding "," or blanks keep their map whole.
    void LoadFromFile(const IniSection& section) override;
    // The same FieldsMaps entries in the same order.
    bool SameAs(const TDataConvertModel& other) const override;

    // A table just created maps all its fields with "auto detect" and
    // stores that map; otherwise the stored map is applied (Error naming
    // the table when none is stored).
    void ApplyFieldsMap(const std::string& sourceName) override;
    // Reloads the schema's tables; a table it lacks is created from the
    // current source table (Error "The destination table <name> could not
    // be created: <reason>" when it cannot be). Returns the created table's
    // name, or the name unchanged.
    std::string PrepareDestTable(const std::string& destName) override;
    // Creates the indexes of a table created for the item.
    void AfterConvertItem() override;

private:
    TCreateDestTableCommand& Command();

    const TSessionContext context_;
    std::unique_ptr<TCreateDestTableCommand> command_;  // made at the first table to create
    TFieldsMapStringTranslator translator_;
};

}  // namespace tabvane
