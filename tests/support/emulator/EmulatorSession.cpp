#include "support/emulator/EmulatorSession.h"

#include "platform/Text.h"
#include "support/emulator/CatalogMetadata.h"
#include "support/emulator/EmulatorStatement.h"

#include <chrono>
#include <thread>

namespace tabvane::test::emu {
namespace {

// Another connection's open write transaction on a schema file: the call
// waits for its end outside the call lock, as a server's lock wait does,
// a millisecond a try, for as long as the options allow.
LockWait WaitOutsideCallFor(EmulatorCore& core) {
    return [&core](int tries) {
        if (tries >= core.Options().lockWaitMilliseconds) return false;
        core.WaitOutsideCall([] { std::this_thread::sleep_for(std::chrono::milliseconds(1)); });
        return true;
    };
}

ServerFacts FactsOf(const EmulatorCore& core, const ConnectionSettings& settings) {
    const EmulatorOptions& options = core.Options();
    ServerFacts facts;
    facts.databaseName = options.databaseName.empty() ? settings.database : options.databaseName;
    facts.userName = settings.userName.empty() ? options.userName : settings.userName;
    facts.versionNumber = options.versionNumber;
    facts.databases = options.databases;
    if (core.GetDialect() == Dialect::SqlServer) {
        facts.currentSchema = "dbo";  // the default schema of the logins the product uses
    } else {
        facts.currentSchema = settings.userName.empty() ? options.defaultSchema : UpperCase(settings.userName);
    }
    return facts;
}

}  // namespace

EmulatedServerError FaultError(Dialect dialect, const Fault& fault, const std::optional<CatalogTable>& target) {
    switch (fault.effect) {
        case Fault::Effect::LostTransaction: return errors::LostTransaction(dialect);
        case Fault::Effect::LostConnection: return errors::ConnectionLost(dialect);
        case Fault::Effect::DuplicateKey: {
            if (target) {
                for (std::size_t i = 0; i < target->indexes.size(); ++i) {
                    const CatalogIndex& index = target->indexes[i];
                    if (!index.unique) continue;
                    return errors::DuplicateKey(dialect, target->schema + "." + target->name, index.name,
                                                static_cast<int>(i) + 1, index.primary);
                }
            }
            return errors::DuplicateKey(dialect, target ? target->schema + "." + target->name : "?", "?", 1, true);
        }
        case Fault::Effect::Fail:
        case Fault::Effect::Pause: break;
    }
    return EmulatedServerError(dialect, fault.sqlState, fault.nativeCode, fault.message);
}

EmulatorSession::Call::Call(EmulatorSession& session) : caller_(session.caller_), core_(*session.core_) {}

EmulatorSession::EmulatorSession(std::shared_ptr<EmulatorCore> core, const ConnectionSettings& settings, bool admin)
    : core_(std::move(core)),
      admin_(admin),
      id_(admin ? 0 : core_->NextSessionId()),
      caller_(admin ? "The " + core_->Name() + "'s own connection"
                    : "Connection " + std::to_string(id_) + " of the " + core_->Name()),
      db_(":memory:", WaitOutsideCallFor(*core_)),
      facts_(FactsOf(*core_, settings)) {
    const auto mars = settings.options.find("MARS_Connection");
    multipleActiveResultSets_ = mars != settings.options.end() && SameText(mars->second, "yes");
    RegisterFunctions(db_.Handle(), *this);
    // Plain nested loops in FROM order: rows of joins come out in the order
    // tables hold them (SQLite's automatic indexes would sort them).
    db_.Exec("PRAGMA automatic_index = OFF");
    // Defaults and views in the schema files call the emulators' functions.
    db_.Exec("PRAGMA trusted_schema = ON");
    // SQLite's LIKE ignores ASCII letter case, as SQL Server's collation
    // does; DB2 compares exactly.
    if (GetDialect() == Dialect::Db2) db_.Exec("PRAGMA case_sensitive_like = ON");
    for (const auto& [alias, path] : core_->Slots()) {
        db_.Exec("ATTACH DATABASE " + QuoteLiteral(SqlValue::Text(path)) + " AS " + QuoteIdentifier(alias));
        db_.Exec("PRAGMA " + QuoteIdentifier(alias) + ".synchronous = OFF");
    }
}

EmulatorSession::~EmulatorSession() {
    const EmulatorCore::Call call(*core_);

    // Closing the connection rolls an open transaction back, as the servers do.
    if (!admin_) LogEvent(LogEntry::Kind::Disconnect);
    if (inTransaction_) core_->BumpGeneration();
}

void EmulatorSession::LogEvent(LogEntry::Kind kind, const std::string& text) {
    if (admin_) return;
    LogEntry entry;
    entry.kind = kind;
    entry.session = id_;
    entry.text = text;
    core_->AddLog(std::move(entry));
}

std::string EmulatorSession::ServerVersion() {
    const Call call(*this);
    return core_->Options().serverVersion;
}

std::unique_ptr<tabvane::Statement> EmulatorSession::NewStatement() {
    return std::make_unique<EmulatorStatement>(*this);
}

void EmulatorSession::BeginTransaction() {
    const Call call(*this);

    LogEvent(LogEntry::Kind::Begin);
    CheckConnected();
    if (inTransaction_) return;
    // The write lock is taken at the start: a unit of work of another
    // connection waits for it (a deferred one could meet a commit of the
    // other between its reads and its first write, which SQLite refuses).
    // A wait for it that lasts too long is the server's lock timeout.
    const int code = RunSql(db_.Handle(), "BEGIN IMMEDIATE");
    if (MetAnotherConnectionsLock(code)) throw errors::LockTimeout(GetDialect());
    if (code != SQLITE_OK) throw Error("SQLite: " + std::string(sqlite3_errmsg(db_.Handle())) + " in: BEGIN IMMEDIATE");
    inTransaction_ = true;
}

void EmulatorSession::Commit() {
    const Call call(*this);

    LogEvent(LogEntry::Kind::Commit);
    CheckConnected();
    if (const auto fault = Strike(StatementKind::Commit, "commit"); fault && fault->effect != Fault::Effect::Pause) {
        // The server ends the unit of work without storing it.
        if (fault->effect == Fault::Effect::LostConnection) {
            LoseConnection();
        } else {
            LogEvent(LogEntry::Kind::Rollback, "failed commit");
            if (!sqlite3_get_autocommit(db_.Handle())) db_.Exec("ROLLBACK");
            inTransaction_ = false;
            core_->BumpGeneration();
        }
        throw FaultError(GetDialect(), *fault, std::nullopt);
    }
    if (inTransaction_ && !sqlite3_get_autocommit(db_.Handle())) db_.Exec("COMMIT");
    inTransaction_ = false;
    core_->BumpGeneration();
}

void EmulatorSession::Rollback() {
    const Call call(*this);

    LogEvent(LogEntry::Kind::Rollback);
    CheckConnected();
    if (inTransaction_ && !sqlite3_get_autocommit(db_.Handle())) db_.Exec("ROLLBACK");
    inTransaction_ = false;
    core_->BumpGeneration();
}

void EmulatorSession::SetSavepoint(const std::string& name) {
    const Call call(*this);

    LogEvent(LogEntry::Kind::Savepoint, name);
    CheckConnected();
    if (!inTransaction_) throw Error("The " + core_->Name() + " sets savepoints inside a transaction only.");
    db_.Exec("SAVEPOINT " + QuoteIdentifier(name));
}

void EmulatorSession::RollbackToSavepoint(const std::string& name) {
    const Call call(*this);

    LogEvent(LogEntry::Kind::RollbackToSavepoint, name);
    CheckConnected();
    if (!inTransaction_) throw Error("The " + core_->Name() + " rolls back to savepoints inside a transaction only.");
    db_.Exec("ROLLBACK TO " + QuoteIdentifier(name));
    core_->BumpGeneration();
}

void EmulatorSession::LoseTransaction() {
    LogEvent(LogEntry::Kind::Rollback, "lost transaction");
    if (!sqlite3_get_autocommit(db_.Handle())) db_.Exec("ROLLBACK");
    if (inTransaction_) db_.Exec("BEGIN");
    core_->BumpGeneration();
}

void EmulatorSession::LoseConnection() {
    LogEvent(LogEntry::Kind::Rollback, "lost connection");
    if (!sqlite3_get_autocommit(db_.Handle())) db_.Exec("ROLLBACK");
    inTransaction_ = false;
    connected_ = false;
    core_->BumpGeneration();
}

void EmulatorSession::CheckConnected() const {
    if (!connected_) throw errors::ConnectionClosed(GetDialect());
    if (!admin_ && core_->ConnectionsDropped()) throw errors::ConnectionLost(GetDialect());
}

// "Using SQL Server Default Result Sets"
// (https://learn.microsoft.com/en-us/previous-versions/sql/sql-server-2005/ms131655(v=sql.90)):
// with a default result set (forward-only, read-only, one row per fetch
// when the statement is executed; the access layer sets its row array only
// after execution) "the server does not accept commands ... on that
// connection until all the rows in the result set have been processed",
// unless multiple active result sets (MARS) are on. The driver answers
// HY000 "Connection is busy with results for another command".
bool EmulatorSession::OneResultAtATime() const {
    return GetDialect() == Dialect::SqlServer && !multipleActiveResultSets_;
}

void EmulatorSession::CheckNotBusy(const void* statement) const {
    if (admin_ || !OneResultAtATime()) return;
    if (resultHolder_ && resultHolder_ != statement) throw errors::ConnectionBusy();
}

void EmulatorSession::HoldResult(const void* statement) { resultHolder_ = statement; }

void EmulatorSession::ReleaseResult(const void* statement) {
    if (resultHolder_ == statement) resultHolder_ = nullptr;
}

const Catalog& EmulatorSession::CurrentCatalog() {
    if (!catalog_ || catalogGeneration_ != core_->Generation()) {
        catalog_ = std::make_unique<Catalog>(LoadCatalog(db_.Handle(), GetDialect(), core_->Schemas()));
        catalogGeneration_ = core_->Generation();
    }
    return *catalog_;
}

MetadataTable EmulatorSession::ReadMetadata(const std::string& kind, const OptionMap& filters) {
    const Call call(*this);

    std::optional<std::size_t> entry;
    if (!admin_) {
        LogEntry log;
        log.kind = LogEntry::Kind::Metadata;
        log.session = id_;
        log.statement = StatementKind::Metadata;
        log.text = kind;
        for (const auto& [name, value] : filters) log.values.push_back(name + "=" + value);
        entry = core_->AddLog(std::move(log));
    }
    try {
        CheckConnected();
        CheckNotBusy(nullptr);
        if (const auto fault = Strike(StatementKind::Metadata, kind))
            throw FaultError(GetDialect(), *fault, std::nullopt);
        return ReadCatalogMetadata(CurrentCatalog(), facts_, kind, filters);
    } catch (const std::exception& error) {
        NoteError(entry, error.what());
        throw;
    }
}

std::optional<std::size_t> EmulatorSession::LogStatement(const std::string& sql, std::span<const ParamValue> params,
                                                         int arraySet) {
    if (admin_) return std::nullopt;
    LogEntry entry;
    entry.kind = LogEntry::Kind::Execute;
    entry.session = id_;
    entry.text = sql;
    entry.arraySet = arraySet;
    for (const ParamValue& param : params) entry.values.push_back(param.Describe());
    return core_->AddLog(std::move(entry));
}

void EmulatorSession::NoteKind(const std::optional<std::size_t>& entry, StatementKind kind) {
    if (entry) core_->NoteKind(*entry, kind);
}

void EmulatorSession::NoteError(const std::optional<std::size_t>& entry, const std::string& error) {
    if (entry) core_->NoteError(*entry, error);
}

std::optional<Fault> EmulatorSession::Strike(StatementKind kind, const std::string& sql) {
    if (admin_) return std::nullopt;
    return core_->Strike(kind, sql);
}

std::optional<EmulatedServerError> EmulatorSession::TakePendingError() {
    std::optional<EmulatedServerError> error = std::move(pending_);
    pending_.reset();
    return error;
}

void EmulatorSession::FillSystemViews(const std::vector<const SystemView*>& views) {
    for (const SystemView* view : views) {
        if (filledViews_[view->key] == core_->Generation()) continue;
        const Catalog& catalog = CurrentCatalog();
        std::string columns;
        std::string marks;
        for (const SystemViewColumn& column : view->columns) {
            const SqlType type = ResolveType(GetDialect(), column.type, TypeUse::Column);
            columns += (columns.empty() ? "" : ", ") + QuoteIdentifier(column.name);
            if (type.IsString())
                columns += GetDialect() == Dialect::SqlServer ? " COLLATE TV_MSSQL" : " COLLATE TV_DB2";
            marks += marks.empty() ? "?" : ", ?";
        }
        const std::string table = "temp." + QuoteIdentifier(view->key);
        db_.Exec("CREATE TEMP TABLE IF NOT EXISTS " + QuoteIdentifier(view->key) + " (" + columns + ")");
        db_.Exec("DELETE FROM " + table);
        SqliteStatement insert(db_.Handle(), "INSERT INTO " + table + " VALUES (" + marks + ")");
        for (const auto& row : view->rows(catalog, facts_)) {
            for (std::size_t i = 0; i < row.size(); ++i) insert.Bind(static_cast<int>(i) + 1, row[i]);
            insert.Run();
            insert.Reset();
        }
        filledViews_[view->key] = core_->Generation();
    }
}

}  // namespace tabvane::test::emu
