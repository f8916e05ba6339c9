/*
 * Provides a query-based source. TSourceQueryOptions holds and persists the SQL text, and
 * TQuerySourceOptions wraps it as the source of one item. On construction it builds a table
 * structure on the source database and a reader from the context. The reader is told to run the
 * trimmed text. The column list comes from the reader's last result for that text when it has one,
 * and otherwise from a fetch of its own.
 */
#include "session/QuerySourceOptions.h"

#include "db/DBObjectFactory.h"
#include "engine/DBConvertObjectFactory.h"
#include "log/StringHelpers.h"
#include "platform/IniDocument.h"
#include "platform/Text.h"
#include "schema/TableStruct.h"
#include "session/SessionContext.h"
#include "session/SessionValueText.h"

namespace tabvane {
namespace {

constexpr std::size_t kWholeTextBelow = 85;
constexpr std::size_t kShownPart = 80;

}  // namespace

// ---- TSourceQueryOptions ----

void TSourceQueryOptions::SaveToFile(IniSection& section) const {
    section.WriteString("Sql", EncodeLineBreaks(Sql));
}

void TSourceQueryOptions::LoadFromFile(const IniSection& section) {
    Sql = DecodeLineBreaks(section.ReadString("Sql"));
}

bool TSourceQueryOptions::SameAs(const TDataConvertModel& other) const {
    const auto* query = dynamic_cast<const TSourceQueryOptions*>(&other);
    // A lone LF is stored as a line break and read back as CR LF: the
    // query is the same.
    return query && EncodeLineBreaks(Trim(query->Sql)) == EncodeLineBreaks(Trim(Sql));
}

// ---- TQuerySourceOptions ----

TQuerySourceOptions::TQuerySourceOptions(const TSessionContext& context) {
    auto tableStruct = std::make_unique<TDBTableStruct>();
    tableStruct->SetDBObjectFactory(&context.SourceDB());
    // Raw pointers are taken before ownership moves into Initialize, so later code can reach the
    // concrete struct and reader types.
    dbTableStruct_ = tableStruct.get();
    auto reader = context.NewSourceReader();
    dbReader_ = reader.get();
    Initialize(std::move(tableStruct), std::move(reader));
    ItemName = "Data";
    DestItemName = "Data";
    query_ = std::make_unique<TSourceQueryOptions>();
}

TQuerySourceOptions::~TQuerySourceOptions() = default;

void TQuerySourceOptions::SaveToFile(IniSection& section) const {
    TSourceOptions::SaveToFile(section);
    query_->SaveToFile(section);
}

void TQuerySourceOptions::LoadFromFile(const IniSection& section) {
    TSourceOptions::LoadFromFile(section);
    query_->LoadFromFile(section);
}

bool TQuerySourceOptions::SameAs(const TDataConvertModel& other) const {
    const auto* source = dynamic_cast<const TQuerySourceOptions*>(&other);
    return source && query_->SameAs(*source->query_) && TSourceOptions::SameAs(other);
}

std::string TQuerySourceOptions::GetDescription() const {
    return TSourceOptions::GetDescription() + "\r\n" + FieldTypesDescription();
}

std::string TQuerySourceOptions::GetSourceText() const {
    const std::string& sql = query_->Sql;
    // Length is counted in UTF-8 characters, not bytes, so an 84-character text of multibyte
    // letters is still returned whole.
    if (Utf8Length(sql) < kWholeTextBelow) return sql;
    // Cut by characters, never inside one.
    std::size_t bytes = 0;
    for (std::size_t characters = 0; characters < kShownPart && bytes < sql.size(); ++characters) {
        ++bytes;
        while (bytes < sql.size() && (static_cast<unsigned char>(sql[bytes]) & 0xC0) == 0x80) ++bytes;
    }
    return sql.substr(0, bytes) + " ...";
}

void TQuerySourceOptions::SetItemName(const std::string& name) {
    ItemName = name;
    // Both names change together, so the destination item follows the query item's new name.
    DestItemName = name;
}

std::string TQuerySourceOptions::SentSql() const {
    const std::string sql = Trim(query_->Sql);
    // The text is trimmed first, then only one ";" is dropped: "SELECT 1;; " is sent as "SELECT
    // 1;".
    return EndsWith(sql, ";") ? sql.substr(0, sql.size() - 1) : sql;
}

void TQuerySourceOptions::PrepareReader() {
    dbReader_->SourceType = "Query";
    dbReader_->SQL = SentSql();
}

void TQuerySourceOptions::FillTableStruct() {
    // The text the reader sends: a trailing ";" would make it two
    // statements for some drivers. The sample just ran it: its result
    // gives the columns without running the query once more.
    const std::string sql = SentSql();
    if (const std::vector<ColumnInfo>* columns = dbReader_->ResultColumnsOf(sql)) {
        dbTableStruct_->TakeFieldNamesAndTypes(*columns);
    } else {
        dbTableStruct_->FetchFieldNamesAndTypes(sql);
    }
    // The base step then runs on the columns just filled in.
    TSourceOptions::FillTableStruct();
}

}  // namespace tabvane
