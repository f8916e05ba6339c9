#pragma once

#include "access/Backend.h"
#include "access/odbc/OdbcConnectionTraits.h"
#include "access/odbc/OdbcHandle.h"
#include "access/odbc/OdbcParamArray.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tabvane {

// A statement of the ODBC provider (see Statement for the contract).
//
// Parameters are bound by kind: text as SQL_C_CHAR (wide under UseUnicode),
// wide text as UTF-16, numbers in their C types, exact decimals as text
// declared DECIMAL(p,s) from the digits, bytes as binary, large objects
// as data at execution streamed with SQLPutData, and NULLs with the SQL
// type of their field type (OdbcTypes.h).
//
// Results stream forward in blocks of RowsPerFetch rows: columns of a
// bounded size are bound per block (SQL_ATTR_ROW_ARRAY_SIZE); long and
// large-object columns are read whole with SQLGetData when their row
// becomes current. When the driver cannot read columns that way inside a
// block (no SQL_GD_BLOCK), such results fetch one row at a time. A bound
// value longer than its column's declared size raises an error rather
// than arriving cut.
//
// With a statement timeout, the driver cancels a statement that runs
// longer; its error (DatabaseError::TimedOut) then begins with a line that
// names the timeout and where it is set.
class OdbcStatement : public Statement {
public:
    OdbcStatement(OdbcHandle statement, std::shared_ptr<const OdbcConnectionTraits> traits);
    ~OdbcStatement() override;

    void Prepare(const std::string& sql) override;
    bool Execute(std::span<const ParamValue> params) override;
    // Any sign of a failed set fails the whole call: an error return, a
    // set marked as failed, or fewer sets processed than given (drivers
    // differ in what they report; psqlODBC marks sets as done that it
    // did not keep). The statement is a single-set statement again
    // afterwards.
    void ExecuteArray(std::span<const ParamValue> values, std::size_t rows) override;
    std::int64_t RowsAffected() const override { return rowsAffected_; }

    void SetRowsPerFetch(int rows) override { rowsPerFetch_ = rows > 0 ? rows : 1; }
    const std::vector<ColumnInfo>& Columns() const override { return columns_; }
    bool Fetch() override;
    bool IsNull(int column) override;
    std::string Text(int column) override;
    void ReadText(int column, std::string& into) override;
    std::string Bytes(int column) override;
    SqlDateTime DateTime(int column) override;
    void CloseCursor() override;
    void Cancel() override;

    // Runs a catalog function (SQLTables, SQLColumns, ...) on the statement
    // and opens its result like Execute.
    bool RunCatalogFunction(const std::function<SQLRETURN(SQLHSTMT)>& call, const char* action);

    // Rows the driver fetches per round trip for the open result (1 when
    // long columns force single rows); for tests.
    int RowsPerRoundTrip() const { return static_cast<int>(rowSetSize_); }

private:
    struct BoundParam;
    struct ResultColumn;

    void Check(SQLRETURN rc, const char* action) const;
    void BindParams(std::span<const ParamValue> params);
    // Back to one set per execution, whatever the array left.
    void EndArray();
    void CheckArrayOutcome(std::size_t rows);
    void BindParam(SQLUSMALLINT number, const ParamValue& value, BoundParam& bound);
    SQLRETURN SendDataAtExecution(SQLRETURN rc);
    void OpenResult(SQLSMALLINT columnCount);
    void LayOutColumn(ResultColumn& column, SQLSMALLINT sqlType, SQLULEN size, SQLSMALLINT digits);
    void CheckFetchedRows();
    void ReadLongColumns();
    void ReadWhole(SQLUSMALLINT number, ResultColumn& column);
    std::string_view RawValue(const ResultColumn& column) const;
    SqlDateTime DateTimeOf(const ResultColumn& column, int index) const;
    const ResultColumn& At(int column) const;
    ResultColumn& At(int column);

    OdbcHandle statement_;
    std::shared_ptr<const OdbcConnectionTraits> traits_;
    std::vector<BoundParam> params_;
    OdbcParamArray array_;
    std::vector<SQLUSMALLINT> paramStatus_;
    SQLULEN paramsProcessed_ = 0;
    std::vector<ColumnInfo> columns_;
    std::vector<ResultColumn> results_;
    std::vector<SQLUSMALLINT> rowStatus_;
    std::vector<char> chunk_;  // SQLGetData and SQLPutData pieces
    int rowsPerFetch_ = 50;
    SQLULEN rowSetSize_ = 1;
    SQLULEN rowsFetched_ = 0;
    SQLULEN currentRow_ = 0;
    bool cursorOpen_ = false;
    bool finished_ = true;
    bool hasLongColumns_ = false;
    std::int64_t rowsAffected_ = -1;
};

}  // namespace tabvane
