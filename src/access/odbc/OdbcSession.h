#pragma once

#include "access/Backend.h"
#include "access/odbc/OdbcHandle.h"
#include "access/odbc/OdbcStatement.h"

#include <memory>
#include <string>

namespace tabvane {

// One open ODBC connection (see Session for the contract). Connecting sets
// the login timeout of the settings (15 seconds when it is not positive,
// never unlimited), never prompts (SQL_DRIVER_NOPROMPT), and leaves
// autocommit on; BeginTransaction turns it off until Commit or Rollback.
// Every statement gets the settings' statement timeout, when there is one
// (SQL_ATTR_QUERY_TIMEOUT).
// Errors carry the driver's diagnostics, never the connection string or
// the password.
class OdbcSession : public Session {
public:
    // connectionString is the filled template (it holds the password).
    OdbcSession(const std::string& connectionString, const ConnectionSettings& settings);
    ~OdbcSession() override;

    // "select @@version" on SQL Server; the DBMS name and version from the
    // driver (SQLGetInfo) on DB2 and others.
    std::string ServerVersion() override;
    std::unique_ptr<Statement> NewStatement() override;
    void BeginTransaction() override;
    void Commit() override;
    void Rollback() override;
    // In each server's words: "SAVEPOINT name ON ROLLBACK RETAIN CURSORS"
    // on DB2, "SAVE TRANSACTION name" on SQL Server, "SAVEPOINT name"
    // elsewhere (and the matching rollback).
    void SetSavepoint(const std::string& name) override;
    void RollbackToSavepoint(const std::string& name) override;
    // The driver reports one active statement at a time
    // (SQL_MAX_CONCURRENT_ACTIVITIES of 1): SQL Server without MARS.
    bool OneResultAtATime() const override { return oneResultAtATime_; }
    // psqlODBC sends an array in round trips of BatchSize sets (100 unless
    // the connection string says otherwise) and undoes a failed array of up
    // to that size whole; of a larger one it may keep the first round trip.
    std::size_t ArrayRowsUndoneWhole() const override { return arrayRowsUndoneWhole_; }
    // See OdbcCatalog.
    MetadataTable ReadMetadata(const std::string& kind, const OptionMap& filters) override;

    const OdbcConnectionTraits& Traits() const { return *traits_; }
    // SQLGetInfo of a text item.
    std::string InfoText(SQLUSMALLINT item) const;

private:
    std::unique_ptr<OdbcStatement> NewOdbcStatement();
    void SetAutocommit(bool on);
    void EndTransaction(SQLSMALLINT completion, const char* action);
    void Run(const std::string& sql);

    OdbcHandle environment_;
    OdbcHandle connection_;
    std::shared_ptr<OdbcConnectionTraits> traits_;
    bool inTransaction_ = false;
    bool oneResultAtATime_ = false;
    std::size_t arrayRowsUndoneWhole_ = 0;
};

}  // namespace tabvane
