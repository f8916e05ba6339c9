#pragma once

#include "engine/BatchWriteExecutor.h"

#include <memory>
#include <vector>

namespace tabvane {

class Query;

// Records per parameter array of "batch_operate".
constexpr int kBatchOperateRows = 1000;

// The write mode "batch_operate": the one-row statement (insert, update or
// upsert) executed once for a whole batch with parameter arrays. Drivers
// keep different parts of a refused array (psqlODBC none, DB2 CLI the
// other rows when arrays are not atomic, the SQLite driver those before
// the failing row), so each array runs after a savepoint and a refused one
// is rolled back to it before its records are written one by one; where
// the driver undoes a failed array whole itself up to some size (psqlODBC,
// with savepoints of its own that one of ours would upset) no savepoint is
// set and no array is larger than that.
class TBatchOperateExecutor : public TBatchWriteExecutor {
public:
    TBatchOperateExecutor();
    ~TBatchOperateExecutor() override;

protected:
    int BatchRowsFor(int) const override;
    void PrepareBatches() override;
    void WriteBatch(std::span<const ParamValue> values, int rows) override;
    void UndoBatch() override;

private:
    std::unique_ptr<Query> array_;
    // The column whose value each placeholder takes; empty when placeholder
    // k takes column k (an insert).
    std::vector<int> placeholderColumns_;
    std::vector<ParamValue> ordered_;  // values by placeholder, when they are not in column order
    bool savepoint_ = true;  // each array runs after a savepoint
};

}  // namespace tabvane
