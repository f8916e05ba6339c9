#pragma once

#include "access/Backend.h"

#include <memory>
#include <string>
#include <vector>

namespace tabvane {

class Query;

// A connection of the database access layer: the settings of one database
// (provider name, server, port, database, user, password, provider
// options) and, once opened, a session of the provider registered under
// the provider name. The login prompt is always off. Queries, scripts and
// catalog reads borrow the connection; it must outlive them.
//
// Transactions: autocommit is on outside StartTransaction ... Commit or
// Rollback. Errors raise Error with the provider's message; no error text
// holds the password.
class Connection {
public:
    Connection() = default;
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    const std::string& ProviderName() const { return settings_.providerName; }
    void SetProviderName(const std::string& name) { settings_.providerName = name; }
    const std::string& Server() const { return settings_.server; }
    void SetServer(const std::string& server) { settings_.server = server; }
    int Port() const { return settings_.port; }
    void SetPort(int port) { settings_.port = port; }
    const std::string& Database() const { return settings_.database; }
    void SetDatabase(const std::string& database) { settings_.database = database; }
    const std::string& UserName() const { return settings_.userName; }
    void SetUserName(const std::string& userName) { settings_.userName = userName; }
    const std::string& Password() const { return settings_.password; }
    void SetPassword(const std::string& password) { settings_.password = password; }
    // Seconds a logon may take before it fails (never unlimited).
    int LoginTimeout() const { return settings_.loginTimeoutSeconds; }
    void SetLoginTimeout(int seconds) { settings_.loginTimeoutSeconds = seconds; }
    // Seconds each statement may run before it is cancelled with an error
    // (DatabaseError::TimedOut); 0 (the default) for no limit. Applies to
    // sessions opened afterwards.
    int StatementTimeout() const { return settings_.statementTimeoutSeconds; }
    void SetStatementTimeout(int seconds) { settings_.statementTimeoutSeconds = seconds > 0 ? seconds : 0; }
    // Provider options ("Authentication", "UseUnicode"); "" when absent.
    std::string Option(const std::string& name) const;
    void SetOption(const std::string& name, const std::string& value);
    const ConnectionSettings& Settings() const { return settings_; }
    // Every value at once (a second connection made like this one).
    void SetSettings(const ConnectionSettings& settings) { settings_ = settings; }

    // Opens a session of the provider; does nothing when already open.
    void Open();
    // Closes the session (an open transaction is rolled back by the server).
    void Close();
    bool Connected() const { return session_ != nullptr; }

    // The full server version text of the open connection.
    std::string ServerVersion();

    void StartTransaction();
    void Commit();
    void Rollback();
    bool InTransaction() const { return inTransaction_; }
    // Inside a transaction: a point to roll back to without ending it
    // (Error outside one, or for a name that is not a plain identifier).
    void SetSavepoint(const std::string& name);
    void RollbackToSavepoint(const std::string& name);
    // See Session::ArrayRowsUndoneWhole.
    std::size_t ArrayRowsUndoneWhole() { return ActiveSession().ArrayRowsUndoneWhole(); }

    // The open session; Error "Connection is not open." when closed.
    Session& ActiveSession();

    // Queries on this connection; they let go of their statements before
    // the session they came from ends.
    void Attach(Query& query);
    void Detach(Query& query);
    // Called before a statement runs on the connection (an execution, a
    // record count, a catalog read; runner: the query that runs it, if
    // any). On a server that takes one result at a time
    // (Session::OneResultAtATime), every other query whose rows are still
    // pending gives way as it was told to (Query::SetGiveWay); one told
    // nothing keeps its rows, and the server refuses the statement.
    void MakeWayFor(const Query* runner);

private:
    ConnectionSettings settings_;
    std::unique_ptr<Session> session_;
    bool inTransaction_ = false;
    std::vector<Query*> queries_;
};

}  // namespace tabvane
