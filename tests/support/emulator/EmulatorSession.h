#pragma once

#include "access/Backend.h"
#include "support/emulator/Compiler.h"
#include "support/emulator/ConnectionCaller.h"
#include "support/emulator/EmulatorCore.h"
#include "support/emulator/Sqlite.h"
#include "support/emulator/SqliteFunctions.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace tabvane::test::emu {

// One connection to an emulated server: an SQLite connection with every
// schema file attached and the emulators' functions registered. Runs the
// statements of its EmulatorStatement objects and the transactions.
//
// Transactions: autocommit outside BeginTransaction ... Commit/Rollback,
// as the ODBC drivers do. A failing statement inside a transaction loses
// only itself (DB2 semantics, SQLite's statement journal); errors that
// roll the whole unit of work back (deadlock, lock timeout) leave the
// session in its explicit transaction, with a new unit of work begun.
//
// The admin session is the emulator object's own: its statements are not
// logged, faults do not strike it, and it may give identity values.
class EmulatorSession : public Session, public CompilerServices, public FunctionHost {
public:
    // What every call of the product on the connection or its statements
    // holds while it runs: the connection for its thread, then the core's
    // call lock.
    class Call {
    public:
        explicit Call(EmulatorSession& session);

    private:
        ConnectionCaller::Call caller_;
        EmulatorCore::Call core_;
    };

    EmulatorSession(std::shared_ptr<EmulatorCore> core, const ConnectionSettings& settings, bool admin);
    ~EmulatorSession() override;

    std::string ServerVersion() override;
    std::unique_ptr<tabvane::Statement> NewStatement() override;
    void BeginTransaction() override;
    void Commit() override;
    void Rollback() override;
    // SQLite's own savepoints, inside an explicit transaction only.
    void SetSavepoint(const std::string& name) override;
    void RollbackToSavepoint(const std::string& name) override;
    MetadataTable ReadMetadata(const std::string& kind, const OptionMap& filters) override;
    // SQL Server without MARS_Connection=yes (CheckNotBusy).
    bool OneResultAtATime() const override;

    // CompilerServices
    int RegisterTarget(const AssignTarget& target) override { return core_->RegisterTarget(target); }
    int RegisterType(const SqlType& type) override { return core_->RegisterType(type); }
    int NextObjectNumber() override { return core_->NextObjectNumber(); }
    std::string CreateSchema(const std::string& name) override { return core_->CreateSchema(name); }
    void StartIdentity(const std::string& key, std::int64_t start, std::int64_t increment) override {
        core_->StartIdentity(key, start, increment);
    }
    void RestartIdentity(const std::string& key) override { core_->RestartIdentity(key); }
    void DropIdentity(const std::string& key) override { core_->DropIdentity(key); }
    bool IdentityValuesAllowed() const override { return admin_; }

    // FunctionHost
    EmulatorCore& Core() override { return *core_; }
    void SetPendingError(const EmulatedServerError& error) override { pending_ = error; }

    int Id() const { return id_; }

    // For statements.
    sqlite3* Db() const { return db_.Handle(); }
    Dialect GetDialect() const { return core_->GetDialect(); }
    const Catalog& CurrentCatalog();
    const ServerFacts& Facts() const { return facts_; }
    // Logs a statement about to run; none for the admin session.
    // arraySet: the set of a parameter array (1, 2, ...), 0 for a plain execution.
    std::optional<std::size_t> LogStatement(const std::string& sql, std::span<const ParamValue> params,
                                            int arraySet = 0);
    void NoteKind(const std::optional<std::size_t>& entry, StatementKind kind);
    void NoteError(const std::optional<std::size_t>& entry, const std::string& error);
    // The fault that strikes a statement of this kind; none for the admin session.
    std::optional<Fault> Strike(StatementKind kind, const std::string& sql);
    std::optional<EmulatedServerError> TakePendingError();
    void ClearPendingError() { pending_.reset(); }
    // The server rolled the unit of work back: so does SQLite; an explicit
    // transaction goes on with a new unit of work.
    void LoseTransaction();
    // The connection broke: the unit of work is rolled back and every later
    // call fails (CheckConnected).
    void LoseConnection();
    void CheckConnected() const;
    // SQL Server without multiple active result sets (the default; the
    // connection asks for them with MARS_Connection=yes) takes no statement,
    // catalog read included, while another statement's result set has not
    // been read to its end or closed. A statement holds the connection from
    // an execution that returns rows until its cursor closes or its last
    // fetch finds no row.
    void CheckNotBusy(const void* statement) const;
    void HoldResult(const void* statement);
    void ReleaseResult(const void* statement);
    // Fills the temporary tables of catalog views from the current catalog.
    void FillSystemViews(const std::vector<const SystemView*>& views);

private:
    void LogEvent(LogEntry::Kind kind, const std::string& text = {});

    std::shared_ptr<EmulatorCore> core_;
    bool admin_;
    int id_;
    ConnectionCaller caller_;
    SqliteDb db_;
    ServerFacts facts_;
    bool inTransaction_ = false;
    bool connected_ = true;
    std::unique_ptr<Catalog> catalog_;
    std::uint64_t catalogGeneration_ = 0;
    std::map<std::string, std::uint64_t> filledViews_;
    std::optional<EmulatedServerError> pending_;
    bool multipleActiveResultSets_ = false;
    const void* resultHolder_ = nullptr;  // the statement whose result set is pending
};

}  // namespace tabvane::test::emu

namespace tabvane::test::emu {

// The error a fault raises; `target` is the table the statement writes
// (for a duplicate key), if any.
EmulatedServerError FaultError(Dialect dialect, const Fault& fault, const std::optional<CatalogTable>& target);

}  // namespace tabvane::test::emu
