/*
 * Runs one SQL statement against the session's SQLite connection as an emulated server would.
 * Prepare parses and keeps any parse error, which Compile rethrows when the statement is executed.
 * Compile builds a plan from the session's current catalog, reusing it until the core's generation
 * changes. Run logs the call, applies faults, fills catalog views, runs the plan's steps (inside a
 * savepoint when there are several) and buffers every result row. Fetch, Value, Text and DateTime
 * then read only that buffer, and SQLite failures are turned into the dialect's server errors
 * along the way.
 */
#include "support/emulator/EmulatorStatement.h"

#include "access/odbc/OdbcValueText.h"
#include "platform/Text.h"
#include "support/emulator/EmulatorSession.h"
#include "support/emulator/Temporal.h"

#include <algorithm>
#include <set>

namespace tabvane::test::emu {
namespace {

// Columns must return a reference even when no plan exists, so it uses this static empty list.
const std::vector<ColumnInfo>& NoColumns() {
    static const std::vector<ColumnInfo> none;
    return none;
}

// The columns SQLite names in "UNIQUE constraint failed: T.a, T.b".
std::vector<std::string> ConstraintColumns(const std::string& message) {
    std::vector<std::string> columns;
    const std::size_t colon = message.find(": ");
    if (colon == std::string::npos) return columns;
    // Example: "UNIQUE constraint failed: T.a, T.b" leaves "T.a, T.b" here; the loop cuts it at ",
    // " and keeps what follows the last dot, giving {"a", "b"}. A message without ": " gives an
    // empty list.
    std::string rest = message.substr(colon + 2);
    std::size_t start = 0;
    while (start < rest.size()) {
        std::size_t end = rest.find(", ", start);
        if (end == std::string::npos) end = rest.size();
        const std::string item = rest.substr(start, end - start);
        const std::size_t dot = item.rfind('.');
        columns.push_back(dot == std::string::npos ? item : item.substr(dot + 1));
        start = end + 2;
    }
    return columns;
}

// Order is ignored: with equal sizes, each name of `a` need only match some name of `b` under the
// dialect's name rule, so {a,b} matches {B,A} wherever SameName ignores letter case.
bool SameColumns(Dialect dialect, const std::vector<std::string>& a, const std::vector<std::string>& b) {
    if (a.size() != b.size()) return false;
    for (const std::string& column : a) {
        bool found = false;
        for (const std::string& other : b) found = found || SameName(dialect, column, other);
        if (!found) return false;
    }
    return true;
}

TemporalKind KindOf(const std::optional<SqlType>& type) {
    // A column with no known type, and any family that is not date, time or offset timestamp, is
    // parsed as a plain timestamp.
    if (!type) return TemporalKind::Timestamp;
    switch (type->family) {
        case TypeFamily::Date: return TemporalKind::Date;
        case TypeFamily::Time: return TemporalKind::Time;
        case TypeFamily::TimestampOffset: return TemporalKind::TimestampOffset;
        default: return TemporalKind::Timestamp;
    }
}

// A plan needs its own savepoint when it has several steps, or one step that is not a plain Query
// or Exec (IfExists, MergeRow, Native). One Query is not wrapped; two Exec steps, or one IfExists,
// are.
bool Wrapped(const Plan& plan) {
    return plan.steps.size() > 1 || (plan.steps.size() == 1 && plan.steps[0].kind != Step::Kind::Query &&
                                     plan.steps[0].kind != Step::Kind::Exec);
}

// Whether any of the steps changes rows or the schema.
bool Writes(const std::vector<Step>& steps) {
    // IfExists counts as a write when either of its branches writes, checked recursively.
    return std::ranges::any_of(steps, [](const Step& step) {
        switch (step.kind) {
            case Step::Kind::Exec:
            case Step::Kind::MergeRow: return true;
            case Step::Kind::IfExists: return Writes(step.then) || Writes(step.otherwise);
            case Step::Kind::Query:
            case Step::Kind::Native: return false;
        }
        return false;
    });
}

// Whether the plan's first work in SQLite is a read and a write may follow
// (IF EXISTS (...) UPDATE ... ELSE INSERT ...). Native steps do not touch
// SQLite.
bool ReadsBeforeItWrites(const Plan& plan) {
    // Native steps are skipped when looking for the first step, so a plan of only Native steps
    // reads nothing.
    const auto first =
        std::ranges::find_if(plan.steps, [](const Step& step) { return step.kind != Step::Kind::Native; });
    if (first == plan.steps.end()) return false;
    return (first->kind == Step::Kind::Query || first->kind == Step::Kind::IfExists) && Writes(plan.steps);
}

}  // namespace

std::string ResultText(const SqlValue& value, const std::optional<SqlType>& type) {
    // Blobs are returned as their raw bytes. Timestamp text that parses is rewritten in
    // DateTimeText's form, and text that fails to parse falls back to AsText unchanged.
    if (value.type == SqlValue::Type::Blob) return value.text;
    if (type && type->family == TypeFamily::Timestamp && value.type == SqlValue::Type::Text) {
        SqlDateTime parts;
        if (ParseTemporal(type->dialect, value.text, TemporalKind::Timestamp, parts) == TemporalParse::Ok) {
            return DateTimeText(parts, true, true);
        }
    }
    return value.AsText();
}

// Releases the connection so that a destroyed statement cannot leave it busy.
EmulatorStatement::~EmulatorStatement() { session_.ReleaseResult(this); }

void EmulatorStatement::Prepare(const std::string& sql) {
    const EmulatorSession::Call call(session_);
    // Preparing closes any open result and drops the old plan and cached SQLite statements. A
    // parse error is stored here instead of thrown, so bad SQL fails only when it is executed.
    CloseCursor();
    sql_ = sql;
    parsed_.reset();
    parseError_ = nullptr;
    plan_.reset();
    cache_.clear();
    try {
        parsed_ = ParseStatement(session_.GetDialect(), sql);
    } catch (...) {
        parseError_ = std::current_exception();
    }
}

void EmulatorStatement::Compile() {
    if (parseError_) std::rethrow_exception(parseError_);
    if (!parsed_) throw Error("The statement was not prepared.");
    // The session's catalog is brought up to date on every call, even when the existing plan is
    // kept.
    const Catalog& catalog = session_.CurrentCatalog();
    // A plan stays valid while the core's generation is unchanged. Any BumpGeneration (catalog
    // change or transaction end) forces a recompile and empties the statement cache.
    if (plan_ && planGeneration_ == session_.Core().Generation()) return;
    cache_.clear();
    plan_.reset();
    CompileContext context{session_.GetDialect(), catalog, session_.Facts(), session_};
    plan_ = emu::Compile(*parsed_, sql_, context);
    planGeneration_ = session_.Core().Generation();
}

bool EmulatorStatement::Execute(std::span<const ParamValue> params) {
    const EmulatorSession::Call call(session_);
    return Run(params, 0);
}

void EmulatorStatement::ExecuteArray(std::span<const ParamValue> values, std::size_t rows) {
    const EmulatorSession::Call call(session_);
    // Zero sets is a no-op. Example: 6 values in 3 sets gives count 2, so set 1 runs with values
    // 0..1, set 2 with 2..3 and set 3 with 4..5; arraySet numbers them from 1 in the log.
    if (rows == 0) return;
    if (values.size() % rows != 0) throw Error("A parameter array of " + std::to_string(rows) + " sets cannot hold " +
                                               std::to_string(values.size()) + " values.");
    const std::size_t count = values.size() / rows;
    std::exception_ptr first;
    std::int64_t changed = 0;
    for (std::size_t row = 0; row < rows; ++row) {
        try {
            Run(values.subspan(row * count, count), static_cast<int>(row) + 1);
            // A set that reports no count (-1) adds nothing to the total.
            changed += std::max<std::int64_t>(rowsAffected_, 0);
        } catch (const EmulatedServerError& error) {
            // Connection errors (class 08) and errors that roll the unit of work back end the
            // array at once, since Run has already lost the connection or transaction. Any other
            // error is kept, the remaining sets still run, and the first one is rethrown with no
            // count stored.
            if (error.HasSqlStateClass("08") || error.RollsBack()) throw;
            if (!first) first = std::current_exception();
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
    rowsAffected_ = changed;
}

bool EmulatorStatement::Run(std::span<const ParamValue> params, int arraySet) {
    CloseCursor();
    rowsAffected_ = -1;
    // The entry is logged before any check so that a call rejected by those checks still appears
    // in the log with its error.
    logEntry_ = session_.LogStatement(sql_, params, arraySet);
    try {
        session_.CheckConnected();
        session_.CheckNotBusy(this);
        Compile();
        session_.NoteKind(logEntry_, plan_->kind);
        // A Pause fault blocks on its gate outside the call lock, so other connections can run
        // meanwhile, and then the statement runs normally; every other fault throws its error.
        if (const auto fault = session_.Strike(plan_->kind, sql_)) {
            if (fault->effect != Fault::Effect::Pause) throw FaultError(session_.GetDialect(), *fault, plan_->target);
            session_.Core().WaitOutsideCall([&] { fault->gate->Hold(); });
        }
        std::vector<SqlValue> values;
        for (const ParamValue& param : params) values.push_back(FromParam(param));
        // Steps read the temporary tables of catalog views, so those tables must be refilled for
        // the current generation first.
        session_.FillSystemViews(plan_->systemViews);
        const bool wrapped = Wrapped(*plan_);
        // Alone (autocommit), a statement that reads before it writes is
        // begun holding the write lock. Begun by its read, SQLite would let
        // its write fail at once while another connection's unit of work
        // holds the lock (a reader becoming a writer does not wait), where a
        // statement that writes first waits for it, as the servers do: SQL
        // Server waits for a lock without limit by default ("SET
        // LOCK_TIMEOUT", "A value of -1 (default) indicates no time-out
        // period", https://learn.microsoft.com/sql/t-sql/statements/set-lock-timeout-transact-sql).
        const bool ownUnitOfWork =
            wrapped && sqlite3_get_autocommit(session_.Db()) != 0 && ReadsBeforeItWrites(*plan_);
        if (ownUnitOfWork) BeginWriting();
        // The savepoint lets a failing multi-step statement undo all of its steps while an
        // enclosing transaction stays open.
        if (wrapped) RunSql(session_.Db(), "SAVEPOINT tv_statement");
        try {
            RunSteps(plan_->steps, values);
        } catch (...) {
            // On failure only this statement's work is undone. A unit of work begun just for it is
            // rolled back whole, leaving the connection in autocommit.
            if (wrapped) RunSql(session_.Db(), "ROLLBACK TO tv_statement; RELEASE tv_statement");
            if (ownUnitOfWork) RunSql(session_.Db(), "ROLLBACK");
            throw;
        }
        if (wrapped) RunSql(session_.Db(), "RELEASE tv_statement");
        if (ownUnitOfWork) EndWriting();
        // Only a successful statement that changes the catalog invalidates the plans and catalogs
        // of every session.
        if (plan_->changesCatalog) session_.Core().BumpGeneration();
        // A result set marks the connection busy until it is fetched to its end or closed (SQL
        // Server without MARS).
        if (hasResult_) session_.HoldResult(this);
        // Only row writes, DELETE, TRUNCATE and SELECT INTO report a count; every other kind
        // reports -1 even when its steps changed rows.
        if (!IsRowWrite(plan_->kind) && plan_->kind != StatementKind::Delete &&
            plan_->kind != StatementKind::Truncate && plan_->kind != StatementKind::SelectInto) {
            rowsAffected_ = -1;
        }
        return hasResult_;
    } catch (const EmulatedServerError& error) {
        session_.NoteError(logEntry_, error.what());
        // The session state follows the error before it is rethrown: class 08 drops the
        // connection, and a rolled-back unit of work starts a new one inside an explicit
        // transaction.
        if (error.HasSqlStateClass("08")) {
            session_.LoseConnection();
        } else if (error.RollsBack()) {
            session_.LoseTransaction();
        }
        throw;
    } catch (const std::exception& error) {
        session_.NoteError(logEntry_, error.what());
        throw;
    }
}

void EmulatorStatement::RunSteps(const std::vector<Step>& steps, const std::vector<SqlValue>& values) {
    for (const Step& step : steps) {
        switch (step.kind) {
            case Step::Kind::Query:
                // rows_ is emptied only by CloseCursor at the start of Run, so rows of several
                // Query steps join into one result set.
                ReadRows(Bound(step.sql, values));
                hasResult_ = true;
                break;
            case Step::Kind::Exec: {
                const std::int64_t changed = Exec(step.sql, values);
                // Only counted Exec steps add to the count, with -1 treated as 0: -1 then 3
                // changed rows gives 3, then 2 more gives 5.
                if (step.counted) rowsAffected_ = (rowsAffected_ < 0 ? 0 : rowsAffected_) + changed;
                break;
            }
            case Step::Kind::IfExists: {
                SqliteStatement& probe = Bound(step.sql, values);
                session_.ClearPendingError();
                // The probe must return a row, and SQLITE_DONE is treated as a failure. Its first
                // column chooses the branch, flipped by negate: exists with negate false runs
                // `then`, with negate true runs `otherwise`.
                const int code = probe.Step();
                if (code != SQLITE_ROW) Fail(code, probe);
                const bool exists = probe.Column(0).integer != 0;
                probe.Reset();
                RunSteps(exists != step.negate ? step.then : step.otherwise, values);
                break;
            }
            case Step::Kind::MergeRow: {
                // Update first; only when it changed no row and an insert exists is the row
                // inserted. A merge row always adds to the count, with no `counted` check.
                std::int64_t changed = step.sql.empty() ? 0 : Exec(step.sql, values);
                if (changed == 0 && !step.insertSql.empty()) changed = Exec(step.insertSql, values);
                rowsAffected_ = (rowsAffected_ < 0 ? 0 : rowsAffected_) + changed;
                break;
            }
            case Step::Kind::Native: step.native(); break;
        }
    }
}

SqliteStatement& EmulatorStatement::Bound(const std::string& sql, const std::vector<SqlValue>& values) {
    // Prepared statements are cached by SQL text and reset before rebinding. Values are bound up
    // to the statement's parameter count, and surplus values are ignored.
    auto& slot = cache_[sql];
    if (!slot) slot = std::make_unique<SqliteStatement>(session_.Db(), sql);
    slot->Reset();
    const int count = sqlite3_bind_parameter_count(slot->Handle());
    for (int i = 1; i <= count && i <= static_cast<int>(values.size()); ++i)
        slot->Bind(i, values[static_cast<std::size_t>(i - 1)]);
    return *slot;
}

std::int64_t EmulatorStatement::Exec(const std::string& sql, const std::vector<SqlValue>& values) {
    SqliteStatement& statement = Bound(sql, values);
    // Clears an older pending error so that Fail sees only one raised by an emulator function
    // during this step.
    session_.ClearPendingError();
    int code;
    // Rows a write statement returns are stepped through and discarded.
    while ((code = statement.Step()) == SQLITE_ROW) {
    }
    if (code != SQLITE_DONE) Fail(code, statement);
    // SQLite's count of rows changed by the most recent completed INSERT, UPDATE or DELETE on the
    // connection.
    const std::int64_t changed = sqlite3_changes64(session_.Db());
    statement.Reset();
    return changed;
}

void EmulatorStatement::Fail(int code, SqliteStatement& failed) {
    // Message and code are read before Reset, since a later SQLite call on the connection could
    // replace them.
    const std::string message = sqlite3_errmsg(session_.Db());
    const int extended = sqlite3_extended_errcode(session_.Db());
    failed.Reset();
    // An error raised by an emulator function inside the SQL wins over SQLite's own error.
    if (auto pending = session_.TakePendingError()) throw *pending;
    const Dialect dialect = session_.GetDialect();
    // A unique violation while creating an index is reported as such. Otherwise the first unique
    // index whose columns match SQLite's named columns gives the index name and its 1-based
    // position, and with no match the name is "?" and the position 1.
    if (extended == SQLITE_CONSTRAINT_UNIQUE || extended == SQLITE_CONSTRAINT_PRIMARYKEY) {
        const std::vector<std::string> columns = ConstraintColumns(message);
        if (plan_ && plan_->target) {
            const CatalogTable& table = *plan_->target;
            const std::string qualified = table.schema + "." + table.name;
            if (!plan_->indexCreated.empty())
                throw errors::UniqueIndexOnDuplicates(dialect, qualified, plan_->indexCreated);
            for (std::size_t i = 0; i < table.indexes.size(); ++i) {
                const CatalogIndex& index = table.indexes[i];
                if (index.unique && SameColumns(dialect, index.columns, columns)) {
                    throw errors::DuplicateKey(dialect, qualified, index.name, static_cast<int>(i) + 1, index.primary);
                }
            }
            throw errors::DuplicateKey(dialect, qualified, "?", 1, false);
        }
    }
    // SQL Server names the table with the database in front, DB2 as schema.table. The column's
    // ordinal is passed 0-based, and the last argument tells an UPDATE from an insert.
    if (extended == SQLITE_CONSTRAINT_NOTNULL && plan_ && plan_->target) {
        const CatalogTable& table = *plan_->target;
        const std::vector<std::string> columns = ConstraintColumns(message);
        const CatalogColumn* column = columns.empty() ? nullptr : table.FindColumn(dialect, columns.front());
        const std::string full = dialect == Dialect::SqlServer
                                     ? session_.Facts().databaseName + "." + table.schema + "." + table.name
                                     : table.schema + "." + table.name;
        throw errors::NullNotAllowed(dialect, full, column ? column->name : columns.front(), table.number,
                                     column ? column->ordinal - 1 : 0, plan_->kind == StatementKind::Update);
    }
    FailInSqlite(code, message);
}

void EmulatorStatement::FailInSqlite(int code, const std::string& message) {
    // Meeting another connection's lock is the server's lock timeout; any other SQLite failure is
    // an emulator error quoting the statement.
    if (MetAnotherConnectionsLock(code)) throw errors::LockTimeout(session_.GetDialect());
    throw Error("The " + session_.Core().Name() + " failed inside SQLite: " + message + " (statement: " + sql_ + ")");
}

void EmulatorStatement::BeginWriting() {
    // Takes the write lock before the first read; a wait for another connection's unit of work
    // goes through the session's lock wait, bounded by lockWaitMilliseconds.
    const int code = RunSql(session_.Db(), "BEGIN IMMEDIATE");
    if (code != SQLITE_OK) FailInSqlite(code, sqlite3_errmsg(session_.Db()));
}

void EmulatorStatement::EndWriting() {
    const int code = RunSql(session_.Db(), "COMMIT");
    if (code == SQLITE_OK) return;
    const std::string message = sqlite3_errmsg(session_.Db());
    // Nothing of a statement that could not be stored stays behind.
    if (!sqlite3_get_autocommit(session_.Db())) RunSql(session_.Db(), "ROLLBACK");
    FailInSqlite(code, message);
}

void EmulatorStatement::ReadRows(SqliteStatement& query) {
    session_.ClearPendingError();
    int code;
    while ((code = query.Step()) == SQLITE_ROW) {
        std::vector<SqlValue> row;
        // Every value is copied out, so later fetches never touch SQLite.
        for (int i = 0; i < query.ColumnCount(); ++i) row.push_back(query.Column(i));
        rows_.push_back(std::move(row));
    }
    if (code != SQLITE_DONE) Fail(code, query);
    query.Reset();
}

bool EmulatorStatement::Fetch() {
    const EmulatorSession::Call call(session_);
    session_.CheckConnected();
    // Reading past the last row frees the connection and clears the current row, so Value throws
    // until another execution.
    if (next_ >= rows_.size()) {
        row_ = nullptr;
        session_.ReleaseResult(this);
        return false;
    }
    row_ = &rows_[next_++];
    return true;
}

void EmulatorStatement::CloseCursor() {
    const EmulatorSession::Call call(session_);
    // Dropping the buffered rows also drops the statement's hold on a busy connection.
    session_.ReleaseResult(this);
    hasResult_ = false;
    rows_.clear();
    next_ = 0;
    row_ = nullptr;
}

// Before the first successful compile the statement reports no columns.
const std::vector<ColumnInfo>& EmulatorStatement::Columns() const { return plan_ ? plan_->columns : NoColumns(); }

const SqlValue& EmulatorStatement::Value(int column) const {
    // Columns are 0-based; a missing row or an out-of-range index throws.
    if (!row_ || column < 0 || static_cast<std::size_t>(column) >= row_->size()) {
        throw Error("The " + session_.Core().Name() + " has no value " + std::to_string(column) +
                    " in the current row.");
    }
    return (*row_)[static_cast<std::size_t>(column)];
}

bool EmulatorStatement::IsNull(int column) { return Value(column).IsNull(); }

std::string EmulatorStatement::Text(int column) {
    return ResultText(Value(column), plan_->columnTypes.at(static_cast<std::size_t>(column)));
}

// Blobs already come back from ResultText as raw bytes, so Bytes shares Text's path.
std::string EmulatorStatement::Bytes(int column) { return Text(column); }

SqlDateTime EmulatorStatement::DateTime(int column) {
    const SqlValue& value = Value(column);
    const std::optional<SqlType>& type = plan_->columnTypes.at(static_cast<std::size_t>(column));
    SqlDateTime result;
    if (value.IsNull()) return result;
    // NULL gives a default SqlDateTime. A non-text value, or text that does not parse as the
    // column's kind, throws with the column numbered from 1.
    if (value.type != SqlValue::Type::Text ||
        ParseTemporal(session_.GetDialect(), value.text, KindOf(type), result) != TemporalParse::Ok) {
        throw Error("Column " + std::to_string(column + 1) + " holds no date or time: \"" + value.AsText() + "\".");
    }
    // Time columns zero their date fields, as ODBC's time struct carries none.
    if (KindOf(type) == TemporalKind::Time) result.year = result.month = result.day = 0;  // as ODBC's time struct
    return result;
}

}  // namespace tabvane::test::emu
