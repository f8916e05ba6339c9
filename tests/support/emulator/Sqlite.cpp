#include "support/emulator/Sqlite.h"

#include "access/odbc/OdbcValueText.h"
#include "log/StringHelpers.h"
#include "platform/Error.h"
#include "platform/Text.h"

namespace tabvane::test::emu {

SqliteDb::SqliteDb(const std::string& path) {
    const int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        const std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        sqlite3_close(db_);
        db_ = nullptr;
        throw Error("Cannot open the emulator's database \"" + path + "\": " + message);
    }
    sqlite3_extended_result_codes(db_, 1);
}

SqliteDb::~SqliteDb() { sqlite3_close_v2(db_); }

void SqliteDb::Exec(const std::string& sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string text = message ? message : sqlite3_errmsg(db_);
        sqlite3_free(message);
        throw Error("SQLite: " + text + " in: " + sql);
    }
}

SqliteStatement::SqliteStatement(sqlite3* db, const std::string& sql) : db_(db) {
    if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &stmt_, nullptr) != SQLITE_OK) {
        const std::string message = sqlite3_errmsg(db);
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        throw Error("SQLite: " + message + " in: " + sql);
    }
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(stmt_); }

void SqliteStatement::Bind(int index, const SqlValue& value) {
    switch (value.type) {
        case SqlValue::Type::Null: sqlite3_bind_null(stmt_, index); break;
        case SqlValue::Type::Integer: sqlite3_bind_int64(stmt_, index, value.integer); break;
        case SqlValue::Type::Real: sqlite3_bind_double(stmt_, index, value.real); break;
        case SqlValue::Type::Text:
            sqlite3_bind_text(stmt_, index, value.text.data(), static_cast<int>(value.text.size()), SQLITE_TRANSIENT);
            break;
        case SqlValue::Type::Blob:
            sqlite3_bind_blob(stmt_, index, value.text.data(), static_cast<int>(value.text.size()), SQLITE_TRANSIENT);
            break;
    }
}

int SqliteStatement::Step() { return sqlite3_step(stmt_); }

void SqliteStatement::Run() {
    int rc = SQLITE_ROW;
    while (rc == SQLITE_ROW) rc = Step();
    if (rc != SQLITE_DONE) throw Error(std::string("SQLite: ") + sqlite3_errmsg(db_));
}

void SqliteStatement::Reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

int SqliteStatement::ColumnCount() const { return sqlite3_column_count(stmt_); }

SqlValue SqliteStatement::Column(int index) const { return ValueOf(sqlite3_column_value(stmt_, index)); }

SqlValue ValueOf(sqlite3_value* value) {
    switch (sqlite3_value_type(value)) {
        case SQLITE_INTEGER: return SqlValue::Integer(sqlite3_value_int64(value));
        case SQLITE_FLOAT: return SqlValue::Real(sqlite3_value_double(value));
        case SQLITE_TEXT: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
            return SqlValue::Text(std::string(text, static_cast<std::size_t>(sqlite3_value_bytes(value))));
        }
        case SQLITE_BLOB: {
            const auto* bytes = static_cast<const char*>(sqlite3_value_blob(value));
            const auto size = static_cast<std::size_t>(sqlite3_value_bytes(value));
            return SqlValue::Blob(bytes ? std::string(bytes, size) : std::string());
        }
        default: return SqlValue::Null();
    }
}

void SetResult(sqlite3_context* context, const SqlValue& value) {
    switch (value.type) {
        case SqlValue::Type::Null: sqlite3_result_null(context); break;
        case SqlValue::Type::Integer: sqlite3_result_int64(context, value.integer); break;
        case SqlValue::Type::Real: sqlite3_result_double(context, value.real); break;
        case SqlValue::Type::Text:
            sqlite3_result_text(context, value.text.data(), static_cast<int>(value.text.size()), SQLITE_TRANSIENT);
            break;
        case SqlValue::Type::Blob:
            sqlite3_result_blob(context, value.text.data(), static_cast<int>(value.text.size()), SQLITE_TRANSIENT);
            break;
    }
}

std::string QuoteIdentifier(std::string_view name) { return "\"" + ReplaceAll(name, "\"", "\"\"") + "\""; }

std::string QuoteLiteral(const SqlValue& value) {
    switch (value.type) {
        case SqlValue::Type::Null: return "NULL";
        case SqlValue::Type::Integer: return std::to_string(value.integer);
        case SqlValue::Type::Real: return FloatText(value.real);
        case SqlValue::Type::Text: return "'" + ReplaceAll(value.text, "'", "''") + "'";
        case SqlValue::Type::Blob: return "X'" + BytesToHex(value.text) + "'";
    }
    return "NULL";
}

}  // namespace tabvane::test::emu
