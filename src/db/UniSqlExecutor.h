#pragma once

#include "access/Script.h"
#include "db/SqlExecutor.h"

#include <functional>

namespace tabvane {

class Connection;

// Runs a script on a borrowed connection with the access layer's script
// runner: statements split by its rules, run in order, each committed as it
// runs (no transaction is opened). The first failing statement stops the
// script and its error message is raised as Error; the statements before it
// stay executed.
class TUniSqlExecutor : public TSqlExecutor {
public:
    TUniSqlExecutor();

    void SetConnection(Connection* connection) { connection_ = connection; }
    Connection* GetConnection() const { return connection_; }

    // Logs the text at debug level, then runs it. Error "The script has no
    // connection." without a connection.
    bool Execute(const std::string& sql) override;
    bool Success() const { return success_; }
    // Asked before each statement: true ends the script there.
    void SetStopCheck(std::function<bool()> check) { script_.SetStopCheck(std::move(check)); }
    // Of the last Execute: whether the stop check ended it, how many
    // statements it started and how many the script holds.
    bool Stopped() const { return script_.Stopped(); }
    int StatementsStarted() const { return script_.StatementsStarted(); }
    int StatementCount() const { return static_cast<int>(script_.Statements().size()); }

private:
    Script script_;
    Connection* connection_ = nullptr;
    bool success_ = false;
};

}  // namespace tabvane
