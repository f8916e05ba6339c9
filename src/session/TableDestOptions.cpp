/*
 * Holds the options of a table destination and the helpers for its load type numbers.
 * TDestSchemaOptions and TDestTableOptions each read and write their own keys; TTableDestOptions
 * combines them, keeps the table part's schema in step with the schema part and stores the field
 * mapping as "|"-separated entries of ";"-separated parts. AfterLoad fills a database table
 * structure from the destination and applies the mapping to it; PrepareWriter checks the mapped
 * fields and then picks the SQL file writer or the database writer. TDestBatchDBOptions stores its
 * load type as text.
 */
#include "session/TableDestOptions.h"

#include "db/DBObjectFactory.h"
#include "engine/DBConvertObjectFactory.h"
#include "engine/SqlWriter.h"
#include "log/Logger.h"
#include "log/StringHelpers.h"
#include "platform/Error.h"
#include "platform/IniDocument.h"
#include "platform/Text.h"
#include "schema/TableStruct.h"
#include "session/SessionContext.h"
#include "session/SessionValueText.h"
#include "session/TableText.h"

namespace tabvane {
namespace {

// The array order gives the stored numbers: 0 Append, 1 Replace, 2 Update, 3 Upsert.
constexpr const char* kLoadTypes[] = {kAppend, kReplace, kUpdate, kUpsert};
constexpr char kParseFieldsError[] = "TTableDestOptions.LoadFromFile, Parse Fields Error.";

// The part separator of a field list: ";" when it occurs, else the first
// of ",", "#", "*" that occurs, else ";".
std::string PartSeparatorOf(const std::string& value) {
    // "a,b;c" gives ";", and "a#b,c" gives "," because "," is tried before "#".
    if (value.find(';') != std::string::npos) return ";";
    for (const char* candidate : {",", "#", "*"}) {
        if (value.find(candidate) != std::string::npos) return candidate;
    }
    return ";";
}

}  // namespace

int LoadTypeNumber(const std::string& loadType) {
    // A load type outside these four gives -1, and SaveToFile then writes no LoadType key.
    for (int i = 0; i < 4; ++i) {
        if (loadType == kLoadTypes[i]) return i;
    }
    return -1;
}

std::string LoadTypeOfNumber(long long number) {
    // The range check comes before indexing, so any other number gives an empty text.
    return number >= 0 && number < 4 ? kLoadTypes[number] : std::string();
}

bool LoadTypeNeedsKey(const std::string& loadType) { return loadType == kUpdate || loadType == kUpsert; }

// ---- TDestSchemaOptions ----

TDestSchemaOptions::TDestSchemaOptions(const TSessionContext& context)
    : Schema(context.DestDB().GetDictionary().GetDefaultSchema()) {}

void TDestSchemaOptions::SaveToFile(IniSection& section) const {
    section.WriteString("DestSchema", Schema);
}

void TDestSchemaOptions::LoadFromFile(const IniSection& section) {
    Schema = section.ReadString("DestSchema");
    // When DestSchema is empty or missing, the Schema key is read instead.
    if (Schema.empty()) Schema = section.ReadString("Schema");
}

bool TDestSchemaOptions::SameAs(const TDataConvertModel& other) const {
    const auto* schema = dynamic_cast<const TDestSchemaOptions*>(&other);
    return schema && schema->Schema == Schema;
}

// ---- TDestTableOptions ----

void TDestTableOptions::SaveToFile(IniSection& section) const {
    section.WriteString("DestTable", Table);
    // An empty load type is saved as Replace and is also set on the object itself.
    if (loadType_.empty()) loadType_ = kReplace;
    const int number = LoadTypeNumber(loadType_);
    if (number >= 0) section.WriteInteger("LoadType", number);
    // UpdateKey is written only for Update and Upsert.
    if (LoadTypeNeedsKey(loadType_)) section.WriteString("UpdateKey", UpdateKey);
    section.WriteString("SaveToSqlFile", SaveToSqlFile);
    section.WriteString("SqlToSqlEncoding", SqlToSqlEncoding);
}

void TDestTableOptions::LoadFromFile(const IniSection& section) {
    Table = section.ReadString("DestTable");
    if (Table.empty()) Table = section.ReadString("Table");
    // A missing key reads as 0, so the load type becomes Append.
    const auto number = section.ReadInteger("LoadType", 0);
    const std::string loadType = LoadTypeOfNumber(number);
    if (!loadType.empty()) {
        loadType_ = loadType;
    } else {
        // An unknown number keeps the previous load type and only logs a warning.
        GetGlobalLogger().Warn("TDestTableOptions.LoadFromFile: LoadType " + std::to_string(number) +
                               " is none of 0 (Append), 1 (Replace), 2 (Update), 3 (Upsert); the load type stays \"" +
                               loadType_ + "\".");
    }
    UpdateKey = section.ReadString("UpdateKey");
    SaveToSqlFile = section.ReadString("SaveToSqlFile");
    SqlToSqlEncoding = section.ReadString("SqlToSqlEncoding");
}

bool TDestTableOptions::SameAs(const TDataConvertModel& other) const {
    const auto* table = dynamic_cast<const TDestTableOptions*>(&other);
    return table && table->Table == Table && table->loadType_ == loadType_ && table->UpdateKey == UpdateKey &&
           table->SaveToSqlFile == SaveToSqlFile && table->SqlToSqlEncoding == SqlToSqlEncoding;
}

// ---- TTableDestOptions ----

TTableDestOptions::TTableDestOptions(const TSessionContext& context) : context_(context) {
    // Both writers are created up front; PrepareWriter decides which one the item uses.
    dbWriter_ = context.DestConvert().NewDataWriter();
    sqlWriter_ = std::make_unique<TSqlWriter>();
    schema_ = std::make_unique<TDestSchemaOptions>(context);
    table_ = std::make_unique<TDestTableOptions>();
    // The table part carries the schema as well; SetSchemaName and LoadFromFile keep the two
    // copies equal.
    table_->Schema = schema_->Schema;
    tableStruct_ = std::make_unique<TDBTableStruct>();
    tableStruct_->SetDBObjectFactory(&context.DestDB());
    SetFormatMatcher(std::make_unique<TTableDateFormatMatcher>(*tableStruct_));
}

TTableDestOptions::~TTableDestOptions() = default;

void TTableDestOptions::SetSchemaName(const std::string& name) {
    schema_->Schema = name;
    table_->Schema = name;
}

std::string TTableDestOptions::FieldListText() const {
    std::vector<std::string> entries;
    for (int i = 0; i < FieldCount(); ++i) {
        const std::string name = FieldName(i);
        const std::string format = FieldFormat(i);
        const std::string nullIf = FieldNullIf(i);
        // "|" separates entries and ";" separates parts, so a name, format or NULLIF text holding
        // either could not be split back as written.
        RequireNoSeparator(name, "|;", "The destination field");
        RequireNoSeparator(format, "|;", "The date format of field " + name);
        RequireNoSeparator(nullIf, "|;", "The NULLIF text of field " + name);
        // Each entry is name;database type;format;NULLIF text.
        entries.push_back(name + ";" + tableStruct_->FieldDBTypes.Value(name) + ";" + format + ";" + nullIf);
    }
    return JoinText(entries, "|");
}

void TTableDestOptions::SaveToFile(IniSection& section) const {
    // The field list is built first so that a separator Error is raised before any key is written.
    const std::string fields = FieldListText();
    schema_->SaveToFile(section);
    table_->SaveToFile(section);
    section.WriteString("DestFields", fields);
}

void TTableDestOptions::ReadFieldList(const std::string& value) {
    // One separator is chosen for the whole value and used for every entry.
    const std::string separator = PartSeparatorOf(value);
    ClearFields();
    for (const std::string& entry : SplitText(value, "|")) {
        const std::vector<std::string> parts = SplitText(entry, separator);
        // An entry of fewer than three parts fails the whole list.
        if (parts.size() < 3) throw Error(kParseFieldsError);
        if (parts.size() == 3) {
            // The second part, the database type in saved entries, is not loaded: a three-part
            // entry gets an empty second value and its third part, while longer entries give parts
            // 2 and 3.
            AddStoredField({parts[0], "", parts[2]});
        } else {
            AddStoredField({parts[0], parts[2], parts[3]});
        }
    }
}

void TTableDestOptions::LoadFromFile(const IniSection& section) {
    schema_->LoadFromFile(section);
    table_->LoadFromFile(section);
    // Copied after both parts are loaded so the table carries the schema that was read.
    table_->Schema = schema_->Schema;
    std::string fields = section.ReadString("DestFields");
    // When DestFields is empty or missing, the Fields key is read instead; when both are empty the
    // current fields stay.
    if (fields.empty()) fields = section.ReadString("Fields");
    if (!fields.empty()) ReadFieldList(fields);
}

bool TTableDestOptions::SameAs(const TDataConvertModel& other) const {
    const auto* dest = dynamic_cast<const TTableDestOptions*>(&other);
    // The schema part, the table part and the base destination options must all be equal.
    return dest && schema_->SameAs(*dest->schema_) && table_->SameAs(*dest->table_) && TDestOptions::SameAs(other);
}

std::string TTableDestOptions::StructFieldName(const std::string& name) const {
    // Gives the structure's own spelling of the name, or "" when the table has no such field.
    const int position = IndexOfName(tableStruct_->AllFieldNames, name);
    return position < 0 ? std::string() : tableStruct_->AllFieldNames[static_cast<std::size_t>(position)];
}

void TTableDestOptions::AfterLoad() {
    // Cleared first, so a blank table name leaves an empty structure.
    tableStruct_->Clear();
    if (Trim(table_->Table).empty()) return;
    tableStruct_->SchemaName = schema_->Schema;
    tableStruct_->TableName = table_->Table;
    tableStruct_->LoadType = table_->LoadType();
    tableStruct_->UpdateKey = table_->UpdateKey;
    tableStruct_->FillStruct();
    // Without mapped fields the structure keeps the fields FillStruct gave it.
    if (FieldNames.empty()) return;
    // The mapping names fields in any letter case; the structure's field
    // types know the table's own spelling.
    std::vector<std::string> fields;
    for (const std::string& name : FieldNames) {
        const std::string own = StructFieldName(name);
        // A name the table lacks is kept as written; PrepareWriter then rejects it.
        fields.push_back(own.empty() ? name : own);
    }
    tableStruct_->SetFieldNames(fields);
    // Date formats and NULLIF texts are copied into the structure by field name.
    for (std::size_t i = 0; i < Formats.Count(); ++i) {
        tableStruct_->DateFormats.Set(Formats.Name(i), Formats.ValueAt(i));
    }
    for (std::size_t i = 0; i < NullIfs.Count(); ++i) {
        tableStruct_->NullValues.Set(NullIfs.Name(i), NullIfs.ValueAt(i));
    }
}

void TTableDestOptions::PrepareWriter() {
    // A field the table does not have would fail every record.
    for (const std::string& name : tableStruct_->FieldNames) {
        // An empty or unknown field name fails the item before any writer is set.
        if (name.empty() || StructFieldName(name).empty()) {
            throw Error("The destination table " + GetDestText() + " has no field \"" + name +
                        "\". Map the fields of this item again.");
        }
    }
    // A non-empty SaveToSqlFile sends the rows to the SQL file writer instead of the database.
    if (!table_->SaveToSqlFile.empty()) {
        sqlWriter_->SetFileName(table_->SaveToSqlFile);
        sqlWriter_->SetEncoding(table_->SqlToSqlEncoding);
        sqlWriter_->SetTableStruct(*tableStruct_);
        SetWriter(sqlWriter_.get());
    } else {
        dbWriter_->SetTableStruct(*tableStruct_);
        SetWriter(dbWriter_.get());
    }
}

// Only the struct-only load type converts no data.
bool TTableDestOptions::ConvertsData() const { return table_->LoadType() != kStructOnly; }

std::string TTableDestOptions::GetDestText() const {
    return TableText(context_.DestDB().GetDictionary().GetDatabaseName(), schema_->Schema, table_->Table);
}

std::string TTableDestOptions::GetItemName() const { return Trim(table_->Table); }

std::string TTableDestOptions::GetDescription() const {
    std::string types;
    try {
        // Field type names can throw; the message then stands in the description.
        types = JoinText(tableStruct_->GetFieldTypeNames().ToLines(), "\r\n");
    } catch (const std::exception& error) {
        // A description is written to the log; it never stops a run.
        types = error.what();
    }
    return TDataConvertModel::GetDescription() + "\r\n" + "Dest Field Types (TFieldType):" + "\r\n" + types + "\r\n" +
           "Dest All Field DB Type:" + "\r\n" + JoinText(tableStruct_->FieldDBTypes.ToLines(), "\r\n");
}

void TTableDestOptions::MapAllFieldsAutoDetect() {
    const std::vector<std::string> names = tableStruct_->FieldNames;
    // Each structure field is added with "auto detect" as its second value and an empty third
    // value.
    for (const std::string& name : names) AddField({name, "auto detect", ""});
}

NameValueList TTableDestOptions::AllFieldTypes() const { return tableStruct_->FieldDBTypes; }

std::vector<std::string> TTableDestOptions::AllFieldNames() const { return tableStruct_->AllFieldNames; }

// ---- TDestBatchDBOptions ----

void TDestBatchDBOptions::SaveToFile(IniSection& section) const {
    section.WriteString("LoadType", LoadType);
}

void TDestBatchDBOptions::LoadFromFile(const IniSection& section) {
    // The numbers of older files, not those of a table destination.
    LoadType = section.ReadString("LoadType");
    // Here "0" means Replace and "1" means Append, the reverse of the table numbering; any other
    // text is kept as read.
    if (LoadType == "0") LoadType = kReplace;
    if (LoadType == "1") LoadType = kAppend;
}

bool TDestBatchDBOptions::SameAs(const TDataConvertModel& other) const {
    const auto* batch = dynamic_cast<const TDestBatchDBOptions*>(&other);
    return batch && batch->LoadType == LoadType;
}

}  // namespace tabvane
