/*
 * Executes the one-row statement once per batch through parameter arrays on a query of its own.
 * PrepareBatches, which must come first, maps placeholders to columns and decides on savepoints.
 * WriteBatch reorders values when needed, sets the savepoint that UndoBatch rolls back to, and
 * runs the array.
 */
#include "engine/BatchOperateExecutor.h"

#include "access/Connection.h"
#include "access/Query.h"
#include "engine/SqlCreator.h"
#include "platform/Error.h"

#include <algorithm>

namespace tabvane {
namespace {

// One name serves every array's savepoint: each WriteBatch sets it anew and UndoBatch rolls back
// to it.
constexpr char kSavepoint[] = "TABVANE_BATCH";

}  // namespace

TBatchOperateExecutor::TBatchOperateExecutor() = default;

TBatchOperateExecutor::~TBatchOperateExecutor() {
    // A batch still on its way uses the statements.
    AbandonWriteBehind();
}

// A driver that undoes arrays whole up to 500 rows gives 500-row arrays, and one reporting 5000 is
// capped at kBatchOperateRows; 0 means no such limit, so full arrays run after savepoints.
int TBatchOperateExecutor::BatchRowsFor(int) const {
    const std::size_t undoneWhole = GetQuery().GetConnection()->ArrayRowsUndoneWhole();
    return undoneWhole > 0 ? static_cast<int>(std::min<std::size_t>(undoneWhole, kBatchOperateRows))
                           : kBatchOperateRows;
}

void TBatchOperateExecutor::PrepareBatches() {
    // The one-row statement, on a statement of its own: the writer's query
    // writes single records.
    array_ = std::make_unique<Query>(GetQuery().GetConnection());
    array_->SetSql(GetQuery().Sql());
    placeholderColumns_.clear();
    const int columns = ColumnCount();
    // This stays true only when the counts match and placeholder k takes column k for every k; the
    // values then pass unchanged.
    bool inOrder = array_->PlaceholderCount() == static_cast<std::size_t>(columns);
    std::vector<int> placeholders;
    for (std::size_t k = 0; k < array_->PlaceholderCount(); ++k) {
        const std::string& name = array_->PlaceholderParam(k).Name();
        int column = -1;
        for (int c = 0; c < columns && column < 0; ++c) {
            if (SqlCreator().ParamName(c) == name) column = c;
        }
        // A placeholder named after no column cannot be filled from the record, so preparing fails
        // with the statement text.
        if (column < 0) throw Error(array_->Sql() + "\r\n\r\nThe parameter :" + name + " is no column's.");
        inOrder = inOrder && column == static_cast<int>(k);
        placeholders.push_back(column);
    }
    if (!inOrder) placeholderColumns_ = std::move(placeholders);
    // Arrays are no larger than what the driver undoes whole (BatchRowsFor).
    savepoint_ = GetQuery().GetConnection()->ArrayRowsUndoneWhole() == 0;
    try {
        array_->Prepare();
    } catch (const std::exception& error) {
        throw Error(StatementErrorText(*array_, error.what()));
    }
}

void TBatchOperateExecutor::WriteBatch(std::span<const ParamValue> values, int rows) {
    if (savepoint_) GetQuery().GetConnection()->SetSavepoint(kSavepoint);
    if (placeholderColumns_.empty()) {
        array_->ExecuteRows(values, static_cast<std::size_t>(rows));
        return;
    }
    const std::size_t columns = static_cast<std::size_t>(ColumnCount());
    const std::size_t placeholders = placeholderColumns_.size();
    // With 3 columns and placeholderColumns_ {2, 0}, two rows become v2, v0, v5, v3 in ordered_.
    ordered_.resize(placeholders * static_cast<std::size_t>(rows));
    for (std::size_t r = 0; r < static_cast<std::size_t>(rows); ++r) {
        for (std::size_t k = 0; k < placeholders; ++k) {
            ordered_[r * placeholders + k] = values[r * columns + static_cast<std::size_t>(placeholderColumns_[k])];
        }
    }
    array_->ExecuteRows(std::span<const ParamValue>(ordered_.data(), ordered_.size()), static_cast<std::size_t>(rows));
}

void TBatchOperateExecutor::UndoBatch() {
    if (savepoint_) GetQuery().GetConnection()->RollbackToSavepoint(kSavepoint);
}

}  // namespace tabvane
