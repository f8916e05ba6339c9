#pragma once

#include "support/emulator/SqlValue.h"

#include <sqlite3.h>

#include <functional>
#include <string>
#include <string_view>

namespace tabvane::test::emu {

// What a connection does when a call meets a lock another connection holds:
// waits a moment before try `tries` (0, 1, ...) of the same call, or gives
// up (false) and lets SQLITE_BUSY through.
//
// The wait never happens inside SQLite. SQLite runs its busy handler while
// it holds the connection's mutex, so a handler that took a lock of ours
// there would take the two in the opposite order of every call into SQLite
// made under that lock (a deadlock once another thread calls into the
// connection while the first waits). The handler only notes that the call
// met a lock and gives it up; SqliteStatement::Step, the preparing of a
// statement and RunSql then wait, holding no lock of SQLite's, and try
// again. A step tried again without a reset goes on where it stopped: the
// statement had only begun taking its locks, and keeps the ones it has, as
// it would in the handler.
using LockWait = std::function<bool(int tries)>;

// One SQLite connection, closed with the object.
class SqliteDb {
public:
    // Without a lock wait, a call that meets another connection's lock
    // fails at once with SQLITE_BUSY.
    explicit SqliteDb(const std::string& path, LockWait lockWait = {});
    ~SqliteDb();
    SqliteDb(const SqliteDb&) = delete;
    SqliteDb& operator=(const SqliteDb&) = delete;

    sqlite3* Handle() const { return db_; }
    // Runs statements without results; Error with SQLite's message on failure.
    void Exec(const std::string& sql);

private:
    sqlite3* db_ = nullptr;
    LockWait lockWait_;  // the busy handler's argument: lives as long as the connection
};

// Runs statements without results and stops at the first failure; SQLite's
// result code (the caller reads the message).
int RunSql(sqlite3* db, const std::string& sql);

// Whether a result code says the call met another connection's lock and
// waited for it as long as allowed: the server's lock timeout.
inline bool MetAnotherConnectionsLock(int code) {
    const int primary = code & 0xFF;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// One prepared SQLite statement, finalized with the object.
class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, const std::string& sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    sqlite3_stmt* Handle() const { return stmt_; }
    void Bind(int index, const SqlValue& value);  // 1-based
    // SQLITE_ROW, SQLITE_DONE or an error code (the caller reads the message).
    // Waits for another connection's lock as its connection's LockWait says.
    int Step();
    // Steps to the end; Error on failure.
    void Run();
    void Reset();
    int ColumnCount() const;
    SqlValue Column(int index) const;  // 0-based

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

SqlValue ValueOf(sqlite3_value* value);
void SetResult(sqlite3_context* context, const SqlValue& value);

// "name" with quotes doubled, for SQLite text.
std::string QuoteIdentifier(std::string_view name);
// The value as an SQLite literal: NULL, 12, 1.5, 'text', X'0AFF'.
std::string QuoteLiteral(const SqlValue& value);

}  // namespace tabvane::test::emu
