#pragma once

#include "access/Query.h"
#include "access/Script.h"
#include "db/DBHelper.h"
#include "engine/BlobUnload.h"
#include "engine/DBReader.h"

#include <memory>

namespace tabvane {

class Connection;

// Reads a table or query through the access layer on an open connection:
// the SQL runs as a script whose data set is the reader's query, rows
// stream forward 50 per round trip, and every value is delivered as text:
// binary values (ftBytes, ftVarBytes) as upper-case hexadecimal, dates in
// fixed forms ("yyyy-mm-dd", "hh:nn:ss", "yyyy-mm-dd hh:nn:ss", the last two
// followed by the fraction of a second when it is not zero; timestamps
// with their fraction zero-padded to the column's precision and offsets
// signed, "+01:00" or "-05:30"), everything else in the layer's text form. A NULL is
// reported by IsNull (its text is "").
//
// Open counts the rows once, before they are read (SQL Server takes no
// second statement on a connection whose result set is still open): right
// before the statement that holds them runs, after any statements before
// it. The total comes from the layer's record count or from one count
// statement "select count(1) from (" + statement + ") a"; when both fail
// the total is -1 (unknown) and opening still succeeds. A sample
// (OpenFirst) is not counted: its total is -1.
class TUniDBReader : public TDBReader {
public:
    TUniDBReader();
    ~TUniDBReader() override;

    std::string ClassName() const override { return "TUniDBReader"; }

    // Binds the query and the script to the connection (borrowed) and
    // makes the dialect helper of its provider.
    virtual void SetConnection(Connection& connection);
    void SetFetchRows(int count) override { query_->SetRowsPerFetch(count); }
    int GetFetchRows() const override { return query_->RowsPerFetch(); }
    // Large binary values go to files (see BlobUnloadSettings).
    void SetBlobUnload(const BlobUnloadSettings& settings) { blobUnload_ = settings; }

    void Open() override;
    void Close() override;
    // Sample rows, not counted: a table reader runs its SQL limited to
    // count rows; a query reader runs the whole query.
    void OpenFirst(int count) override;
    void GotoIndex(int index) override;
    bool HasNext() override;
    void Next() override;
    void CancelRead() override { query_->Cancel(); }
    std::string FieldName(int column) const override;
    std::string Value(int column) override;
    std::string FilteredValue(int column) override;
    void ReadFilteredValue(int column, std::string& into) override;
    bool FiltersValues() const override { return blobUnload_.toSeparateFile; }
    bool IsNull(int column) override;
    std::string SampleError() const override { return sampleError_; }

protected:
    // Counts the rows the statement will hold, before it runs.
    virtual void CountTotal(const std::string& statement);
    // The layer's record count of the statement; Error when it fails or the
    // layer's counting is off for this source.
    std::int64_t LayerCount(const std::string& statement);
    // The total by the count statement; -1 when it fails.
    int CountByStatement(const std::string& statement);
    Query& CurrentQuery() { return *query_; }
    Connection* GetConnection() const { return connection_; }
    TDBHelper* Helper() const { return helper_.get(); }

private:
    // Runs SQL as a script into the query and takes the column names.
    void RunScript();
    void KeepResultColumns();
    void Render(int column, bool toFile, std::string& into);
    void FillFieldNames();
    void HandleScriptError(const std::string& statement, const std::string& message);

    Connection* connection_ = nullptr;
    std::unique_ptr<Query> query_;
    Script script_;
    std::unique_ptr<TDBHelper> helper_;
    BlobUnloadSettings blobUnload_;
    std::string sampleError_;  // of the last OpenFirst
    bool countBeforeRows_ = false;  // Open counts before the last statement runs
};

}  // namespace tabvane
