/*
 * Keeps a table source's settings in three models that each save and load their own keys, and
 * builds the source's reader statement from them. TTableSourceOptions hands its structure and
 * reader to the base through Initialize and keeps raw pointers to both. It owns a schema model and
 * a table model, and copies the schema model's Schema and ShowViews into the table model after
 * construction and after every load, so both models name the same schema. Statements are quoted
 * and qualified by a helper made for the source database type.
 */
#include "session/TableSourceOptions.h"

#include "db/DBObjectFactory.h"
#include "engine/DBConvertObjectFactory.h"
#include "log/Logger.h"
#include "log/StringHelpers.h"
#include "platform/IniDocument.h"
#include "platform/Text.h"
#include "schema/TableStruct.h"
#include "session/SessionContext.h"
#include "session/TableText.h"

namespace tabvane {

// ---- TSourceSchemaOptions ----

TSourceSchemaOptions::TSourceSchemaOptions(const TSessionContext& context) : factory_(context.SourceDB()) {
    TDBDictionary& dictionary = factory_.GetDictionary();
    Schema = dictionary.CurrentSchema.empty() ? dictionary.GetDefaultSchema() : dictionary.CurrentSchema;
    // Options are also made before a logon (a new wizard, a session about
    // to be loaded); the lists are read once the source is connected.
    if (IsConnected(factory_)) RefreshTableNames();
}

void TSourceSchemaOptions::SaveToFile(IniSection& section) const {
    section.WriteString("SourceSchema", Schema);
    section.WriteBool("ShowViews", ShowViews);
}

void TSourceSchemaOptions::LoadFromFile(const IniSection& section) {
    Schema = section.ReadString("SourceSchema");
    if (Schema.empty()) Schema = section.ReadString("Schema");
    ShowViews = section.ReadBool("ShowViews", false);
    // Unlike the constructor, this does not check for a connection, so a load always reads the
    // table list from the database and its errors reach the caller of LoadFromFile.
    RefreshTableNames();
}

bool TSourceSchemaOptions::SameAs(const TDataConvertModel& other) const {
    const auto* schema = dynamic_cast<const TSourceSchemaOptions*>(&other);
    return schema && schema->Schema == Schema && schema->ShowViews == ShowViews;
}

void TSourceSchemaOptions::RefreshTableNames() {
    TDBDictionary& dictionary = factory_.GetDictionary();
    // Assigning replaces the old list, so refreshing again never repeats names; the views come
    // after all the tables.
    TableNames = dictionary.GetTables(Schema);
    if (ShowViews) {
        for (const std::string& view : dictionary.GetViews(Schema)) TableNames.push_back(view);
    }
}

// ---- TSourceTableOptions ----

void TSourceTableOptions::SaveToFile(IniSection& section) const {
    section.WriteString("SourceTable", Table);
}

void TSourceTableOptions::LoadFromFile(const IniSection& section) {
    Table = section.ReadString("SourceTable");
    if (Table.empty()) Table = section.ReadString("Table");
}

bool TSourceTableOptions::SameAs(const TDataConvertModel& other) const {
    const auto* table = dynamic_cast<const TSourceTableOptions*>(&other);
    return table && table->Table == Table;
}

// ---- TTableSourceOptions ----

TTableSourceOptions::TTableSourceOptions(const TSessionContext& context) : context_(context) {
    TDBObjectFactory& factory = context.SourceDB();
    auto tableStruct = std::make_unique<TDBTableStruct>();
    tableStruct->SetDBObjectFactory(&factory);
    // The raw pointer is taken before the unique_ptr is moved into Initialize, because the
    // moved-from pointer is empty afterwards; from then on the base owns the structure.
    dbTableStruct_ = tableStruct.get();
    auto reader = context.NewSourceReader();
    // Same order as for the structure: keep the pointer, then give ownership to the base.
    dbReader_ = reader.get();
    Initialize(std::move(tableStruct), std::move(reader));
    schema_ = std::make_unique<TSourceSchemaOptions>(context);
    table_ = std::make_unique<TSourceTableOptions>();
    // The table model holds copies rather than references, so SetSchemaName and LoadFromFile must
    // write both; changing SchemaOptions().Schema alone leaves the table model's copy as it was.
    table_->Schema = schema_->Schema;
    table_->ShowViews = schema_->ShowViews;
    helper_ = TDBObjectFactory::NewDBHelper(factory.GetDBType());
}

TTableSourceOptions::~TTableSourceOptions() = default;

void TTableSourceOptions::SaveToFile(IniSection& section) const {
    // The base keys, then the schema model's, then the table model's, in the same order
    // LoadFromFile reads them.
    TSourceOptions::SaveToFile(section);
    schema_->SaveToFile(section);
    table_->SaveToFile(section);
}

void TTableSourceOptions::LoadFromFile(const IniSection& section) {
    TSourceOptions::LoadFromFile(section);
    schema_->LoadFromFile(section);
    table_->LoadFromFile(section);
    // Copied again because the schema model may have just read a different Schema or ShowViews.
    table_->Schema = schema_->Schema;
    table_->ShowViews = schema_->ShowViews;
}

bool TTableSourceOptions::SameAs(const TDataConvertModel& other) const {
    const auto* source = dynamic_cast<const TTableSourceOptions*>(&other);
    // A non-table source fails the cast and gives false; the base comparison runs only once schema
    // and table match.
    return source && schema_->SameAs(*source->schema_) && table_->SameAs(*source->table_) &&
           TSourceOptions::SameAs(other);
}

std::string TTableSourceOptions::GetDescription() const {
    return TSourceOptions::GetDescription() + "\r\n" + FieldTypesDescription() + "\r\n" + "Source Field DB Type:" +
           "\r\n" + JoinText(dbTableStruct_->FieldDBTypes.ToLines(), "\r\n");
}

std::string TTableSourceOptions::GetSourceText() const {
    // For database "Sales", schema " dbo " and table "Orders" this gives "DB: Sales, Table:
    // dbo.Orders".
    return TableText(context_.SourceDB().GetDictionary().GetDatabaseName(), schema_->Schema, table_->Table);
}

std::string TTableSourceOptions::GetItemName() const { return Trim(table_->Table); }

void TTableSourceOptions::SetItemName(const std::string& name) {
    table_->Table = name;
    // ItemName and DestItemName get the name untrimmed, while GetItemName returns it trimmed.
    ItemName = name;
    DestItemName = name;
}

void TTableSourceOptions::SetSchemaName(const std::string& name) {
    schema_->Schema = name;
    table_->Schema = name;
}

std::string TTableSourceOptions::SelectSql() const {
    return "select " + helper_->QuoteNames(SelectedColumnNames()) + " from " +
           helper_->QualifiedName(schema_->Schema, table_->Table);
}

void TTableSourceOptions::PointReader(const std::string& sql) {
    // Every statement is marked as a table read and carries the schema and table names as well as
    // the SQL text.
    dbReader_->SourceType = "Table";
    dbReader_->SchemaName = schema_->Schema;
    dbReader_->TableName = table_->Table;
    dbReader_->SQL = sql;
}

void TTableSourceOptions::PrepareSampleReader() {
    // The sample reads every column with "select *", ignoring the column selection that SelectSql
    // applies.
    PointReader("select * from " + helper_->QualifiedName(schema_->Schema, table_->Table));
    ItemName = table_->Table;
    DestItemName = table_->Table;
}

void TTableSourceOptions::PrepareReader() {
    PointReader(SelectSql());
    ItemName = table_->Table;
    DestItemName = table_->Table;
}

void TTableSourceOptions::FillTableStruct() {
    // Clearing first drops the columns of a table filled earlier; the base step keeps the selected
    // columns, so it has to run after FillStruct has read them.
    dbTableStruct_->Clear();
    dbTableStruct_->SchemaName = schema_->Schema;
    dbTableStruct_->TableName = table_->Table;
    dbTableStruct_->FillStruct();
    TSourceOptions::FillTableStruct();
}

}  // namespace tabvane
