/*
 * Implements the schema destination of a table set: a destination schema with one batch load type,
 * saved as one INI section. The schema's existing table names are kept as a snapshot, read when
 * the target is connected at construction and again after each load. NeedsCreate checks names
 * against that snapshot. ConfigureDest points the set's one table destination at an item, under
 * names passed through DestItemNameFor.
 */
#include "session/SchemaContainOptions.h"

#include "db/DBObjectFactory.h"
#include "log/StringHelpers.h"
#include "platform/Error.h"
#include "platform/IniDocument.h"
#include "platform/Text.h"
#include "session/SessionContext.h"
#include "session/TableDestOptions.h"
#include "session/TableText.h"

namespace tabvane {

std::string TDestSetContainOptions::DestItemNameFor(const std::string& name) const {
    // For example "a/b\\c" becomes "a_b_c", so a source name with path separators still gives one
    // table name.
    return ReplaceAll(ReplaceAll(name, "\\", "_"), "/", "_");
}

TSchemaContainOptions::TSchemaContainOptions(const TSessionContext& context)
    : context_(context),
      schema_(std::make_unique<TDestSchemaOptions>(context)),
      batch_(std::make_unique<TDestBatchDBOptions>()) {
    // Options are also made before a logon; the list is read once the
    // target is connected.
    if (IsConnected(context_.DestDB())) RefreshTableNames();
}

// Defined here, where the destination schema and batch option types are complete for the
// unique_ptr members.
TSchemaContainOptions::~TSchemaContainOptions() = default;

const std::string& TSchemaContainOptions::DestSchema() const { return schema_->Schema; }

void TSchemaContainOptions::SaveToFile(IniSection& section) const {
    schema_->SaveToFile(section);
    batch_->SaveToFile(section);
}

void TSchemaContainOptions::LoadFromFile(const IniSection& section) {
    schema_->LoadFromFile(section);
    batch_->LoadFromFile(section);
}

bool TSchemaContainOptions::SameAs(const TDataConvertModel& other) const {
    const auto* contain = dynamic_cast<const TSchemaContainOptions*>(&other);
    return contain && schema_->SameAs(*contain->schema_) && batch_->SameAs(*contain->batch_);
}

// The loaded DestSchema may name a different schema, so the snapshot is read again; this needs a
// connected target.
void TSchemaContainOptions::AfterLoad() { RefreshTableNames(); }

void TSchemaContainOptions::RefreshTableNames() {
    // Replaces the whole snapshot; NeedsCreate answers from it until the next refresh.
    tableNames_ = context_.DestDB().GetDictionary().GetTables(schema_->Schema);
}

void TSchemaContainOptions::ConfigureDest(TDestOptions& dest, const TReferableItems& names) {
    auto* table = dynamic_cast<TTableDestOptions*>(&dest);
    if (!table) throw Error("A schema holds table destinations only, not " + dest.ClassName() + ".");
    // Schema, table and load type are set before the fields are cleared and AfterLoad runs, so the
    // structure read is that of the new item.
    table->SetSchemaName(schema_->Schema);
    table->SetDestTableName(DestItemNameFor(names.DestName));
    table->SetLoadTypeName(batch_->LoadType);
    table->ClearFields();
    table->AfterLoad();
}

// A table created after the last refresh still counts as needing creation.
bool TSchemaContainOptions::NeedsCreate(const std::string& name) const { return IndexOfName(tableNames_, name) < 0; }

std::string TSchemaContainOptions::DestTextOf(const std::string& name) const {
    // Applies DestItemNameFor so the text matches the table name that ConfigureDest sets.
    return TableText(context_.DestDB().GetDictionary().GetDatabaseName(), schema_->Schema, DestItemNameFor(name));
}

std::string TSchemaContainOptions::GetDestText() const {
    return schema_->Schema.empty() ? context_.DestDB().GetDictionary().GetDefaultSchema() : schema_->Schema;
}

}  // namespace tabvane
