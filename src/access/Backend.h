#pragma once

#include "access/FieldType.h"
#include "access/Values.h"
#include "platform/Text.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The seam between the generic access layer (Connection, Query, Script,
// Metadata) and what really talks to a database: the ODBC drivers in
// production, the server emulators in tests. A provider opens sessions;
// a session runs statements and reads catalogs. Everything common to all
// databases (named parameters, record counting, script splitting) lives
// in the generic layer, once.
namespace tabvane {

using OptionMap = std::map<std::string, std::string, CaseInsensitiveLess>;

// What a connection is opened with.
struct ConnectionSettings {
    std::string providerName;  // "SQL Server" or "DB2"
    std::string server;
    int port = 0;  // 0: the driver's default
    std::string database;
    std::string userName;
    std::string password;
    OptionMap options;  // provider options: "Authentication", "UseUnicode", ...
    int loginTimeoutSeconds = 15;
    // Seconds a statement may run before the driver cancels it; 0: no limit.
    int statementTimeoutSeconds = 0;
};

// One column of a result.
struct ColumnInfo {
    std::string name;
    TFieldType type = TFieldType::ftUnknown;
    std::int64_t size = 0;  // characters or bytes; 0 when unlimited or unknown
    int precision = 0;
    int scale = 0;
};

// One prepared statement and its result. Parameters are "?" placeholders
// bound by position. Errors of the database raise DatabaseError
// (access/DatabaseError.h) with its diagnostics (SQLSTATE, native code,
// text), never a password.
class Statement {
public:
    virtual ~Statement() = default;

    virtual void Prepare(const std::string& sql) = 0;
    // Runs the prepared statement with one value per placeholder. True
    // when a result set is open afterwards.
    virtual bool Execute(std::span<const ParamValue> params) = 0;
    // Runs the prepared statement (one that returns no rows) once for each
    // of `rows` sets of values in one go (parameter arrays): `values` holds
    // the sets one after the other, one value per placeholder in each. A
    // placeholder takes one type for all sets; large objects cannot be
    // sent this way (Error). When any set fails it raises DatabaseError;
    // which of the other sets the database kept is then the driver's
    // affair (none, those before the failing one, or all others), so a
    // caller that needs all or nothing sets a savepoint first, unless the
    // session undoes a failed array of that size whole (ArrayRowsUndoneWhole).
    virtual void ExecuteArray(std::span<const ParamValue> values, std::size_t rows) = 0;
    // Rows changed by the last Execute; -1 when unknown.
    virtual std::int64_t RowsAffected() const = 0;

    // Rows fetched per round trip (block cursors where the driver has them).
    virtual void SetRowsPerFetch(int rows) = 0;
    virtual const std::vector<ColumnInfo>& Columns() const = 0;
    // Moves to the next row of the result; false past the last row.
    virtual bool Fetch() = 0;
    // The current row's values. Text is the value as text, the same for
    // every provider: "" for NULL; numbers with "." as the decimal
    // separator and exact digits for decimals ("0.50", never ".50"); the
    // shortest text that reads back as the same float; booleans "1"/"0";
    // dates "yyyy-mm-dd", times "hh:mm:ss", timestamps "yyyy-mm-dd
    // hh:mm:ss" with ".fraction" (no trailing zeros) when not zero; binary
    // columns their raw bytes. Bytes is the raw bytes of a binary column
    // (the text's bytes otherwise); DateTime the exact parts of a date,
    // time or timestamp column (Error for other columns).
    virtual bool IsNull(int column) = 0;
    virtual std::string Text(int column) = 0;
    // Text into a string the caller keeps from row to row: its storage is
    // reused where the provider can write the text in place.
    virtual void ReadText(int column, std::string& into) { into = Text(column); }
    virtual std::string Bytes(int column) = 0;
    virtual SqlDateTime DateTime(int column) = 0;
    // Closes the result set; the statement stays prepared.
    virtual void CloseCursor() = 0;
    // Asks the call running on the statement in another thread (a fetch
    // waiting for the server) to end with an error soon; nothing when no
    // call runs. The only call that may come from another thread.
    virtual void Cancel() {}
};

// The rows of a catalog read: named columns, texts or NULL.
struct MetadataTable {
    std::vector<std::string> columns;
    std::vector<std::vector<std::optional<std::string>>> rows;

    // The value of a named column (case-insensitive) in a row; "" for NULL
    // or an unknown column.
    std::string Value(std::size_t row, const std::string& column) const;
};

// One open connection to a database.
class Session {
public:
    virtual ~Session() = default;

    // The full server version text.
    virtual std::string ServerVersion() = 0;
    virtual std::unique_ptr<Statement> NewStatement() = 0;
    // Autocommit is on outside explicit transactions.
    virtual void BeginTransaction() = 0;
    virtual void Commit() = 0;
    virtual void Rollback() = 0;
    // Marks a savepoint of the open transaction under a plain name (letters,
    // digits, "_"); rolling back to it undoes what ran since, and the
    // transaction goes on.
    virtual void SetSavepoint(const std::string& name) = 0;
    virtual void RollbackToSavepoint(const std::string& name) = 0;
    // True when the server takes no statement on the connection, catalog
    // reads included, while a result set of another statement is pending
    // (not read to its end, not closed): SQL Server without multiple active
    // result sets (MARS), whose driver then answers "Connection is busy with
    // results for another command".
    virtual bool OneResultAtATime() const { return false; }
    // The most sets of a parameter array that the driver undoes whole when
    // one of them fails (psqlODBC does, with savepoints of its own, which
    // one of the caller's around the array would upset, for arrays of up to
    // its BatchSize sets; of a larger array it may keep part). 0 when a
    // failed array may keep other sets.
    virtual std::size_t ArrayRowsUndoneWhole() const { return 0; }
    // Catalog reads: kinds "Tables", "Columns", "Indexes", "IndexColumns"
    // with named filters ("TABLE_SCHEMA", "TABLE_NAME", "TABLE_TYPE", ...).
    // Result columns: TABLE_CATALOG, TABLE_SCHEMA, TABLE_NAME, TABLE_TYPE,
    // COLUMN_NAME, DATA_TYPE (a type name text), DATA_LENGTH ("-1" when
    // unlimited), DATA_PRECISION, DATA_SCALE, NULLABLE ("1"/"0"),
    // DEFAULT_VALUE, INDEX_NAME, UNIQUE ("True"/"False").
    virtual MetadataTable ReadMetadata(const std::string& kind, const OptionMap& filters) = 0;
};

// Opens sessions for one provider name.
class Provider {
public:
    virtual ~Provider() = default;
    virtual std::string Name() const = 0;
    virtual std::unique_ptr<Session> Connect(const ConnectionSettings& settings) = 0;
};

// The providers by name. Registering a provider replaces one of the same
// name (tests put the emulators in place of the ODBC providers).
void RegisterProvider(std::shared_ptr<Provider> provider);
// Error "No database provider is registered for \"<name>\"." when none.
std::shared_ptr<Provider> FindProvider(const std::string& name);

}  // namespace tabvane
