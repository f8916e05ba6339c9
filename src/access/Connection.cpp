/*
 * Opens and closes a session through the provider registry, tracks whether a transaction is open
 * and keeps the list of attached queries. Closing makes every attached query drop its statement
 * before the session ends, and destruction also cuts the queries loose from the connection. Calls
 * that need the database go through ActiveSession, which fails while closed. MakeWayFor lets
 * queries with pending rows yield on servers that take one result at a time.
 */
#include "access/Connection.h"

#include "access/Query.h"
#include "platform/Error.h"

#include <algorithm>

namespace tabvane {

Connection::~Connection() {
    Close();
    // Queries that outlive the connection must not reach back into it.
    for (Query* query : std::vector<Query*>(queries_)) query->SetConnection(nullptr);
}

std::string Connection::Option(const std::string& name) const {
    const auto found = settings_.options.find(name);
    return found == settings_.options.end() ? std::string() : found->second;
}

void Connection::SetOption(const std::string& name, const std::string& value) { settings_.options[name] = value; }

void Connection::Open() {
    // A second Open keeps the existing session.
    if (session_) return;
    session_ = FindProvider(settings_.providerName)->Connect(settings_);
    inTransaction_ = false;
}

void Connection::Close() {
    // Statements come from the session, so they are dropped before it is reset.
    for (Query* query : queries_) query->DropStatement();
    inTransaction_ = false;
    session_.reset();
}

std::string Connection::ServerVersion() { return ActiveSession().ServerVersion(); }

void Connection::StartTransaction() {
    ActiveSession().BeginTransaction();
    inTransaction_ = true;
}

void Connection::Commit() {
    ActiveSession().Commit();
    inTransaction_ = false;
}

void Connection::Rollback() {
    // The flag is cleared before the call, so it is false even when Rollback throws; Commit clears
    // it only after success.
    inTransaction_ = false;
    ActiveSession().Rollback();
}

namespace {

// Savepoint names go into statement text: plain identifiers only.
void CheckSavepoint(bool inTransaction, const std::string& name) {
    if (!inTransaction) throw Error("A savepoint needs an open transaction.");
    const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    // Names must start with a letter or "_" and continue with letters, digits or "_": "_sp1"
    // passes, while "1sp", "a-b" and "" fail.
    const bool plain = !name.empty() && letter(name.front()) &&
                       std::all_of(name.begin(), name.end(), [&](char c) { return letter(c) || digit(c); });
    if (!plain) throw Error("\"" + name + "\" is not a plain savepoint name.");
}

}  // namespace

void Connection::SetSavepoint(const std::string& name) {
    CheckSavepoint(inTransaction_, name);
    ActiveSession().SetSavepoint(name);
}

void Connection::RollbackToSavepoint(const std::string& name) {
    CheckSavepoint(inTransaction_, name);
    ActiveSession().RollbackToSavepoint(name);
}

Session& Connection::ActiveSession() {
    if (!session_) throw Error("Connection is not open.");
    return *session_;
}

}  // namespace tabvane

namespace tabvane {

void Connection::Attach(Query& query) {
    // Attaching twice keeps a single entry.
    if (std::find(queries_.begin(), queries_.end(), &query) == queries_.end()) queries_.push_back(&query);
}

// Detaching a query that is not attached does nothing.
void Connection::Detach(Query& query) { queries_.erase(std::remove(queries_.begin(), queries_.end(), &query), queries_.end()); }

void Connection::MakeWayFor(const Query* runner) {
    // Nothing to do without a session, or when the server takes several results at once.
    if (!session_ || !session_->OneResultAtATime()) return;
    // Giving way may detach or close queries: work on a copy.
    for (Query* query : std::vector<Query*>(queries_)) {
        if (query != runner && query->HasPendingRows()) query->GiveWay();
    }
}

}  // namespace tabvane
