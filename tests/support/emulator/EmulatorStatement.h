#pragma once

#include "access/Backend.h"
#include "support/emulator/Compiler.h"
#include "support/emulator/Sqlite.h"

#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tabvane::test::emu {

class EmulatorSession;

// A stored value as the access layer hands values on (Statement::Text):
// timestamps "yyyy-mm-dd hh:mm:ss" with a fraction only when not zero and
// without trailing zeros, binary values as their bytes, the rest as
// stored (decimals with their scale, char columns padded, SQL Server's
// time(n) and datetimeoffset as its driver writes them).
std::string ResultText(const SqlValue& value, const std::optional<SqlType>& type);

// A statement on an emulated server. Prepare only reads the text (both
// drivers defer preparing to the first execution, so errors of the text,
// unknown shapes included, come from Execute, which also logs them).
// Execute compiles the statement for the current catalog (again after any
// catalog change), lets a fault strike, runs the plan's steps and, for a
// query, reads all its rows: no SQLite read stays open, so a write in
// autocommit mode commits at once even while a result is being read, as
// on the servers. A statement of several steps (MERGE, the
// upsert batch, CREATE TABLE) runs under a savepoint: it changes all or
// nothing.
class EmulatorStatement : public tabvane::Statement {
public:
    explicit EmulatorStatement(EmulatorSession& session) : session_(session) {}
    ~EmulatorStatement() override;

    void Prepare(const std::string& sql) override;
    bool Execute(std::span<const ParamValue> params) override;
    // Each set runs as its own execution, logged with its set number, and
    // the sets after a failing one still run (as DB2 CLI runs arrays that
    // are not atomic); the first error is raised at the end. An error that
    // ends the unit of work or the connection stops the array at once.
    void ExecuteArray(std::span<const ParamValue> values, std::size_t rows) override;
    std::int64_t RowsAffected() const override { return rowsAffected_; }
    void SetRowsPerFetch(int) override {}
    const std::vector<ColumnInfo>& Columns() const override;
    bool Fetch() override;
    bool IsNull(int column) override;
    std::string Text(int column) override;
    std::string Bytes(int column) override;
    SqlDateTime DateTime(int column) override;
    void CloseCursor() override;

private:
    bool Run(std::span<const ParamValue> params, int arraySet);
    void Compile();
    void RunSteps(const std::vector<Step>& steps, const std::vector<SqlValue>& values);
    SqliteStatement& Bound(const std::string& sql, const std::vector<SqlValue>& values);
    std::int64_t Exec(const std::string& sql, const std::vector<SqlValue>& values);
    // Reads every row of a query into rows_.
    void ReadRows(SqliteStatement& query);
    // Raises the error of a failed SQLite step as the server's error;
    // `failed` is reset once its message is read.
    [[noreturn]] void Fail(int code, SqliteStatement& failed);
    // Raises a failure of SQLite (code and message) as the server's error:
    // another connection's lock as the lock timeout.
    [[noreturn]] void FailInSqlite(int code, const std::string& message);
    // Begins the statement's own transaction holding the write lock, waiting
    // for another connection's as a write does; ends it storing its work.
    void BeginWriting();
    void EndWriting();
    const SqlValue& Value(int column) const;

    EmulatorSession& session_;
    std::string sql_;
    std::optional<ParsedStatement> parsed_;
    std::exception_ptr parseError_;
    std::optional<Plan> plan_;
    std::uint64_t planGeneration_ = 0;
    std::map<std::string, std::unique_ptr<SqliteStatement>> cache_;
    bool hasResult_ = false;
    std::vector<std::vector<SqlValue>> rows_;
    std::size_t next_ = 0;  // the row Fetch moves to
    const std::vector<SqlValue>* row_ = nullptr;
    std::int64_t rowsAffected_ = -1;
    std::optional<std::size_t> logEntry_;
};

}  // namespace tabvane::test::emu
