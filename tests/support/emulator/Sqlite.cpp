/*
 * Wraps the SQLite C API for the emulators. SqliteDb opens a connection and registers a busy
 * handler that records, in a thread-local pointer, the connection's lock wait. The retry loop
 * wraps every prepare and step, including those of RunSql and SqliteStatement. When a call comes
 * back busy, it asks that wait, with the count of tries so far, whether to call again. The
 * remaining functions convert between SqlValue and SQLite values, bindings and function results,
 * and quote names and literals for SQL text.
 */
#include "support/emulator/Sqlite.h"

#include "access/odbc/OdbcValueText.h"
#include "log/StringHelpers.h"
#include "platform/Error.h"
#include "platform/Text.h"

#include <utility>

namespace tabvane::test::emu {
namespace {

// The lock wait of the connection whose call, made on this thread, met
// another connection's lock; none when the call met none. The busy handler
// runs on the thread that made the call, inside it.
thread_local const LockWait* lockMet = nullptr;

// Returning 0 makes SQLite give up at once with SQLITE_BUSY. The recorded pointer tells the retry
// loop that the busy result came from a lock on a connection that has a wait.
int NoteLockMet(void* lockWait, int /*tries*/) {
    lockMet = static_cast<const LockWait*>(lockWait);
    return 0;  // SQLite gives the call up; its caller waits outside SQLite
}

// Makes an SQLite call, and makes it again after each wait while it meets
// another connection's lock and the connection's lock wait goes on.
template <typename SqliteCall>
int RetryAfterLockWaits(SqliteCall call) {
    // The loop stops when the call is not busy, when no lock was noted, or when the wait returns
    // false. If the wait returns true for try 0 and false for try 1, the call runs twice and
    // SQLITE_BUSY is returned.
    for (int tries = 0;; ++tries) {
        // Cleared first so that a pointer left by an earlier call on this thread is not mistaken
        // for this call's lock.
        lockMet = nullptr;
        const int rc = call();
        const LockWait* wait = std::exchange(lockMet, nullptr);
        // The mask is needed because extended result codes are on, so a busy variant such as
        // SQLITE_BUSY_SNAPSHOT still has SQLITE_BUSY in its low byte.
        if ((rc & 0xFF) != SQLITE_BUSY || !wait || !(*wait)(tries)) return rc;
    }
}

}  // namespace

SqliteDb::SqliteDb(const std::string& path, LockWait lockWait) : lockWait_(std::move(lockWait)) {
    const int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite can hand back a handle even when opening fails; its message is better than the
        // generic text for the code, and the handle must still be closed.
        const std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        sqlite3_close(db_);
        db_ = nullptr;
        throw Error("Cannot open the emulator's database \"" + path + "\": " + message);
    }
    sqlite3_extended_result_codes(db_, 1);
    // The handler gets the address of the lockWait_ member, which must stay put while the
    // connection lives. Without a wait no handler is set, so a busy call returns at once and is
    // not retried.
    if (lockWait_) sqlite3_busy_handler(db_, NoteLockMet, &lockWait_);
}

// The _v2 close defers the real close until the connection's statements are finalized.
SqliteDb::~SqliteDb() { sqlite3_close_v2(db_); }

void SqliteDb::Exec(const std::string& sql) {
    if (RunSql(db_, sql) != SQLITE_OK) throw Error("SQLite: " + std::string(sqlite3_errmsg(db_)) + " in: " + sql);
}

// Runs every statement in the string in turn, discarding their rows. It returns the first failing
// code, and the statements before the failure stay applied.
int RunSql(sqlite3* db, const std::string& sql) {
    const char* next = sql.c_str();
    while (*next != '\0') {
        sqlite3_stmt* statement = nullptr;
        const char* rest = nullptr;
        int rc = RetryAfterLockWaits([&] { return sqlite3_prepare_v2(db, next, -1, &statement, &rest); });
        if (rc != SQLITE_OK) return rc;
        next = rest;
        if (!statement) continue;  // blanks or a comment
        do {
            rc = RetryAfterLockWaits([&] { return sqlite3_step(statement); });
        } while (rc == SQLITE_ROW);
        // Finalized before returning, so a failing statement does not leak.
        sqlite3_finalize(statement);  // keeps a failed step's message for sqlite3_errmsg
        if (rc != SQLITE_DONE) return rc;
    }
    return SQLITE_OK;
}

SqliteStatement::SqliteStatement(sqlite3* db, const std::string& sql) : db_(db) {
    const int rc = RetryAfterLockWaits(
        [&] { return sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &stmt_, nullptr); });
    if (rc != SQLITE_OK) {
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
            // SQLITE_TRANSIENT makes SQLite copy the data, so the value may be destroyed once Bind
            // returns.
            sqlite3_bind_text(stmt_, index, value.text.data(), static_cast<int>(value.text.size()), SQLITE_TRANSIENT);
            break;
        case SqlValue::Type::Blob:
            sqlite3_bind_blob(stmt_, index, value.text.data(), static_cast<int>(value.text.size()), SQLITE_TRANSIENT);
            break;
    }
}

// Returns SQLITE_ROW, SQLITE_DONE or an error code; callers read columns only after SQLITE_ROW.
int SqliteStatement::Step() {
    return RetryAfterLockWaits([&] { return sqlite3_step(stmt_); });
}

// Steps to the end and discards any rows; any result other than done throws with the connection's
// message.
void SqliteStatement::Run() {
    int rc = SQLITE_ROW;
    while (rc == SQLITE_ROW) rc = Step();
    if (rc != SQLITE_DONE) throw Error(std::string("SQLite: ") + sqlite3_errmsg(db_));
}

// Clearing the bindings too means the next run starts with every parameter NULL rather than the
// previous values.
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
            // The byte count, rather than the terminator, sets the length, so embedded NUL
            // characters survive.
            return SqlValue::Text(std::string(text, static_cast<std::size_t>(sqlite3_value_bytes(value))));
        }
        case SQLITE_BLOB: {
            const auto* bytes = static_cast<const char*>(sqlite3_value_blob(value));
            const auto size = static_cast<std::size_t>(sqlite3_value_bytes(value));
            // SQLite returns a null pointer for a zero-length blob, which becomes an empty value
            // here.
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

// Doubles each inner quote, so a"b becomes "a""b".
std::string QuoteIdentifier(std::string_view name) { return "\"" + ReplaceAll(name, "\"", "\"\"") + "\""; }

std::string QuoteLiteral(const SqlValue& value) {
    switch (value.type) {
        case SqlValue::Type::Null: return "NULL";
        case SqlValue::Type::Integer: return std::to_string(value.integer);
        case SqlValue::Type::Real: return FloatText(value.real);
        // Doubles single quotes, so O'Neil becomes 'O''Neil'; bytes become an X'..' hex literal.
        case SqlValue::Type::Text: return "'" + ReplaceAll(value.text, "'", "''") + "'";
        case SqlValue::Type::Blob: return "X'" + BytesToHex(value.text) + "'";
    }
    return "NULL";
}

}  // namespace tabvane::test::emu
