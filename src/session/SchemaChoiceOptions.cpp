/*
 * Implements the table-set source choice: a source schema and the ordered list of chosen tables,
 * saved as one INI section. TSchemaChoiceOptions owns its schema part and its items part and
 * passes save, load and compare on to both, schema first. For the N-th chosen table,
 * ConfigureSource points the set's one table source at Schema and that name. Source text comes
 * from the source database's dictionary in the session context.
 */
#include "session/SchemaChoiceOptions.h"

#include "db/DBObjectFactory.h"
#include "log/StringHelpers.h"
#include "platform/Error.h"
#include "platform/IniDocument.h"
#include "session/MapStrings.h"
#include "session/SessionContext.h"
#include "session/SessionValueText.h"
#include "session/TableSourceOptions.h"
#include "session/TableText.h"

namespace tabvane {

// ---- TSourceItemsOptions ----

void TSourceItemsOptions::SaveToFile(IniSection& section) const {
    section.WriteString("SelectedItems", DelimitedText(Items));
}

void TSourceItemsOptions::LoadFromFile(const IniSection& section) {
    for (const char* key : {"SelectedItems", "Tables", "Collections"}) {
        // Each key assigns Items anew, so the first key that yields names wins and later keys are
        // not read.
        Items = ParseDelimitedText(ReadListText(section, key), true);
        if (!Items.empty()) return;
    }
    const std::string maps = section.ReadString("TableMaps");
    // When every list key is empty and there is no TableMaps value, Items stays empty.
    if (maps.empty()) return;
    for (const TItemMapItem& item : ParseTableMaps(maps)) {
        // Only map entries marked Selected are kept, in map order.
        if (item.Selected) Items.push_back(item.SourceName);
    }
}

bool TSourceItemsOptions::SameAs(const TDataConvertModel& other) const {
    const auto* items = dynamic_cast<const TSourceItemsOptions*>(&other);
    return items && items->Items == Items;
}

// ---- TSchemaChoiceOptions ----

TSchemaChoiceOptions::TSchemaChoiceOptions(const TSessionContext& context)
    : context_(context),
      schema_(std::make_unique<TSourceSchemaOptions>(context)),
      items_(std::make_unique<TSourceItemsOptions>()) {}

// Defined here, where the types held by the unique_ptr members are complete, since the header only
// declares them.
TSchemaChoiceOptions::~TSchemaChoiceOptions() = default;

void TSchemaChoiceOptions::SaveToFile(IniSection& section) const {
    schema_->SaveToFile(section);
    items_->SaveToFile(section);
}

void TSchemaChoiceOptions::LoadFromFile(const IniSection& section) {
    schema_->LoadFromFile(section);
    items_->LoadFromFile(section);
}

bool TSchemaChoiceOptions::SameAs(const TDataConvertModel& other) const {
    const auto* choice = dynamic_cast<const TSchemaChoiceOptions*>(&other);
    // Equal only when both the schema part and the chosen names match.
    return choice && schema_->SameAs(*choice->schema_) && items_->SameAs(*choice->items_);
}

std::string TSchemaChoiceOptions::FirstItemName() const {
    if (items_->Items.empty()) {
        throw Error("No source table is chosen: the session's \"SelectedItems\" names none. Choose the tables again.");
    }
    return items_->Items.front();
}

void TSchemaChoiceOptions::ConfigureSource(TSourceOptions& source, int index) const {
    auto* table = dynamic_cast<TTableSourceOptions*>(&source);
    // The type is checked before the index, so a wrong source type fails first even with an index
    // out of range.
    if (!table) throw Error("A schema choice configures table sources only, not " + source.ClassName() + ".");
    // With three chosen tables only indexes 0 to 2 pass; the cast to size_t below is only reached
    // for a non-negative index.
    if (index < 0 || index >= ChosenCount()) {
        throw Error("TSchemaChoiceOptions.ConfigureSource: no chosen table at index " + std::to_string(index) + ".");
    }
    table->SetSchemaName(schema_->Schema);
    table->SetItemName(items_->Items[static_cast<std::size_t>(index)]);
}

int TSchemaChoiceOptions::IndexOfItem(const std::string& name) const { return IndexOfName(items_->Items, name); }

std::string TSchemaChoiceOptions::SourceTextOf(const std::string& item) const {
    // Needs the source database factory set in the context; SourceDB() throws otherwise.
    return TableText(context_.SourceDB().GetDictionary().GetDatabaseName(), schema_->Schema, item);
}

std::string TSchemaChoiceOptions::GetSourceText() const {
    // An empty Schema stands for the default schema, which the dictionary names.
    return schema_->Schema.empty() ? context_.SourceDB().GetDictionary().GetDefaultSchema() : schema_->Schema;
}

}  // namespace tabvane
