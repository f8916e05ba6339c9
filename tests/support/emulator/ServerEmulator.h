#pragma once

#include "access/Backend.h"
#include "support/emulator/Dialect.h"
#include "support/emulator/EmulatorOptions.h"
#include "support/emulator/Fault.h"
#include "support/emulator/Fixture.h"
#include "support/emulator/LogEntry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tabvane {
class Connection;
}

namespace tabvane::test {

namespace emu {
class EmulatorCore;
class EmulatorSession;
}  // namespace emu

// An emulated database server for end-to-end tests: SQLite behind the
// access layer's provider seam, speaking the statements the product sends
// to SQL Server or DB2 (see tests/support/README.md). A test creates one
// per server, registers it (its provider then answers connections under
// "SQL Server" or "DB2", replacing the ODBC provider), fills it from a
// Fixture, lets the product run, and inspects tables and the log.
//
//   SqlServerEmulator source;
//   Db2Emulator target;
//   source.Register();
//   target.Register();
//   source.Load(fixture);
//   ... product code on Connection objects configured by Configure() ...
//   EXPECT_EQ(target.RowCount("DB2INST1", "ORDERS"), 3);
//   EXPECT_THAT(target.LogLines(), Contains("commit"));
//
// The emulator's own statements (Load, Execute, Query, Rows) are neither
// logged nor struck by faults. Connections opened through the provider
// keep the server's state alive after the object goes; new connections
// then fail with a clear message.
class ServerEmulator {
public:
    ServerEmulator(emu::Dialect dialect, EmulatorOptions options);
    virtual ~ServerEmulator();
    ServerEmulator(const ServerEmulator&) = delete;
    ServerEmulator& operator=(const ServerEmulator&) = delete;

    // Puts this emulator's provider in place of any provider of its name.
    void Register();
    std::string ProviderName() const;
    const EmulatorOptions& Options() const;
    // Gives a connection this server's provider name, database, user and
    // password (server "localhost").
    void Configure(Connection& connection) const;

    // ---- filling ----
    void Load(const Fixture& fixture);
    void CreateSchema(const std::string& name);
    // Runs one statement in the server's dialect; identity values may be given.
    void Execute(const std::string& sql, const std::vector<ParamValue>& params = {});

    // ---- inspecting ----
    // The rows of a query in the server's dialect, values as the driver's
    // text (NULL as none).
    MetadataTable Query(const std::string& sql, const std::vector<ParamValue>& params = {});
    // Every row of a table, in the order rows were stored.
    MetadataTable Rows(const std::string& schema, const std::string& table);
    std::int64_t RowCount(const std::string& schema, const std::string& table);
    const std::vector<LogEntry>& Log() const;
    // LogEntry::Line of every entry.
    std::vector<std::string> LogLines() const;
    // The text of every statement executed, in order.
    std::vector<std::string> Statements() const;
    void ClearLog();

    // ---- faults ----
    void InjectFault(Fault fault);
    // Every count statement fails (the layer's and the readers' own).
    void FailCountStatements();
    // Connecting fails, with this message or the server's "connection refused".
    void FailConnect(const std::string& message = {});
    // The n-th row write (insert, update, MERGE, upsert) from now on fails
    // with the server's duplicate-key error.
    void DuplicateKeyAtWrite(int n);
    // The n-th row write from now on is chosen as a deadlock victim: 40001,
    // and the whole unit of work is rolled back.
    void LoseTransactionAtWrite(int n);
    // The n-th row write breaks the connection: its unit of work is rolled
    // back and every later call on that connection fails.
    void LoseConnectionAtWrite(int n);
    // The n-th commit from now on fails, and the server rolls its unit of
    // work back: with the server's "transaction log full" error (Fail), as
    // a deadlock victim (LostTransaction) or with the session ended
    // (LostConnection).
    void FailCommit(int n, Fault::Effect effect = Fault::Effect::Fail);
    // The n-th row write from now on waits at the gate (on the writing
    // thread) until the test releases it, then runs normally.
    std::shared_ptr<WriteGate> PauseAtWrite(int n);
    // The server ends every session now (a restart, a killed backend): each
    // later call of a connection fails as a broken connection.
    void DropConnections();
    // Every query on catalog views and every metadata read fails.
    void FailCatalogQueries();
    void ClearFaults();

private:
    emu::EmulatorSession& Admin();
    void AddRowWriteFault(Fault::Effect effect, int n);
    // Runs one admin statement and returns its rows.
    MetadataTable RunAdmin(const std::string& sql, const std::vector<ParamValue>& params);
    std::string Quote(const std::string& name) const;

    std::shared_ptr<emu::EmulatorCore> core_;
    std::shared_ptr<Provider> provider_;
    std::unique_ptr<emu::EmulatorSession> admin_;
};

// SQL Server: database "SourceDb", version 15 (2019) banner, schema dbo.
class SqlServerEmulator : public ServerEmulator {
public:
    static EmulatorOptions DefaultOptions();
    explicit SqlServerEmulator(EmulatorOptions options = DefaultOptions())
        : ServerEmulator(emu::Dialect::SqlServer, std::move(options)) {}
};

// DB2: database "TARGETDB", version 11.1, CURRENT SCHEMA DB2INST1 for a
// connection without a user name (else the user name upper-cased).
class Db2Emulator : public ServerEmulator {
public:
    static EmulatorOptions DefaultOptions();
    explicit Db2Emulator(EmulatorOptions options = DefaultOptions())
        : ServerEmulator(emu::Dialect::Db2, std::move(options)) {}
};

}  // namespace tabvane::test
