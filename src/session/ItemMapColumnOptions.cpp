/*
 * Implements the table map sides of a Tables To Tables session; the shared items and both sets are
 * borrowed pointers that throw Error when unset. For each item, PrepareDestTable creates a missing
 * destination table from the source table and sets CreatedNow. ApplyFieldsMap then either
 * auto-maps and records the map for a new table or applies the stored FieldsMaps entry.
 * AfterConvertItem adds indexes for a created table. SaveToFile and LoadFromFile persist the items
 * as TableMaps and the per-table maps as name=map entries.
 */
#include "session/ItemMapColumnOptions.h"

#include "db/DBObjectFactory.h"
#include "log/StringHelpers.h"
#include "platform/Error.h"
#include "platform/IniDocument.h"
#include "schema/CreateDestTableCommand.h"
#include "session/DestSetOptions.h"
#include "session/ItemDestSetOptions.h"
#include "session/SessionContext.h"
#include "session/SessionValueText.h"
#include "session/SourceSetOptions.h"
#include "session/TableSourceOptions.h"

namespace tabvane {
namespace {

template <typename T>
T& Borrowed(T* object, const char* what) {
    if (!object) throw Error(std::string("The table map has no ") + what + ".");
    return *object;
}

TSchemaContainOptions& SchemaContainer(TDestSetOptions& destSet) {
    auto* set = dynamic_cast<TNItemDestSetOptions*>(&destSet);
    // Both casts must succeed; a one-item set or any other container kind yields null and the
    // Error below.
    auto* container = set ? dynamic_cast<TSchemaContainOptions*>(&set->Container()) : nullptr;
    if (!container) throw Error("A table map writes into the tables of a destination schema only.");
    return *container;
}

}  // namespace

// ---- TItemMapColumnOptions ----

std::vector<TItemMapItem>& TItemMapColumnOptions::Items() const { return Borrowed(items_, "items"); }

TSourceSetOptions& TItemMapColumnOptions::SourceSet() const { return Borrowed(sourceSet_, "source set"); }

TDestSetOptions& TItemMapColumnOptions::DestSet() const { return Borrowed(destSet_, "destination set"); }

bool TItemMapSourceColumnOptions::SameAs(const TDataConvertModel& other) const {
    return dynamic_cast<const TItemMapSourceColumnOptions*>(&other) != nullptr;
}

std::string TItemMapDestColumnOptions::DestNameOf(int position) const {
    return Items().at(static_cast<std::size_t>(position)).DestName;
}

// ---- TTableItemMapDestColumnOptions ----

TTableItemMapDestColumnOptions::TTableItemMapDestColumnOptions(const TSessionContext& context) : context_(context) {}

TTableItemMapDestColumnOptions::~TTableItemMapDestColumnOptions() = default;

void TTableItemMapDestColumnOptions::SaveToFile(IniSection& section) const {
    std::vector<std::string> entries;
    for (std::size_t i = 0; i < FieldsMaps.Count(); ++i) {
        // LoadFromFile splits each entry at its first '=', so a table name holding '=' would not
        // read back, while the map after it may hold '='.
        RequireNoSeparator(FieldsMaps.Name(i), "=", "The source table");
        entries.push_back(FieldsMaps.Name(i) + "=" + FieldsMaps.ValueAt(i));
    }
    section.WriteString("TableMaps", TableMapsText(Items()));
    section.WriteString("FieldsMaps", DelimitedText(entries));
}

void TTableItemMapDestColumnOptions::LoadFromFile(const IniSection& section) {
    const std::string maps = section.ReadString("TableMaps");
    if (maps.empty()) {
        throw Error("The session file " + section.Path() + " has no \"TableMaps\" value: it names no table to convert.");
    }
    std::vector<TItemMapItem>& items = Items();
    items.clear();
    for (const TItemMapItem& item : ParseTableMaps(maps)) {
        // Unselected items are dropped on load, so Items() holds only tables to convert.
        if (item.Selected) items.push_back(item);
    }
    // Cleared first so entries of a previously loaded session do not linger.
    FieldsMaps.Clear();
    const std::string fields = WithPartSeparators(ReadListText(section, "FieldsMaps"));
    for (const std::string& entry : ParseDelimitedText(fields, false)) {
        // Example: "T=x=y" splits at the first '=' into name "T" and map "x=y".
        const auto equals = entry.find('=');
        if (equals == std::string::npos) {
            throw Error("The \"FieldsMaps\" entry \"" + entry + "\" has no \"=\" between its table and its map.");
        }
        FieldsMaps.Add(entry.substr(0, equals), entry.substr(equals + 1));
    }
}

bool TTableItemMapDestColumnOptions::SameAs(const TDataConvertModel& other) const {
    const auto* dest = dynamic_cast<const TTableItemMapDestColumnOptions*>(&other);
    // Items are not compared, only FieldsMaps entry by entry in order, so the same maps in another
    // order count as different.
    if (!dest || dest->FieldsMaps.Count() != FieldsMaps.Count()) return false;
    for (std::size_t i = 0; i < FieldsMaps.Count(); ++i) {
        if (dest->FieldsMaps.Name(i) != FieldsMaps.Name(i) || dest->FieldsMaps.ValueAt(i) != FieldsMaps.ValueAt(i)) {
            return false;
        }
    }
    return true;
}

TCreateDestTableCommand& TTableItemMapDestColumnOptions::Command() {
    // Built once at first use and kept, so AfterConvertItem can create the indexes of the table
    // this command made.
    if (!command_) {
        TDBObjectFactory& source = context_.SourceDB();
        command_ = std::make_unique<TCreateDestTableCommand>(
            context_.DestDB(), [&source](const std::string& schema, const std::string& table) {
                return source.GetDictionary().GetTableInfo(schema, table);
            });
    }
    return *command_;
}

std::string TTableItemMapDestColumnOptions::PrepareDestTable(const std::string& destName) {
    // Reset first, so an item whose table already exists or whose creation fails is never treated
    // as newly created.
    CreatedNow = false;
    TSchemaContainOptions& container = SchemaContainer(DestSet());
    // Reloaded each time, so a table created for an earlier item counts as existing now.
    container.RefreshTableNames();
    if (!container.NeedsCreate(destName)) return destName;
    auto* source = dynamic_cast<TTableSourceOptions*>(&SourceSet().Source());
    if (!source) throw Error("A destination table is made from a source table only.");
    std::string created;
    try {
        created = Command().CreateFromSourceTable(context_.SourceDB().GetDBType(), source->SchemaName(),
                                                  source->TableName(), context_.DestDB().GetDBType(),
                                                  container.DestSchema(), destName);
    } catch (const std::exception& error) {
        throw Error("The destination table " + Command().Creator().ConvertTableName(destName) +
                    " could not be created: " + error.what());
    }
    // Only a table made now takes the source's columns as they are.
    CreatedNow = true;
    return created;
}

void TTableItemMapDestColumnOptions::ApplyFieldsMap(const std::string& sourceName) {
    TSourceOptions& source = SourceSet().Source();
    TDestOptions& dest = DestSet().Dest();
    if (CreatedNow) {
        source.SelectAllColumns();
        dest.MapAllFieldsAutoDetect();
        // Stored under the source name, so a saved session keeps this map for runs where the table
        // already exists.
        FieldsMaps.Set(sourceName, translator_.BuildMapString(source, dest));
        return;
    }
    const std::string map = FieldsMaps.Value(sourceName);
    if (map.empty()) {
        throw Error("The session holds no field map for the source table " + sourceName + " into " +
                    dest.GetDestText() + ". Map its fields on the item mapping page and save the session.");
    }
    // Replaces the source's column selection and the destination's fields entirely.
    translator_.ApplyMapString(map, source, dest);
}

void TTableItemMapDestColumnOptions::AfterConvertItem() {
    // command_ is checked too because it is null when this object has not created any table yet.
    if (CreatedNow && command_) command_->CreateIndexes();
}

}  // namespace tabvane
