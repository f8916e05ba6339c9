#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tabvane {

class Connection;
class Query;

// What a script does after a statement failed.
enum class ScriptErrorAction {
    Fail,      // raise the statement's error out of Execute (the default)
    Abort,     // stop quietly; later statements do not run
    Continue,  // go on with the next statement
};

// Runs SQL text as a script: statements split at ";" outside quotes,
// brackets and comments, and on SQL Server also at "GO" lines, run in
// order on a borrowed connection. "&name" macros (not "&&name") are
// replaced by their values before a statement runs. When a data set query
// is given, statements run through it, so the rows of the last statement
// that returns rows stay open there.
//
// After each statement that ran without error, the after-statement notice
// says whether it returned rows and how many rows it affected (-1 when the
// driver does not know).
class Script {
public:
    using ErrorHandler = std::function<ScriptErrorAction(const std::string& statement, const std::string& message)>;
    using AfterStatement =
        std::function<void(const std::string& statement, bool returnedRows, std::int64_t rowsAffected)>;

    explicit Script(Connection* connection = nullptr) : connection_(connection) {}

    void SetConnection(Connection* connection) { connection_ = connection; }
    Connection* GetConnection() const { return connection_; }
    void SetSql(const std::string& sql) { sql_ = sql; }
    const std::string& Sql() const { return sql_; }
    // The query that receives rows (not owned); none runs each statement
    // on a query of its own.
    void SetDataSet(Query* query) { dataSet_ = query; }
    Query* DataSet() const { return dataSet_; }
    void SetErrorHandler(ErrorHandler handler) { errorHandler_ = std::move(handler); }
    // Called with the last statement's text (macros replaced) right before
    // it runs, once the statements before it have run: a reader counts the
    // rows the statement will hold while no result is open.
    void SetBeforeLastStatement(std::function<void(const std::string& statement)> notice) {
        beforeLast_ = std::move(notice);
    }
    void SetAfterStatement(AfterStatement notice) { afterStatement_ = std::move(notice); }
    // Asked before each statement: true ends the script there, and the
    // statements from that one on do not run.
    void SetStopCheck(std::function<bool()> check) { stopCheck_ = std::move(check); }

    // The statements of the text, as they will run (macros not replaced).
    std::vector<std::string> Statements() const;
    // The macro names of the text in order of first appearance.
    std::vector<std::string> MacroNames() const;
    void SetMacroValue(const std::string& name, const std::string& value);

    // Runs the statements. Raises the failing statement's error when the
    // handler (or its absence) says Fail.
    void Execute();
    // Of the last Execute: whether the stop check ended it, and how many
    // statements it started (a failing one included).
    bool Stopped() const { return stopped_; }
    int StatementsStarted() const { return started_; }

private:
    Connection* connection_;
    Query* dataSet_ = nullptr;
    std::string sql_;
    ErrorHandler errorHandler_;
    AfterStatement afterStatement_;
    std::function<void(const std::string&)> beforeLast_;
    std::function<bool()> stopCheck_;
    bool stopped_ = false;
    int started_ = 0;
    std::map<std::string, std::string> macroValues_;
};

}  // namespace tabvane
