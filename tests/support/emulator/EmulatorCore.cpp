/*
 * Implements the state of one emulated server behind a single call lock. Call uses a thread_local
 * pointer to tell an outermost call from a nested one of the same core. WaitOutsideCall drops the
 * lock for the length of a wait and takes it back. The constructor prepares every slot file up
 * front. Targets and types are deduplicated by a string key, and each id is an index into its
 * vector. Identity counters, the statement log and armed faults are plain members, so they rely on
 * the caller holding the call lock.
 */
#include "support/emulator/EmulatorCore.h"

#include "platform/Text.h"
#include "support/emulator/Sqlite.h"

namespace tabvane::test::emu {

namespace {

// The core whose call lock this thread holds; none when it holds none.
thread_local const EmulatorCore* coreInCall = nullptr;

}  // namespace

// outer_ keeps whichever core this thread was already in, so the destructor can restore it;
// outermost_ is false only for a nested Call of this same core.
EmulatorCore::Call::Call(EmulatorCore& core) : core_(core), outer_(coreInCall), outermost_(coreInCall != &core) {
    if (!outermost_) return;
    core_.calls_.lock();
    coreInCall = &core_;
}

EmulatorCore::Call::~Call() {
    if (!outermost_) return;
    // Restores the outer core before unlocking, so the thread-local marker never names a lock this
    // thread has released.
    coreInCall = outer_;
    core_.calls_.unlock();
}

void EmulatorCore::WaitOutsideCall(const std::function<void()>& wait) {
    // This thread holds no call lock of this core, so there is nothing to release and the wait
    // just runs.
    if (coreInCall != this) {
        wait();
        return;
    }
    // Clears the marker while the lock is released, so that a Call made on this thread inside wait
    // locks again instead of passing as nested.
    coreInCall = nullptr;
    calls_.unlock();
    wait();
    // Taking the lock back may block until another thread's call ends.
    calls_.lock();
    coreInCall = this;
}

namespace {

// A key for everything that decides how a type converts values.
std::string TypeKey(const SqlType& type) {
    // Dialect, written type text and family together; two types equal in all three share one id.
    return std::to_string(static_cast<int>(type.dialect)) + "|" + type.Text() + "|" +
           std::to_string(static_cast<int>(type.family));
}

}  // namespace

EmulatorCore::EmulatorCore(Dialect dialect, EmulatorOptions options) : dialect_(dialect), options_(std::move(options)) {
    for (const auto& [alias, path] : Slots()) {
        // Test databases need no durability: nothing waits for the disk.
        SqliteDb db(path);
        // Each slot file gets WAL and no syncing; the side tables are created in one transaction.
        db.Exec("PRAGMA synchronous = OFF; PRAGMA journal_mode = WAL");
        db.Exec("BEGIN; " + SideTablesSql("main") + " COMMIT");
    }
}

std::vector<std::pair<std::string, std::string>> EmulatorCore::Slots() const {
    std::vector<std::pair<std::string, std::string>> slots;
    for (int i = 1; i <= kSchemaSlots; ++i) {
        const std::string alias = "s" + std::to_string(i);
        slots.emplace_back(alias, folder_.File(alias + ".db"));
    }
    return slots;
}

std::string EmulatorCore::CreateSchema(const std::string& name) {
    for (const CatalogSchema& schema : schemas_) {
        // A schema already present, under the dialect's name comparison, keeps its alias, with no
        // new slot and no generation bump.
        if (SameName(dialect_, schema.name, name)) return schema.alias;
    }
    if (schemas_.size() >= static_cast<std::size_t>(kSchemaSlots)) {
        throw Error("The " + Name() + " holds at most " + std::to_string(kSchemaSlots) + " schemas with tables; \"" +
                    name + "\" is one too many.");
    }
    // Aliases follow creation order and match Slots' names: the first schema gets "s1".
    const std::string alias = "s" + std::to_string(schemas_.size() + 1);
    schemas_.push_back({name, alias});
    BumpGeneration();
    return alias;
}

int EmulatorCore::RegisterTarget(const AssignTarget& target) {
    // The key covers every field, including the flags, so one column used for insert and for
    // update gets two ids.
    const std::string key = TypeKey(target.type) + "|" + target.fullTable + "|" + target.column + "|" +
                            std::to_string(target.tableNumber) + "|" + std::to_string(target.columnNumber) + "|" +
                            (target.notNull ? "1" : "0") + (target.update ? "1" : "0");
    const auto found = targetIds_.find(key);
    if (found != targetIds_.end()) return found->second;
    targets_.push_back(target);
    // The id is the index into targets_ that Target(id) reads back.
    const int id = static_cast<int>(targets_.size()) - 1;
    targetIds_[key] = id;
    return id;
}

int EmulatorCore::RegisterType(const SqlType& type) {
    const std::string key = TypeKey(type);
    const auto found = typeIds_.find(key);
    if (found != typeIds_.end()) return found->second;
    types_.push_back(type);
    const int id = static_cast<int>(types_.size()) - 1;
    typeIds_[key] = id;
    return id;
}

void EmulatorCore::StartIdentity(const std::string& key, std::int64_t start, std::int64_t increment) {
    identities_[key] = Identity{start, increment, start};
}

void EmulatorCore::RestartIdentity(const std::string& key) {
    // operator[] creates a missing key with the defaults start 1 and increment 1, so an unknown
    // key counts from 1.
    Identity& identity = identities_[key];
    identity.next = identity.start;
}

void EmulatorCore::DropIdentity(const std::string& key) { identities_.erase(key); }

std::int64_t EmulatorCore::NextIdentity(const std::string& key) {
    Identity& identity = identities_[key];
    // Hands out the current value, then advances: start 10 with increment 5 gives 10, 15, 20.
    const std::int64_t value = identity.next;
    identity.next += identity.increment;
    return value;
}

void EmulatorCore::PassIdentity(const std::string& key, std::int64_t value) {
    Identity& identity = identities_[key];
    // Only moves forward in the increment's direction: with increment 1 and next 5, a value of 9
    // makes next 10, while 3 leaves it at 5.
    if (identity.increment > 0 && value >= identity.next) identity.next = value + identity.increment;
    if (identity.increment < 0 && value <= identity.next) identity.next = value + identity.increment;
}

std::size_t EmulatorCore::AddLog(LogEntry entry) {
    log_.push_back(std::move(entry));
    return log_.size() - 1;
}

void EmulatorCore::NoteError(std::size_t index, const std::string& error) {
    // Keeps the first error recorded for the entry; an index out of range is ignored.
    if (index < log_.size() && log_[index].error.empty()) log_[index].error = error;
}

void EmulatorCore::NoteKind(std::size_t index, StatementKind kind) {
    if (index < log_.size()) log_[index].statement = kind;
}

void EmulatorCore::ClearFaults() {
    faults_.clear();
    connectFailure_.reset();
}

std::optional<Fault> EmulatorCore::Strike(StatementKind kind, const std::string& text) {
    for (ArmedFault& armed : faults_) {
        const Fault& fault = armed.fault;
        // A fault with no kinds counts every statement except commits.
        bool counted = fault.kinds.empty() && kind != StatementKind::Commit;
        for (StatementKind candidate : fault.kinds) counted = counted || candidate == kind;
        if (!counted || (!fault.textContains.empty() && !ContainsText(text, fault.textContains))) continue;
        ++armed.seen;
        // at 0 strikes every counted statement; otherwise only the at-th one, since seen keeps
        // rising. The first armed fault that strikes wins.
        if (fault.at == 0 || armed.seen == fault.at) return fault;
    }
    return std::nullopt;
}

}  // namespace tabvane::test::emu
