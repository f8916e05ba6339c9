#pragma once

#include "support/TempFolder.h"
#include "support/emulator/Catalog.h"
#include "support/emulator/Coercion.h"
#include "support/emulator/EmulatorOptions.h"
#include "support/emulator/Fault.h"
#include "support/emulator/LogEntry.h"
#include "support/emulator/ServerError.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace tabvane::test::emu {

// The state of one emulated server, shared by its provider, its sessions
// and the test's emulator object: the folder of its database files, the
// schemas, the ids of types and columns that compiled statements refer
// to, identity counters, the log and the faults. Sessions keep it alive.
//
// Schemas are SQLite database files in a fixed number of slots, made up
// front, so that every session attaches all of them when it opens and a
// schema made inside a transaction needs no ATTACH.
//
// Connections may be used from several threads at once (items that run at
// once): every call of the product into a session or statement holds the
// core's call lock (Call), as a server runs one request at a time. A write
// that meets another connection's open write transaction on the same
// schema file waits for it outside the lock (WaitOutsideCall) and outside
// SQLite (LockWait), as a server's lock wait does: both servers wait for a
// lock without limit by default (SQL Server's LOCK_TIMEOUT -1, "SET LOCK_TIMEOUT",
// https://learn.microsoft.com/sql/t-sql/statements/set-lock-timeout-transact-sql;
// DB2's locktimeout -1, "Lock waits and timeouts",
// https://ibm.com/support/knowledgecenter/SSEPGG_10.5.0/com.ibm.db2.luw.admin.perf.doc/doc/c0021311.html).
// The emulator is coarser: a unit of work locks its schema files when it
// begins, not the rows it writes, so units of work of one schema never
// overlap; and it gives up after about ten seconds (an error, where a
// server would wait on), so that a test that deadlocks fails instead of
// hanging.
class EmulatorCore {
public:
    static constexpr int kSchemaSlots = 10;

    // Holds the call lock for the calling thread while it lives; calls made
    // inside a call of the same core on the same thread go through.
    class Call {
    public:
        explicit Call(EmulatorCore& core);
        ~Call();
        Call(const Call&) = delete;
        Call& operator=(const Call&) = delete;

    private:
        EmulatorCore& core_;
        const EmulatorCore* outer_;  // the core whose call this one is inside
        bool outermost_;
    };
    // Lets other threads' calls run for a moment, when this thread holds the
    // call lock (a wait for a lock of SQLite or at a test's gate). Never from
    // inside a call into SQLite, which holds its connection's mutex there
    // (see LockWait).
    void WaitOutsideCall(const std::function<void()>& wait);

    EmulatorCore(Dialect dialect, EmulatorOptions options);

    Dialect GetDialect() const { return dialect_; }
    const EmulatorOptions& Options() const { return options_; }
    std::string Name() const { return EmulatorNameOf(dialect_); }

    // Every slot: its SQLite alias ("s1".."s10") and file.
    std::vector<std::pair<std::string, std::string>> Slots() const;
    // The schemas that hold tables, in creation order.
    const std::vector<CatalogSchema>& Schemas() const { return schemas_; }
    // Gives a schema the next free slot; its alias. Error when all are taken.
    std::string CreateSchema(const std::string& name);

    // Changes with every change of the catalog anyone may see.
    std::uint64_t Generation() const { return generation_; }
    void BumpGeneration() { ++generation_; }

    int RegisterTarget(const AssignTarget& target);
    const AssignTarget& Target(int id) const { return targets_.at(static_cast<std::size_t>(id)); }
    int RegisterType(const SqlType& type);
    const SqlType& Type(int id) const { return types_.at(static_cast<std::size_t>(id)); }
    int NextObjectNumber() { return ++objectNumber_; }

    // Identity values are not transactional, on either server: a value
    // handed out stays used.
    void StartIdentity(const std::string& key, std::int64_t start, std::int64_t increment);
    void RestartIdentity(const std::string& key);
    void DropIdentity(const std::string& key);
    std::int64_t NextIdentity(const std::string& key);
    // Moves a counter past a value given explicitly (fixtures only).
    void PassIdentity(const std::string& key, std::int64_t value);

    int NextSessionId() { return ++sessionId_; }
    // Appends an entry; its index for later notes.
    std::size_t AddLog(LogEntry entry);
    void NoteError(std::size_t index, const std::string& error);
    void NoteKind(std::size_t index, StatementKind kind);
    const std::vector<LogEntry>& Log() const { return log_; }
    void ClearLog() { log_.clear(); }

    void AddFault(Fault fault) { faults_.push_back({std::move(fault), 0}); }
    void ClearFaults();
    // The error of the first fault that strikes this statement; none when none does.
    std::optional<Fault> Strike(StatementKind kind, const std::string& text);
    void FailConnections(std::string message) { connectFailure_ = std::move(message); }
    const std::optional<std::string>& ConnectFailure() const { return connectFailure_; }
    // The server ended every open session: their later calls fail.
    void DropConnections() { connectionsDropped_ = true; }
    bool ConnectionsDropped() const { return connectionsDropped_; }

private:
    struct Identity {
        std::int64_t start = 1;
        std::int64_t increment = 1;
        std::int64_t next = 1;
    };
    struct ArmedFault {
        Fault fault;
        int seen;
    };

    std::mutex calls_;
    Dialect dialect_;
    EmulatorOptions options_;
    TempFolder folder_;
    std::vector<CatalogSchema> schemas_;
    std::uint64_t generation_ = 1;
    std::vector<AssignTarget> targets_;
    std::map<std::string, int> targetIds_;
    std::vector<SqlType> types_;
    std::map<std::string, int> typeIds_;
    int objectNumber_ = 0;
    std::map<std::string, Identity> identities_;
    int sessionId_ = 0;
    std::vector<LogEntry> log_;
    std::vector<ArmedFault> faults_;
    std::optional<std::string> connectFailure_;
    std::atomic<bool> connectionsDropped_ = false;  // set by the test's thread, read by the program's
};

}  // namespace tabvane::test::emu
