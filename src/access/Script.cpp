/*
 * Runs a script by splitting its text into statements, replacing macros in each, and executing
 * them one at a time. They run either on the shared data set query or on a fresh Query for each
 * statement. For each statement the callbacks come in a fixed order: the stop check, the
 * before-last notice, the error handler on failure, and the after-statement notice on success.
 */
#include "access/Script.h"

#include "access/Connection.h"
#include "access/Query.h"
#include "access/SqlScanner.h"
#include "platform/Error.h"
#include "platform/Text.h"

namespace tabvane {

std::vector<std::string> Script::Statements() const {
    // "GO" lines split statements only when the provider name reads "SQL Server", ignoring letter
    // case.
    const bool goSeparator = connection_ && SameText(connection_->ProviderName(), "SQL Server");
    return SplitSqlStatements(sql_, goSeparator);
}

std::vector<std::string> Script::MacroNames() const { return FindSqlMacros(sql_); }

// Keys are lower-cased, as in the lookup in Execute, so macro names match regardless of case.
void Script::SetMacroValue(const std::string& name, const std::string& value) { macroValues_[LowerCase(name)] = value; }

void Script::Execute() {
    if (!connection_) throw Error("The script has no connection.");
    stopped_ = false;
    started_ = 0;
    const std::vector<std::string> statements = Statements();
    for (std::size_t i = 0; i < statements.size(); ++i) {
        if (stopCheck_ && stopCheck_()) {
            stopped_ = true;
            return;
        }
        ++started_;
        const std::string statement = ReplaceSqlMacros(statements[i], [&](const std::string& name, std::string& value) {
            const auto found = macroValues_.find(LowerCase(name));
            if (found == macroValues_.end()) return false;
            value = found->second;
            return true;
        });
        // i + 1 == size picks the last statement even when earlier ones failed and were skipped by
        // Continue.
        if (beforeLast_ && i + 1 == statements.size()) beforeLast_(statement);
        bool returnedRows = false;
        std::int64_t rowsAffected = -1;
        try {
            if (dataSet_) {
                dataSet_->SetConnection(connection_);
                dataSet_->SetSql(statement);
                dataSet_->Execute();
                returnedRows = dataSet_->Active();
                rowsAffected = dataSet_->RowsAffected();
            } else {
                Query query(connection_);
                query.SetSql(statement);
                query.Execute();
                returnedRows = query.Active();
                rowsAffected = query.RowsAffected();
            }
        } catch (const Error& error) {
            const ScriptErrorAction action =
                errorHandler_ ? errorHandler_(statement, error.what()) : ScriptErrorAction::Fail;
            // Continue skips the after-statement notice for the failed statement.
            if (action == ScriptErrorAction::Continue) continue;
            if (action == ScriptErrorAction::Abort) return;
            // Fail, or having no handler, rethrows the original Error unchanged.
            throw;
        }
        if (afterStatement_) afterStatement_(statement, returnedRows, rowsAffected);
    }
}

}  // namespace tabvane
