#include "engine/ValuesArrayExecutor.h"

#include "access/Query.h"
#include "engine/SqlCreator.h"
#include "platform/Error.h"

#include <algorithm>

namespace tabvane {

TValuesArrayExecutor::TValuesArrayExecutor() = default;

TValuesArrayExecutor::~TValuesArrayExecutor() {
    // A batch still on its way uses the statements.
    AbandonWriteBehind();
}

int TValuesArrayExecutor::RowsFor(int columns, int mostMarkers, int commitInterval) {
    const int fits = std::clamp(mostMarkers / std::max(columns, 1), 1, kMostValuesArrayRows);
    if (commitInterval <= 0) return fits;
    int rows = std::min(fits, commitInterval);
    while (commitInterval % rows != 0) --rows;
    return rows;
}

int TValuesArrayExecutor::BatchRowsFor(int columns) const {
    return RowsFor(columns, MostParameterMarkers(), CommitCount);
}

std::unique_ptr<Query> TValuesArrayExecutor::NewStatement(int rows) const {
    auto query = std::make_unique<Query>(GetQuery().GetConnection());
    query->SetSql(SqlCreator().BuildMultiRowInsert(rows));
    // Values are given column by column, row after row: each row of the
    // statement must take exactly its columns' values, in order.
    const int columns = ColumnCount();
    bool inOrder = query->PlaceholderCount() == static_cast<std::size_t>(rows * columns);
    for (std::size_t k = 0; inOrder && k < query->PlaceholderCount(); ++k) {
        inOrder = query->PlaceholderParam(k).Name() == SqlCreator().ParamName(static_cast<int>(k) % columns);
    }
    if (!inOrder) {
        throw Error(query->Sql() + "\r\n\r\nThe multi-row insert does not take one value per column in column order.");
    }
    return query;
}

void TValuesArrayExecutor::PrepareBatches() {
    // Prepared when first written: a statement the server refuses for its
    // size is then written again in halves like any refused batch.
    statements_.clear();
    statements_[RowsPerBatch()] = NewStatement(RowsPerBatch());
}

void TValuesArrayExecutor::WriteBatch(std::span<const ParamValue> values, int rows) {
    auto found = statements_.find(rows);
    if (found == statements_.end()) {
        // Shorter statements come and go; the full one stays.
        constexpr std::size_t kMostStatements = 24;
        if (statements_.size() >= kMostStatements) {
            std::unique_ptr<Query> full = std::move(statements_[RowsPerBatch()]);
            statements_.clear();
            statements_[RowsPerBatch()] = std::move(full);
        }
        found = statements_.emplace(rows, NewStatement(rows)).first;
    }
    Query& statement = *found->second;
    if (!statement.Prepared()) {
        try {
            statement.Prepare();
        } catch (const std::exception& error) {
            throw Error(StatementErrorText(statement, error.what()));
        }
    }
    statement.ExecuteRows(values, 1);
}

}  // namespace tabvane
