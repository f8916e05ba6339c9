#pragma once

#include "engine/BatchWriteExecutor.h"

#include <map>
#include <memory>

namespace tabvane {

class Query;

// The most rows of one multi-row insert ("values_array"); SQL Server takes
// no more in one VALUES list.
constexpr int kMostValuesArrayRows = 1000;

// The write mode "values_array": one prepared insert of many rows,
// "insert into T (...) values (...),(...),...", each row the one-row
// statement's value expressions (a date column's text-to-date call is
// repeated per row) with parameter markers, so values are bound, never
// pasted into the text. A batch of fewer rows (the end of a work, the
// records before a failure of the record loop, the halves of a refused
// batch) uses a statement of its own size. One statement is all or nothing on every server. Inserts only.
class TValuesArrayExecutor : public TBatchWriteExecutor {
public:
    TValuesArrayExecutor();
    ~TValuesArrayExecutor() override;

    // Rows per statement: as many as the statement's markers allow (one a
    // column and row, at most kMostValuesArrayRows), brought down to a
    // divisor of the commit interval so that every batch between two
    // commits is a full statement: the largest divisor of commitInterval
    // that fits, or what fits when nothing is committed along the way. At
    // least 1.
    static int RowsFor(int columns, int mostMarkers, int commitInterval);

protected:
    int BatchRowsFor(int columns) const override;
    void PrepareBatches() override;
    void WriteBatch(std::span<const ParamValue> values, int rows) override;

private:
    // The statement of `rows` rows, not yet prepared.
    std::unique_ptr<Query> NewStatement(int rows) const;

    // Prepared statements by rows: the full one, and the shorter ones of
    // the ends of works and of refused statements written again in halves
    // (a few at a time).
    std::map<int, std::unique_ptr<Query>> statements_;
};

}  // namespace tabvane
