#pragma once

#include "engine/BatchWriteExecutor.h"

#include <memory>

namespace tabvane {

class Query;

// Rows of one multi-row insert ("values_array"), before the marker cap.
constexpr int kValuesArrayRows = 100;
// Parameter markers one statement may carry: DB2 and SQL Server take a few
// thousand (SQL Server 2100), so a statement of many columns holds fewer rows.
constexpr int kMostMarkersPerStatement = 2000;

// The write mode "values_array": one prepared insert of many rows,
// "insert into T (...) values (...),(...),...", each row the one-row
// statement's value expressions (a date column's text-to-date call is
// repeated per row) with parameter markers, so values are bound, never
// pasted into the text. A batch of fewer rows (the end of a work, the
// records before a failure of the record loop) uses a statement of its own
// size. One statement is all or nothing on every server. Inserts only.
class TValuesArrayExecutor : public TBatchWriteExecutor {
public:
    TValuesArrayExecutor();
    ~TValuesArrayExecutor() override;

    // kValuesArrayRows, at most kMostMarkersPerStatement / columns, at least 1.
    static int RowsFor(int columns);

protected:
    int BatchRowsFor(int columns) const override { return RowsFor(columns); }
    void PrepareBatches() override;
    void WriteBatch(std::span<const ParamValue> values, int rows) override;

private:
    // A prepared statement of `rows` rows.
    std::unique_ptr<Query> NewStatement(int rows) const;

    std::unique_ptr<Query> full_;
    std::unique_ptr<Query> tail_;
    int tailRows_ = 0;
};

}  // namespace tabvane
