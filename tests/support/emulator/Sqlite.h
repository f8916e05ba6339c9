#pragma once

#include "support/emulator/SqlValue.h"

#include <sqlite3.h>

#include <string>
#include <string_view>

namespace tabvane::test::emu {

// One SQLite connection, closed with the object.
class SqliteDb {
public:
    explicit SqliteDb(const std::string& path);
    ~SqliteDb();
    SqliteDb(const SqliteDb&) = delete;
    SqliteDb& operator=(const SqliteDb&) = delete;

    sqlite3* Handle() const { return db_; }
    // Runs statements without results; Error with SQLite's message on failure.
    void Exec(const std::string& sql);

private:
    sqlite3* db_ = nullptr;
};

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
