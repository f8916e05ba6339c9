/*
 * Turns a borrowed table definition into CREATE TABLE and CREATE INDEX text for one database
 * dialect, and runs that text through a borrowed SQL executor. BuildSql clears the earlier output,
 * marks key columns NOT NULL in the definition, gives each column a unique name within the name
 * limit, and then writes the table statement and the index statements. fieldNames_ links the two
 * statements: the index statements look up the names written by the table statement, so the table
 * statement must be built first. Name limits count UTF-8 bytes or characters, as the dialect
 * chooses, and names are never cut inside a character.
 */
#include "schema/TableCreator.h"

#include "db/SqlExecutor.h"
#include "factory/AppSettings.h"
#include "log/StringHelpers.h"
#include "platform/Error.h"
#include "platform/Text.h"
#include "schema/SchemaText.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tabvane {
namespace {

// Removed from names.
constexpr std::array<const char*, 3> kQuoteChars = {"\"", "[", "]"};
// Removed from names, and refused by the name checks.
constexpr std::array<const char*, 5> kRemovedChars = {"(", ")", "'", "#", "$"};
// Made "_" in names, and refused by the name checks.
constexpr std::array<const char*, 12> kUnderscoreChars = {" ", "\t", "|", "/", ".", ",",
                                                          ";", ":", "-", "+", "<br/>", "<br>"};
// Full-width parentheses, made "_" in names.
constexpr std::array<const char*, 2> kWideParenChars = {"\xEF\xBC\x88", "\xEF\xBC\x89"};

// UTF-8 continuation bytes have the pattern 10xxxxxx; every other byte starts a character.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The first count characters (code points) of UTF-8 text.
std::string LeadingChars(const std::string& text, std::size_t count) {
    std::size_t end = 0;
    // Stops at the lead byte of the character after the first count, so end is a byte position.
    // For "aéb" (é is two bytes) and count 2, end stops at 3 and "aé" is kept; shorter text is
    // kept whole.
    for (std::size_t seen = 0; end < text.size(); ++end) {
        if (IsContinuationByte(text[end])) continue;
        if (seen++ == count) break;
    }
    return text.substr(0, end);
}

// The first bytes of UTF-8 text, at most count, ending between characters.
std::string LeadingBytes(const std::string& text, std::size_t count) {
    if (text.size() <= count) return text;
    // When the cut falls inside a character, end moves back to that character's lead byte and
    // drops it. For "aé" and count 2, end goes from 2 to 1 and the result is "a".
    std::size_t end = count;
    while (end > 0 && IsContinuationByte(text[end])) --end;
    return text.substr(0, end);
}

// Letter case is ignored, so "ID" and "id" count as the same name.
bool HasName(const std::vector<std::string>& names, const std::string& name) {
    return std::any_of(names.begin(), names.end(), [&](const std::string& used) { return SameText(used, name); });
}

// Pads 1 to 9 as "01" to "09".
std::string TwoDigits(int n) { return n < 10 ? "0" + std::to_string(n) : std::to_string(n); }

}  // namespace

TTableCreator::TTableCreator(std::unique_ptr<TDBHelper> dbHelper, std::vector<std::string> typeList,
                             std::vector<std::string> lobTypes, std::string defaultFieldType)
    : dbHelper_(std::move(dbHelper)),
      defaultFieldType_(std::move(defaultFieldType)),
      typeList_(std::move(typeList)),
      lobTypes_(std::move(lobTypes)) {
    // A non-empty configured type replaces the type the dialect passed in.
    const std::string& configured = CurrentAppSettings().defaultFieldType;
    if (!configured.empty()) defaultFieldType_ = configured;
}

TTableCreator::~TTableCreator() = default;

std::string TTableCreator::QuotedValue(const std::string& value) const {
    return "'" + dbHelper_->EscapeString(value) + "'";
}

std::string TTableCreator::GetQualifiedTableName() const {
    return dbHelper_->QualifiedName(Definition().SchemaName, Definition().TableName);
}

// ---- names

std::size_t TTableCreator::NameLength(const std::string& name) const {
    return NameLimitsCountBytes() ? name.size() : Utf8Length(name);
}

std::string TTableCreator::LeadingName(const std::string& name, std::size_t limit) const {
    return NameLimitsCountBytes() ? LeadingBytes(name, limit) : LeadingChars(name, limit);
}

std::string TTableCreator::CleanName(const std::string& name, std::size_t limit) const {
    std::string text = Trim(name);
    for (const char* c : kQuoteChars) text = ReplaceAll(text, c, "");
    for (const char* c : kRemovedChars) text = ReplaceAll(text, c, "");
    for (const char* c : kUnderscoreChars) text = ReplaceAll(text, c, "_");
    for (const char* c : kWideParenChars) text = ReplaceAll(text, c, "_");
    // The cut comes after the replacements, so the limit applies to the text as written.
    return ConvertName(LeadingName(text, limit));
}

std::string TTableCreator::ConvertTableName(const std::string& name) const {
    return CleanName(name, MaxTableNameLength());
}

std::string TTableCreator::ConvertFieldName(const std::string& name) const {
    return CleanName(name, MaxFieldNameLength());
}

std::string TTableCreator::ConvertIndexName(const std::string& name) const {
    return CleanName(name, MaxFieldNameLength());
}

std::string TTableCreator::CheckName(const std::string& name, NameKind kind) const {
    const char* what = kind == NameKind::Table ? "Table" : kind == NameKind::Field ? "Field" : "Index";
    const std::size_t limit = kind == NameKind::Table ? MaxTableNameLength() : MaxFieldNameLength();
    // The length is checked first, so an overlong name reports only its length, never its
    // characters.
    if (NameLength(name) > limit) return std::string(what) + " Name length can not > " + std::to_string(limit) + ".";
    std::string found;
    // Quote characters are not refused here, because ConvertTableName only removes them. The
    // message lists each refused character followed by a blank, for example "Field Name can not
    // contain char " ( # "."
    for (const char* c : kRemovedChars) {
        if (ContainsExact(name, c)) found += std::string(c) + " ";
    }
    for (const char* c : kUnderscoreChars) {
        if (ContainsExact(name, c)) found += std::string(c) + " ";
    }
    if (found.empty()) return {};
    return std::string(what) + " Name can not contain char \" " + found + " \".";
}

std::string TTableCreator::CheckTableName(const std::string& name) const { return CheckName(name, NameKind::Table); }
std::string TTableCreator::CheckFieldName(const std::string& name) const { return CheckName(name, NameKind::Field); }
std::string TTableCreator::CheckIndexName(const std::string& name) const { return CheckName(name, NameKind::Index); }

// ---- statements

TTableInfo& TTableCreator::Definition() const {
    if (!tableInfo_) throw Error("The table creator has no table definition.");
    return *tableInfo_;
}

void TTableCreator::BuildSql() {
    // BuildUniqueFieldNames appends to fieldNames_ and checks new names against it. Without
    // clearing, a second build would number every column as a duplicate.
    tableSql_.clear();
    indexSqls_.clear();
    fieldNames_.clear();
    // NotNulls must be set before the table statement reads them, and the table statement fills
    // fieldNames_ before the index statements use it.
    PrepareNotNulls();
    BuildCreateTableSql();
    BuildCreateIndexSqls();
}

void TTableCreator::PrepareNotNulls() {
    // Only key columns are created NOT NULL: the loaded rows decide the
    // rest.
    TTableInfo& info = Definition();
    info.NotNulls.Clear();
    for (std::size_t i = 0; i < info.PrimaryKeys.Count(); ++i) {
        // Only key entries whose flag text parses as true are marked.
        if (ParseFlagText(info.PrimaryKeys.ValueAt(i))) info.NotNulls.SetFlag(info.PrimaryKeys.Name(i), true);
    }
    for (std::size_t k = 0; k < info.Indexes.Count(); ++k) {
        const std::string column = Trim(info.Indexes.ValueAt(k));
        // Only a single-column unique index marks its column; for an index on "a,b", both columns
        // stay nullable.
        if (info.IndexKinds.Value(info.Indexes.Name(k)) == "UNIQUE" && !column.empty() && !ContainsExact(column, ",")) {
            info.NotNulls.SetFlag(column, true);
        }
    }
}

void TTableCreator::BuildUniqueFieldNames() {
    const std::size_t limit = MaxFieldNameLength();
    for (const std::string& given : Definition().FieldNames) {
        std::string name = LeadingName(given, limit);
        const auto taken = [this](const std::string& candidate) { return HasName(fieldNames_, candidate); };
        if (taken(name)) {
            // Room for the number is made only when needed. With a limit of 30, a taken name of 29
            // characters is cut to 28 before numbering.
            if (NameLength(name) + 2 > limit) name = LeadingName(name, limit - 2);
            name = NumberedName(name, taken);
        }
        fieldNames_.push_back(name);
    }
}

void TTableCreator::BuildCreateTableSql() {
    const TTableInfo& info = Definition();
    BuildUniqueFieldNames();
    tableSql_ = "create table " + GetQualifiedTableName() + " (" + "\r\n";
    std::string keyColumns;
    bool keyInline = false;
    for (std::size_t i = 0; i < fieldNames_.size(); ++i) {
        // The settings belong to the column's own name; the name written
        // may have been cut or numbered.
        const std::string& source = info.FieldNames[i];
        TFieldInfo field;
        field.Name = fieldNames_[i];
        field.DataType = info.FieldTypes.Value(source);
        if (field.DataType.empty()) field.DataType = defaultFieldType_;
        field.NotNull = info.NotNulls.Flag(source);
        field.PrimaryKey = info.PrimaryKeys.Flag(source);
        field.Identity = info.Identities.Flag(source);
        field.DefaultValue = Trim(info.DefaultValues.Value(source));

        // The dialect's form of the type is used both in the column line and in the inline-key
        // test below.
        const std::string type = ConvertFieldType(field.DataType);
        std::string line = dbHelper_->QuoteName(field.Name) + " " + type;
        if (!field.DefaultValue.empty()) line += GetDefaultClause(field);
        if (field.NotNull) line += " not null ";
        if (field.Identity) line += GetIdentityClause();
        // A dialect may declare the key with the column; names and default
        // values are data and never count as such a declaration.
        const std::string declared = type + (field.Identity ? GetIdentityClause() : std::string());
        if (ContainsExact(UpperCase(declared), "PRIMARY KEY")) keyInline = true;
        // Every column line ends with a comma; it is removed below when no constraint follows.
        tableSql_ += line + "," + "\r\n";
        if (field.PrimaryKey) keyColumns += dbHelper_->QuoteName(field.Name) + ",";
    }
    // When a column already declares the key inline, no second key declaration is added.
    if (!keyColumns.empty() && !keyInline) {
        // Drops the comma after the last key column.
        keyColumns.pop_back();
        // The whole constraint name keeps within the limit of names.
        const std::string constraint = LeadingName(
            "pk_" + ReplaceAll(ReplaceAll(info.TableName, " ", ""), "-", "_"), MaxFieldNameLength());
        tableSql_ += "CONSTRAINT " + dbHelper_->QuoteNameIfNeeded(constraint) + " PRIMARY KEY(" + keyColumns + ")";
    } else {
        // Trim removes the last line break, so the comma is the final character and can be
        // stripped.
        tableSql_ = StripTrailingChar(Trim(tableSql_), ',');
    }
    // The dialect's options follow the closing parenthesis.
    tableSql_ += "\r\n)" + GetTableOptions();
}

std::string TTableCreator::UsedFieldName(const std::string& column) const {
    const std::vector<std::string>& given = Definition().FieldNames;
    // fieldNames_[i] was built from FieldNames[i], so the same position gives the written name;
    // letter case is ignored.
    for (std::size_t i = 0; i < given.size() && i < fieldNames_.size(); ++i) {
        if (SameText(given[i], column)) return fieldNames_[i];
    }
    return column;
}

void TTableCreator::BuildCreateIndexSqls() {
    const TTableInfo& info = Definition();
    const std::size_t limit = MaxFieldNameLength();
    std::vector<std::string> usedNames;
    for (std::size_t k = 0; k < info.Indexes.Count(); ++k) {
        const std::string& index = info.Indexes.Name(k);
        std::vector<std::string> columns = SplitText(info.Indexes.ValueAt(k), ",");
        for (std::string& column : columns) column = Trim(column);
        // The primary key has its index already.
        if (std::any_of(columns.begin(), columns.end(),
                        [&](const std::string& column) { return info.PrimaryKeys.Flag(column); })) {
            continue;
        }

        std::string name = index;
        // Index "ix_name" on table "orders" becomes "ix_name_orders" when index names are global.
        // A name that already ends in the table name, ignoring letter case, is left as it is.
        if (!IndexNamesPerTable() && !EndsWith(LowerCase(name), LowerCase(info.TableName))) {
            name += "_" + info.TableName;
        }
        name = ReplaceAll(LeadingName(ReplaceAll(name, " ", ""), limit), ".", "_");
        // A repeated name has its last three characters replaced by "_NN". If "ix_orders" is
        // taken, it becomes "ix_ord_01", and a further repeat becomes "ix_ord_02". The three ASCII
        // characters added never exceed the ones removed, so the limit still holds. Names of three
        // characters or fewer are not renumbered.
        if (Utf8Length(name) > 3 && HasName(usedNames, name)) {
            const std::string stem = LeadingChars(name, Utf8Length(name) - 3);
            int n = 1;
            while (HasName(usedNames, stem + "_" + TwoDigits(n))) ++n;
            name = stem + "_" + TwoDigits(n);
        }
        usedNames.push_back(name);

        std::vector<std::string> quoted;
        // The written column names are used, so the index matches columns that were cut or
        // numbered.
        for (const std::string& column : columns) quoted.push_back(dbHelper_->QuoteName(UsedFieldName(column)));
        // Only the exact kind text "UNIQUE" makes a unique index.
        const bool unique = info.IndexKinds.Value(index) == "UNIQUE";
        indexSqls_.push_back("create " + std::string(unique ? "unique " : "") + "index " +
                             dbHelper_->QuoteNameIfNeeded(name) + " on " + GetQualifiedTableName() + " (" +
                             JoinText(quoted, ",") + ")");
    }
}

// The line break is added even when there are no index statements.
std::string TTableCreator::GetSql() const { return tableSql_ + "\r\n" + JoinText(indexSqls_, "\r\n"); }

// ---- execution

TSqlExecutor& TTableCreator::Executor() const {
    if (!sqlExecutor_) throw Error("The table creator has no SQL executor.");
    return *sqlExecutor_;
}

bool TTableCreator::RunIndexSqls() {
    bool success = true;
    // Execute is evaluated first, so every statement still runs after a failure; the result is
    // false if any statement failed.
    for (const std::string& sql : indexSqls_) success = Executor().Execute(sql) && success;
    return success;
}

bool TTableCreator::CreateTable() {
    // The executor is fetched before building, so a missing executor throws before PrepareNotNulls
    // changes the definition.
    TSqlExecutor& executor = Executor();
    BuildSql();
    BeforeExecute();
    const bool success = executor.Execute(tableSql_);
    // AfterExecute runs whether the statement succeeded or failed, but not when Execute throws.
    AfterExecute();
    return success;
}

bool TTableCreator::CreateTableAndIndexes() {
    TSqlExecutor& executor = Executor();
    BuildSql();
    BeforeExecute();
    bool success = executor.Execute(tableSql_);
    // Indexes are attempted only after the table was created.
    if (success) success = RunIndexSqls();
    AfterExecute();
    return success;
}

// Does not build: it runs the index statements from the last build, and returns true when there
// are none.
bool TTableCreator::CreateIndexes() { return RunIndexSqls(); }

bool TTableCreator::IsLobType(const std::string& type) const {
    // The type is trimmed before it is compared with each LOB type.
    const std::string trimmed = Trim(type);
    return std::any_of(lobTypes_.begin(), lobTypes_.end(), [&](const std::string& lob) { return SameText(lob, trimmed); });
}

std::unique_ptr<TTableCreator> NewTableCreator(const std::string& dbType) {
    // The dialect's creator class is looked up by name under the role "TableCreator".
    return CreateAs<TTableCreator>(QualifiedRoleClassName(dbType, "TableCreator"));
}

}  // namespace tabvane
