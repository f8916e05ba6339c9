#include "engine/ValuesArrayExecutor.h"

#include "access/Query.h"
#include "engine/SqlCreator.h"
#include "platform/Error.h"

#include <algorithm>

namespace tabvane {

TValuesArrayExecutor::TValuesArrayExecutor() = default;

TValuesArrayExecutor::~TValuesArrayExecutor() = default;

int TValuesArrayExecutor::RowsFor(int columns) {
    return std::clamp(kMostMarkersPerStatement / std::max(columns, 1), 1, kValuesArrayRows);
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
    try {
        query->Prepare();
    } catch (const std::exception& error) {
        throw Error(StatementErrorText(*query, error.what()));
    }
    return query;
}

void TValuesArrayExecutor::PrepareBatches() {
    full_ = NewStatement(RowsPerBatch());
    tail_.reset();
    tailRows_ = 0;
}

void TValuesArrayExecutor::WriteBatch(std::span<const ParamValue> values, int rows) {
    if (rows == RowsPerBatch()) {
        full_->ExecuteRows(values, 1);
        return;
    }
    if (!tail_ || tailRows_ != rows) {
        tail_ = NewStatement(rows);
        tailRows_ = rows;
    }
    tail_->ExecuteRows(values, 1);
}

}  // namespace tabvane
