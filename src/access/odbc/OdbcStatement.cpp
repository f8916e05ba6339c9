/*
 * Runs SQL on one ODBC statement handle and reads its results in blocks of rows. Execute closes
 * any open cursor and binds parameters through BindParams and BindParam. It streams
 * data-at-execution values with SendDataAtExecution, skips results that hold only row counts, and
 * lets OpenResult describe and bind the columns. Fetch moves through each fetched block of rows
 * and reads unbound (long) columns whole for each row. Text, Bytes and DateTime convert the
 * current row's cell according to its OdbcStorage. ExecuteArray sends many parameter sets in one
 * call and EndArray returns the handle to single-set use. The connection's traits decide Unicode
 * use, timeouts and which SQLGetData extensions may be used.
 */
#include "access/odbc/OdbcStatement.h"

#include "access/DatabaseError.h"
#include "access/odbc/OdbcParamTypes.h"
#include "access/odbc/OdbcTypes.h"
#include "access/odbc/OdbcValueText.h"
#include "platform/Error.h"
#include "platform/Text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace tabvane {
namespace {

using Dbms = OdbcConnectionTraits::Dbms;
using namespace odbc_params;

// Columns up to this many characters or bytes are bound per block; longer
// ones are read whole with SQLGetData.
constexpr SQLULEN kBoundSizeLimit = 8000;
// Bound text buffers hold every character of a column even when each
// takes four UTF-8 bytes (or two UTF-16 units where a driver counts code
// points).
constexpr SQLLEN kUtf8BytesPerCharacter = 4;
// Example: a varchar(10) is bound as 41 narrow bytes, or as (10 × 2 + 1) × 2 = 42 bytes as UTF-16.
constexpr SQLLEN kUtf16UnitsPerCharacter = 2;
// Decimal texts: drivers report some unlimited numerics with a small
// precision, so the buffer never goes below this.
constexpr SQLLEN kDecimalTextBytes = 128;
constexpr SQLLEN kShortTextBytes = 80;  // GUIDs, times with fractions, offsets
// Pieces of large objects sent with SQLPutData and read with SQLGetData.
constexpr std::size_t kChunkBytes = 64 * 1024;

// The length of the next piece of a large object sent with SQLPutData:
// at most limit bytes, never cutting a UTF-8 sequence or a UTF-16
// surrogate pair, because drivers convert text piece by piece.
std::size_t PieceLength(const std::string& data, std::size_t offset, std::size_t limit, SQLSMALLINT cType) {
    // The last piece is returned whole; only a piece that stops inside the data is adjusted.
    std::size_t length = std::min(limit, data.size() - offset);
    if (offset + length == data.size()) return length;
    // Backs off while the byte at the cut point is a continuation byte (10xxxxxx). Example: with a
    // 3-byte sequence starting at offset+65534, a cut at 65536 steps back to 65534, and the lead
    // byte starts the next piece.
    if (cType == SQL_C_CHAR) {
        while (length > 1 && (static_cast<unsigned char>(data[offset + length]) & 0xC0) == 0x80) --length;
    } else if (cType == SQL_C_WCHAR) {
        // Rounds down to whole UTF-16 units. In little-endian order, the byte before the cut is
        // the high byte of the last unit, and 0xD8–0xDB marks a high surrogate, so that unit moves
        // to the next piece.
        length -= length % sizeof(SQLWCHAR);
        const auto high = static_cast<unsigned char>(data[offset + length - 1]);
        if (high >= 0xD8 && high <= 0xDB) length -= sizeof(SQLWCHAR);
    }
    return length;
}

// A value of a fixed-size C type out of a row buffer (which need not be
// aligned for it).
template <typename T>
T FixedValue(std::string_view raw) {
    T value{};
    // Copies at most the bytes available; any rest of the value stays zero.
    std::memcpy(&value, raw.data(), std::min(sizeof value, raw.size()));
    return value;
}

}  // namespace

// How a result column's bytes are held, which decides how ReadText and DateTimeOf turn them into
// values.
enum class OdbcStorage { Char, WChar, Binary, Integer, Double, Real, Bit, Date, Time, Timestamp, DecimalText, TimeText, OffsetText };

// The address of each field is handed to the driver, so the bound parameters live in params_ and
// keep their addresses between executions until their count changes.
struct OdbcStatement::BoundParam {
    // What SQLBindParameter was last called with for this parameter.
    struct Binding {
        SQLSMALLINT cType = 0;
        SQLSMALLINT sqlType = 0;
        SQLULEN size = 0;
        SQLSMALLINT digits = 0;
        // For data-at-execution values this holds the parameter number rather than an address.
        SQLPOINTER buffer = nullptr;
        // The data string's capacity, so a new value that fits the same storage compares equal
        // here.
        SQLLEN bufferLength = 0;
        bool operator==(const Binding&) const = default;
    };
    Binding binding;
    bool isBound = false;
    std::string data;  // narrow text, UTF-16 bytes or raw bytes
    // Read by the driver at execution time: a byte length, SQL_NULL_DATA, or a data-at-execution
    // length.
    SQLLEN indicator = 0;
    SQLINTEGER int32 = 0;
    SQLBIGINT int64 = 0;
    double real = 0;
    // Also serves as the non-null buffer address of a null parameter.
    unsigned char bit = 0;
    // The C type the value was bound with, which PieceLength needs to cut data-at-execution text
    // on character boundaries.
    SQLSMALLINT cType = SQL_C_CHAR;
};

struct OdbcStatement::ResultColumn {
    OdbcStorage storage = OdbcStorage::Char;
    SQLSMALLINT cType = SQL_C_CHAR;
    // The driver writes a bound cell into width bytes, terminator included; row r starts at r ×
    // width in data.
    SQLLEN width = 0;    // bytes per row of a bound column
    bool bound = true;   // false: read whole with SQLGetData
    // width × rowSetSize_ bytes, one cell per row of the current block.
    std::vector<char> data;
    // One length or SQL_NULL_DATA per row of the block.
    std::vector<SQLLEN> indicators;
    std::string value;   // a column read whole: the current row's bytes
    bool valueNull = false;

    // Bytes of the terminating zero the driver writes after text.
    SQLLEN Terminator() const {
        // Fixed-size and binary types have no terminator, and CheckFetchedRows tells them apart by
        // cType.
        return cType == SQL_C_CHAR ? 1 : cType == SQL_C_WCHAR ? static_cast<SQLLEN>(sizeof(SQLWCHAR)) : 0;
    }
};

OdbcStatement::OdbcStatement(OdbcHandle statement, std::shared_ptr<const OdbcConnectionTraits> traits)
    : statement_(std::move(statement)), traits_(std::move(traits)) {}

OdbcStatement::~OdbcStatement() {
    // The handle itself is freed by OdbcHandle; this only closes an open cursor first.
    if (cursorOpen_) SQLFreeStmt(statement_.Get(), SQL_CLOSE);
}

// Every failure throws. A timeout is reworded with the configured number of seconds only when a
// statement timeout was set (for example "… 1 second …"), and it keeps the original SQL states.
void OdbcStatement::Check(SQLRETURN rc, const char* action) const {
    if (SQL_SUCCEEDED(rc)) return;
    try {
        RaiseOdbcError(SQL_HANDLE_STMT, statement_.Get(), action, traits_->password);
    } catch (const DatabaseError& error) {
        const int seconds = traits_->statementTimeoutSeconds;
        if (seconds <= 0 || !error.TimedOut()) throw;
        throw DatabaseError(ContextMessage("The statement did not finish within the statement timeout of " +
                                               std::to_string(seconds) + (seconds == 1 ? " second" : " seconds") +
                                               " (config.ini, [ODBC] StatementTimeout) and was cancelled.",
                                           error.what()),
                            error.SqlStates());
    }
}

// Parameter bindings stay on the handle and in params_ across Prepare, so BindParams can reuse
// them.
void OdbcStatement::Prepare(const std::string& sql) {
    CloseCursor();
    columns_.clear();
    results_.clear();
    std::vector<SQLWCHAR> text = ToSqlWide(sql);
    Check(SQLPrepareW(statement_.Get(), text.data(), SQL_NTS), "SQLPrepare");
}

// Returns true only when a result with columns is open. rowsAffected_ is -1 when the driver gives
// no count.
bool OdbcStatement::Execute(std::span<const ParamValue> params) {
    CloseCursor();
    BindParams(params);
    SQLRETURN rc = SQLExecute(statement_.Get());
    // Any parameter bound at execution (a large object) makes SQLExecute ask for its data first;
    // the data loop then yields the execution's own result.
    if (rc == SQL_NEED_DATA) rc = SendDataAtExecution(rc);
    rowsAffected_ = -1;
    columns_.clear();
    results_.clear();
    if (rc == SQL_NO_DATA) {
        // A searched update or delete that met no row.
        rowsAffected_ = 0;
        return false;
    }
    Check(rc, "SQLExecute");
    SQLLEN count = -1;
    if (SQL_SUCCEEDED(SQLRowCount(statement_.Get(), &count))) rowsAffected_ = count;
    SQLSMALLINT columnCount = 0;
    Check(SQLNumResultCols(statement_.Get(), &columnCount), "SQLNumResultCols");
    // A batch may answer with row counts before its rows (SQL Server);
    // an error of a later statement of the batch surfaces here too.
    while (columnCount == 0) {
        rc = SQLMoreResults(statement_.Get());
        if (rc == SQL_NO_DATA) return false;
        Check(rc, "SQLMoreResults");
        Check(SQLNumResultCols(statement_.Get(), &columnCount), "SQLNumResultCols");
    }
    OpenResult(columnCount);
    return true;
}

void OdbcStatement::ExecuteArray(std::span<const ParamValue> values, std::size_t rows) {
    // With no sets, nothing is executed and the statement's state is left as it was.
    if (rows == 0) return;
    const SQLHSTMT handle = statement_.Get();
    CloseCursor();
    columns_.clear();
    results_.clear();
    array_.LayOut(values, rows, *traits_);
    // The single-set bindings make way for the array's.
    Check(SQLFreeStmt(handle, SQL_RESET_PARAMS), "SQLFreeStmt");
    params_.clear();
    // Marks that no driver writes: a set it never reports on stays so.
    constexpr SQLUSMALLINT kNotReported = 0xFFFF;
    constexpr SQLULEN kNotCounted = ~SQLULEN{0};
    paramStatus_.assign(rows, kNotReported);
    // CheckArrayOutcome skips its count check while this mark is still in place.
    paramsProcessed_ = kNotCounted;
    try {
        // Column-wise binding means each parameter has its own array of rows values.
        Check(SQLSetStmtAttr(handle, SQL_ATTR_PARAM_BIND_TYPE, reinterpret_cast<SQLPOINTER>(SQL_PARAM_BIND_BY_COLUMN), 0),
              "SQLSetStmtAttr(SQL_ATTR_PARAM_BIND_TYPE)");
        Check(SQLSetStmtAttr(handle, SQL_ATTR_PARAMSET_SIZE, reinterpret_cast<SQLPOINTER>(rows), 0),
              "SQLSetStmtAttr(SQL_ATTR_PARAMSET_SIZE)");
        Check(SQLSetStmtAttr(handle, SQL_ATTR_PARAM_STATUS_PTR, paramStatus_.data(), 0),
              "SQLSetStmtAttr(SQL_ATTR_PARAM_STATUS_PTR)");
        Check(SQLSetStmtAttr(handle, SQL_ATTR_PARAMS_PROCESSED_PTR, &paramsProcessed_, 0),
              "SQLSetStmtAttr(SQL_ATTR_PARAMS_PROCESSED_PTR)");
        // The lambda routes binding errors through Check, so they get the same messages and
        // timeout wording.
        array_.Bind(handle, [this](SQLRETURN rc, const char* action) { Check(rc, action); });
        const SQLRETURN rc = SQLExecute(handle);
        rowsAffected_ = -1;
        // SQL_NO_DATA means that no row was met, which counts as 0 rows affected.
        if (rc != SQL_NO_DATA) {
            // The diagnostics of the call are read before any other call
            // on the statement clears them.
            Check(rc, "SQLExecute");
            CheckArrayOutcome(rows);
            SQLLEN count = -1;
            if (SQL_SUCCEEDED(SQLRowCount(handle, &count))) rowsAffected_ = count;
        } else {
            rowsAffected_ = 0;
        }
    } catch (...) {
        // EndArray runs on both paths, so a failed array still leaves the handle ready for
        // single-set Execute.
        EndArray();
        throw;
    }
    EndArray();
}

// The first set with SQL_PARAM_ERROR raises, with 1-based numbering (the third set gives "set 3").
// After that, a processed count below rows raises too, for example "processed 40 of the 100 sets".
void OdbcStatement::CheckArrayOutcome(std::size_t rows) {
    for (std::size_t row = 0; row < rows; ++row) {
        if (paramStatus_[row] == SQL_PARAM_ERROR) {
            RaiseOdbcError(SQL_HANDLE_STMT, statement_.Get(),
                           "SQLExecute (set " + std::to_string(row + 1) + " of a parameter array)", traits_->password);
        }
    }
    if (paramsProcessed_ != ~SQLULEN{0} && paramsProcessed_ < rows) {
        throw DatabaseError("The driver processed " + std::to_string(paramsProcessed_) + " of the " +
                                std::to_string(rows) + " sets of a parameter array.",
                            {});
    }
}

void OdbcStatement::EndArray() {
    // Errors here would hide the array's own: the attributes are put back
    // as well as the driver lets them.
    const SQLHSTMT handle = statement_.Get();
    // Closes any result the array produced, and restores the size of 1 and the pointer attributes
    // that single-set execution expects.
    SQLFreeStmt(handle, SQL_CLOSE);
    SQLFreeStmt(handle, SQL_RESET_PARAMS);
    SQLSetStmtAttr(handle, SQL_ATTR_PARAMSET_SIZE, reinterpret_cast<SQLPOINTER>(SQLULEN{1}), 0);
    SQLSetStmtAttr(handle, SQL_ATTR_PARAM_STATUS_PTR, nullptr, 0);
    SQLSetStmtAttr(handle, SQL_ATTR_PARAMS_PROCESSED_PTR, nullptr, 0);
    SQLSetStmtAttr(handle, SQL_ATTR_PARAM_BIND_TYPE, reinterpret_cast<SQLPOINTER>(SQL_PARAM_BIND_BY_COLUMN), 0);
    params_.clear();
}

// call gets the handle (for example to run a catalog function). Returns false and opens no cursor
// when the call produced no columns.
bool OdbcStatement::RunCatalogFunction(const std::function<SQLRETURN(SQLHSTMT)>& call, const char* action) {
    CloseCursor();
    columns_.clear();
    results_.clear();
    Check(call(statement_.Get()), action);
    SQLSMALLINT columnCount = 0;
    Check(SQLNumResultCols(statement_.Get(), &columnCount), "SQLNumResultCols");
    if (columnCount == 0) return false;
    OpenResult(columnCount);
    return true;
}

void OdbcStatement::BindParams(std::span<const ParamValue> params) {
    // The buffers stay where they are from one execution to the next, so
    // a parameter whose binding is unchanged is not bound again (a new
    // binding makes some drivers prepare the statement again).
    if (params.size() != params_.size()) {
        // When the count changes, all driver bindings are dropped and every BoundParam starts
        // unbound; otherwise each parameter is compared with its last binding. Parameter numbers
        // are 1-based.
        Check(SQLFreeStmt(statement_.Get(), SQL_RESET_PARAMS), "SQLFreeStmt");
        params_.assign(params.size(), BoundParam{});
    }
    for (std::size_t i = 0; i < params.size(); ++i) {
        BindParam(static_cast<SQLUSMALLINT>(i + 1), params[i], params_[i]);
    }
}

// Works out the full binding first and calls SQLBindParameter only when it differs from the last
// one. The indicator is not part of that comparison, so the new length or null mark is read by the
// driver at execution either way.
void OdbcStatement::BindParam(SQLUSMALLINT number, const ParamValue& value, BoundParam& bound) {
    using Kind = ParamValue::Kind;
    const Dbms dbms = traits_->dbms;
    SQLSMALLINT cType = SQL_C_CHAR;
    SQLSMALLINT sqlType = SQL_VARCHAR;
    SQLULEN size = 0;
    SQLSMALLINT digits = 0;
    SQLPOINTER buffer = nullptr;
    SQLLEN bufferLength = 0;
    // Reset for each value, so a parameter that was null last time is not null now.
    bound.indicator = 0;

    const auto declare = [&](const Declaration& declaration) {
        cType = declaration.cType;
        sqlType = declaration.sqlType;
        size = declaration.size;
        digits = declaration.digits;
    };
    const auto bindText = [&](const std::string& text, bool wide, bool atExecution) {
        if (wide) {
            const std::string utf16 = Utf8ToUtf16Le(text);
            bound.data.assign(utf16.data(), utf16.size());  // into the buffer it has
        } else {
            bound.data.assign(text);
        }
        // The length passed on is in characters for narrow text (bytes) and in UTF-16 units for
        // wide text. Example: "héllo" is 6 UTF-8 bytes, 10 UTF-16 bytes and 5 units.
        const std::size_t length = wide ? bound.data.size() / sizeof(SQLWCHAR) : bound.data.size();
        declare(TextDeclaration(length, wide, atExecution, dbms));
    };
    const auto bindNumber = [&](SQLSMALLINT numberCType, SQLSMALLINT numberSqlType, SQLULEN numberSize, void* data) {
        cType = numberCType;
        sqlType = numberSqlType;
        size = numberSize;
        buffer = data;
    };
    const auto bindBytes = [&](const std::string& bytes, bool atExecution) {
        bound.data = bytes;
        declare(BinaryDeclaration(bytes.size(), atExecution, dbms));
    };

    switch (value.kind) {
        case Kind::Unbound:
            // Parameters are numbered from 1 here.
            throw Error("Parameter " + std::to_string(number) + " has no value.");
        case Kind::Null: {
            declare(NullDeclaration(value.type, dbms));
            bound.indicator = SQL_NULL_DATA;
            // Any non-null address will do here, since the indicator marks the value as null.
            buffer = &bound.bit;
            break;
        }
        case Kind::Text:
            // Plain text is sent as UTF-16 only when the connection uses Unicode; WideText always
            // is, and TextLob is when either the value or the connection asks for it.
            bindText(value.text, traits_->useUnicode, false);
            break;
        case Kind::WideText:
            bindText(value.text, true, false);
            break;
        case Kind::TextLob:
            bindText(value.text, value.wide || traits_->useUnicode, true);
            break;
        case Kind::Bytes:
            bindBytes(value.text, false);
            break;
        case Kind::BinaryLob:
            bindBytes(value.text, true);
            break;
        case Kind::Int32:
            // The integer is narrowed to 32 bits as it stands.
            bound.int32 = static_cast<SQLINTEGER>(value.integer);
            bindNumber(SQL_C_SLONG, SQL_INTEGER, 10, &bound.int32);
            break;
        case Kind::Int64:
            bound.int64 = value.integer;
            bindNumber(SQL_C_SBIGINT, SQL_BIGINT, 19, &bound.int64);
            break;
        case Kind::Double:
            bound.real = value.real;
            bindNumber(SQL_C_DOUBLE, SQL_DOUBLE, 15, &bound.real);
            break;
        case Kind::Boolean:
            // DB2 before 11.1 has no BOOLEAN: its flags are SMALLINT.
            bound.bit = value.boolean ? 1 : 0;
            bindNumber(SQL_C_BIT, FlagSqlType(dbms), 1, &bound.bit);
            break;
        case Kind::Decimal: {
            // The decimal goes as narrow text. Its precision and scale come from the text itself,
            // and because its cType is SQL_C_CHAR it takes the variable-length path below.
            const PlainDecimal decimal = ToPlainDecimal(value.text);
            bound.data = decimal.text;
            cType = SQL_C_CHAR;
            sqlType = SQL_DECIMAL;
            size = decimal.precision;
            digits = static_cast<SQLSMALLINT>(decimal.scale);
            break;
        }
    }

    bound.cType = cType;
    // Text, binary and decimal values have a buffer and a length; numbers point at their fixed
    // field.
    const bool variable = cType == SQL_C_CHAR || cType == SQL_C_WCHAR || cType == SQL_C_BINARY;
    // Null values keep SQL_NULL_DATA and no buffer.
    if (variable && bound.indicator != SQL_NULL_DATA) {
        const bool atExecution = value.kind == Kind::TextLob || value.kind == Kind::BinaryLob;
        if (atExecution) {
            // The token SQLParamData hands back: the parameter's number.
            buffer = reinterpret_cast<SQLPOINTER>(static_cast<std::uintptr_t>(number));
            // The driver is told the total length, and the bytes follow in SendDataAtExecution.
            bound.indicator = SQL_LEN_DATA_AT_EXEC(static_cast<SQLLEN>(bound.data.size()));
        } else {
            buffer = bound.data.data();
            bufferLength = static_cast<SQLLEN>(bound.data.capacity());
            bound.indicator = static_cast<SQLLEN>(bound.data.size());
        }
    }
    const BoundParam::Binding binding{cType, sqlType, size, digits, buffer, bufferLength};
    if (bound.isBound && binding == bound.binding) return;
    // Cleared before the call, so a failed SQLBindParameter forces a rebind next time.
    bound.isBound = false;
    Check(SQLBindParameter(statement_.Get(), number, SQL_PARAM_INPUT, cType, sqlType, size, digits, buffer,
                           bufferLength, &bound.indicator),
          "SQLBindParameter");
    bound.binding = binding;
    bound.isBound = true;
}

SQLRETURN OdbcStatement::SendDataAtExecution(SQLRETURN rc) {
    // The 64 KiB buffer is allocated on first need and kept for the statement's life.
    if (chunk_.empty()) chunk_.resize(kChunkBytes);
    try {
        while (rc == SQL_NEED_DATA) {
            SQLPOINTER token = nullptr;
            // The token is the parameter number stored as the buffer in BindParam. Any return
            // other than SQL_NEED_DATA is the execution's own result and goes back to Execute.
            rc = SQLParamData(statement_.Get(), &token);
            if (rc != SQL_NEED_DATA) break;
            const auto number = static_cast<std::size_t>(reinterpret_cast<std::uintptr_t>(token));
            // Tokens outside 1 to the number of bound parameters are refused.
            if (number == 0 || number > params_.size()) throw Error("The ODBC driver asked for an unknown parameter.");
            const BoundParam& param = params_[number - 1];
            const std::string& data = param.data;
            if (data.empty()) {
                // An empty value still takes one zero-length SQLPutData, so the driver gets its
                // data.
                Check(SQLPutData(statement_.Get(), chunk_.data(), 0), "SQLPutData");
                continue;
            }
            std::size_t offset = 0;
            while (offset < data.size()) {
                const std::size_t piece = PieceLength(data, offset, kChunkBytes, param.cType);
                Check(SQLPutData(statement_.Get(), const_cast<char*>(data.data() + offset), static_cast<SQLLEN>(piece)),
                      "SQLPutData");
                offset += piece;
            }
        }
    } catch (...) {
        // Leave the need-data state, so that the statement can run again.
        SQLCancel(statement_.Get());
        throw;
    }
    return rc;
}

void OdbcStatement::OpenResult(SQLSMALLINT columnCount) {
    const SQLHSTMT handle = statement_.Get();
    // Drops the previous result's column bindings, which point into buffers about to be replaced.
    Check(SQLFreeStmt(handle, SQL_UNBIND), "SQLFreeStmt");
    columns_.assign(static_cast<std::size_t>(columnCount), ColumnInfo{});
    results_.assign(static_cast<std::size_t>(columnCount), ResultColumn{});
    hasLongColumns_ = false;
    for (SQLSMALLINT i = 0; i < columnCount; ++i) {
        std::vector<SQLWCHAR> name(256);
        SQLSMALLINT nameLength = 0, sqlType = 0, digits = 0, nullable = 0;
        SQLULEN size = 0;
        const auto describe = [&] {
            Check(SQLDescribeColW(handle, static_cast<SQLUSMALLINT>(i + 1), name.data(),
                                  static_cast<SQLSMALLINT>(name.size()), &nameLength, &sqlType, &size, &digits,
                                  &nullable),
                  "SQLDescribeCol");
        };
        describe();
        // nameLength is the full name's length in characters. When it does not fit with its
        // terminator, the buffer is enlarged and the column described again.
        if (static_cast<std::size_t>(nameLength) >= name.size()) {
            name.resize(static_cast<std::size_t>(nameLength) + 1);
            describe();
        }
        ColumnInfo& info = columns_[static_cast<std::size_t>(i)];
        info.name = FromSqlWide(name.data(), static_cast<std::size_t>(nameLength));
        info.type = FieldTypeOfSqlType(sqlType, size, digits);
        // Unlimited types report size 0, and precision is capped at 1,000,000.
        info.size = IsUnlimitedSize(size) ? 0 : static_cast<std::int64_t>(size);
        info.precision = static_cast<int>(std::min<SQLULEN>(size, 1000000));
        info.scale = digits;
        LayOutColumn(results_[static_cast<std::size_t>(i)], sqlType, size, digits);
    }
    // Without SQL_GD_ANY_COLUMN, SQLGetData reads only columns after the
    // last bound one: everything after the first long column is read whole.
    bool readWhole = false;
    // Example: with columns int, text(max), int and a driver without SQL_GD_ANY_COLUMN, the last
    // int is also read whole; with it, that int stays bound.
    for (ResultColumn& column : results_) {
        if (!column.bound) readWhole = true;
        else if (readWhole && !traits_->getDataAnyColumn) column.bound = false;
        if (!column.bound) hasLongColumns_ = true;
    }
    // Reading long columns inside a block needs SQL_GD_BLOCK, so without it each fetch brings one
    // row.
    rowSetSize_ = hasLongColumns_ && !traits_->getDataBlock ? 1 : static_cast<SQLULEN>(rowsPerFetch_);
    SQLRETURN rc = SQLSetStmtAttr(handle, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(rowSetSize_), 0);
    Check(rc, "SQLSetStmtAttr(SQL_ATTR_ROW_ARRAY_SIZE)");
    // SQL_SUCCESS_WITH_INFO here means the driver changed the size; the size it took is read back,
    // and a failed read or a 0 keeps the requested one.
    if (rc == SQL_SUCCESS_WITH_INFO) {
        // The driver chose another size.
        SQLULEN actual = rowSetSize_;
        if (SQL_SUCCEEDED(SQLGetStmtAttr(handle, SQL_ATTR_ROW_ARRAY_SIZE, &actual, 0, nullptr)) && actual > 0) {
            rowSetSize_ = actual;
        }
    }
    rowStatus_.assign(rowSetSize_, SQL_ROW_NOROW);
    Check(SQLSetStmtAttr(handle, SQL_ATTR_ROW_STATUS_PTR, rowStatus_.data(), 0), "SQLSetStmtAttr");
    Check(SQLSetStmtAttr(handle, SQL_ATTR_ROWS_FETCHED_PTR, &rowsFetched_, 0), "SQLSetStmtAttr");
    for (std::size_t i = 0; i < results_.size(); ++i) {
        ResultColumn& column = results_[i];
        if (!column.bound) continue;
        // Example: a narrow varchar(10) (width 41) in a block of 100 rows takes 4,100 bytes.
        column.data.assign(static_cast<std::size_t>(column.width) * rowSetSize_, 0);
        column.indicators.assign(rowSetSize_, 0);
        Check(SQLBindCol(handle, static_cast<SQLUSMALLINT>(i + 1), column.cType, column.data.data(), column.width,
                         column.indicators.data()),
              "SQLBindCol");
    }
    if (hasLongColumns_ && chunk_.empty()) chunk_.resize(kChunkBytes);
    rowsFetched_ = 0;
    currentRow_ = 0;
    cursorOpen_ = true;
    finished_ = false;
}

// Chooses, from the column's field type, its storage, C type, cell width and whether it is bound.
// Sizes above 8000 or unlimited are read whole; otherwise each column is bound except ftMemo,
// ftWideMemo, ftBlob and types of no known kind.
void OdbcStatement::LayOutColumn(ResultColumn& column, SQLSMALLINT sqlType, SQLULEN size, SQLSMALLINT digits) {
    using enum TFieldType;
    const TFieldType type = FieldTypeOfSqlType(sqlType, size, digits);
    const bool tooLong = IsUnlimitedSize(size) || size > kBoundSizeLimit;
    const auto text = [&](bool wide, bool readWhole) {
        column.storage = wide ? OdbcStorage::WChar : OdbcStorage::Char;
        column.cType = wide ? SQL_C_WCHAR : SQL_C_CHAR;
        column.bound = !readWhole && !tooLong;
        const auto characters = static_cast<SQLLEN>(size);
        column.width = wide ? (characters * kUtf16UnitsPerCharacter + 1) * static_cast<SQLLEN>(sizeof(SQLWCHAR))
                            : characters * kUtf8BytesPerCharacter + 1;
    };
    const auto fixed = [&](OdbcStorage storage, SQLSMALLINT cType, SQLLEN width) {
        column.storage = storage;
        column.cType = cType;
        column.width = width;
        column.bound = true;
    };
    switch (type) {
        case ftFixedChar:
        case ftString:
        case ftMemo:
            text(traits_->useUnicode, type == ftMemo);
            break;
        case ftFixedWideChar:
        case ftWideMemo:
            // In a UTF-8 process, and not on SQL Server, national text follows UseUnicode;
            // otherwise it is always read as UTF-16.
            text(traits_->wideTextAsNarrow ? traits_->useUnicode : true, type == ftWideMemo);
            break;
        case ftWideString:
            // Types of no known kind come as the driver's wide text, whole.
            if (sqlType != SQL_WVARCHAR && sqlType != kSqlDb2VarGraphic) text(true, true);
            else text(traits_->wideTextAsNarrow ? traits_->useUnicode : true, false);
            break;
        case ftSmallint:
        case ftInteger:
        case ftLargeint:
            // Every integer size is read as a 64-bit value.
            fixed(OdbcStorage::Integer, SQL_C_SBIGINT, sizeof(SQLBIGINT));
            break;
        case ftBoolean:
            fixed(OdbcStorage::Bit, SQL_C_BIT, 1);
            break;
        case ftFloat:
            if (sqlType == SQL_REAL) fixed(OdbcStorage::Real, SQL_C_FLOAT, sizeof(SQLREAL));
            else fixed(OdbcStorage::Double, SQL_C_DOUBLE, sizeof(SQLDOUBLE));
            break;
        case ftBCD:
            fixed(OdbcStorage::DecimalText, SQL_C_CHAR,
                  std::max<SQLLEN>(static_cast<SQLLEN>(std::min<SQLULEN>(size, kBoundSizeLimit)) + 3, kDecimalTextBytes));
            break;
        case ftDate:
            fixed(OdbcStorage::Date, SQL_C_TYPE_DATE, sizeof(SQL_DATE_STRUCT));
            break;
        case ftTime:
            // The time structure has no fraction: times with one come as text.
            if (digits > 0 || sqlType == kSqlSsTime2) fixed(OdbcStorage::TimeText, SQL_C_CHAR, kShortTextBytes);
            else fixed(OdbcStorage::Time, SQL_C_TYPE_TIME, sizeof(SQL_TIME_STRUCT));
            break;
        case ftDateTime:
        case ftTimeStamp:
            fixed(OdbcStorage::Timestamp, SQL_C_TYPE_TIMESTAMP, sizeof(SQL_TIMESTAMP_STRUCT));
            break;
        case ftTimeStampOffset:
            fixed(OdbcStorage::OffsetText, SQL_C_CHAR, kShortTextBytes);
            break;
        case ftGuid:
            fixed(OdbcStorage::Char, SQL_C_CHAR, kShortTextBytes);
            break;
        case ftBytes:
        case ftVarBytes:
        case ftBlob:
            column.storage = OdbcStorage::Binary;
            column.cType = SQL_C_BINARY;
            // Binary cells hold min(size, 8000) bytes with a minimum of 1; ftBlob is always read
            // whole.
            column.width = static_cast<SQLLEN>(std::max<SQLULEN>(std::min(size, kBoundSizeLimit), 1));
            column.bound = type != ftBlob && !tooLong;
            break;
        default:
            text(true, true);
            break;
    }
}

// The return code of SQLCancel is not checked.
void OdbcStatement::Cancel() { SQLCancel(statement_.Get()); }

bool OdbcStatement::Fetch() {
    // Example: 250 rows with blocks of 100 come as 100, 100 and 50, and then SQL_NO_DATA ends the
    // cursor.
    if (!cursorOpen_ || finished_) return false;
    // Rows left in the current block are served without calling the driver.
    if (currentRow_ + 1 < rowsFetched_) {
        ++currentRow_;
        if (hasLongColumns_) ReadLongColumns();
        return true;
    }
    // Reset before SQLFetch, so a driver that reports no rows ends the cursor instead of serving
    // the previous block.
    rowsFetched_ = 0;
    const SQLRETURN rc = SQLFetch(statement_.Get());
    if (rc == SQL_NO_DATA) {
        finished_ = true;
        return false;
    }
    Check(rc, "SQLFetch");
    currentRow_ = 0;
    if (rowsFetched_ == 0) {
        finished_ = true;
        return false;
    }
    // The whole block is checked once, when it arrives.
    CheckFetchedRows();
    if (hasLongColumns_) ReadLongColumns();
    return true;
}

// Raises on a row the driver marks as an error. It also throws when a bound text or binary cell
// was cut short (for example, a narrow width of 41 leaves room for 40 bytes); fixed-size cells are
// skipped.
void OdbcStatement::CheckFetchedRows() {
    for (SQLULEN row = 0; row < rowsFetched_; ++row) {
        if (rowStatus_[row] == SQL_ROW_ERROR) RaiseOdbcError(SQL_HANDLE_STMT, statement_.Get(), "SQLFetch", traits_->password);
        for (std::size_t i = 0; i < results_.size(); ++i) {
            const ResultColumn& column = results_[i];
            if (!column.bound || (column.Terminator() == 0 && column.cType != SQL_C_BINARY)) continue;
            const SQLLEN indicator = column.indicators[row];
            if (indicator == SQL_NULL_DATA) continue;
            if (indicator == SQL_NO_TOTAL || indicator > column.width - column.Terminator()) {
                throw Error("The value of column \"" + columns_[i].name + "\" is longer than the column's declared size (" +
                            std::to_string(columns_[i].size) +
                            "), so it cannot be read whole. Cast the column to a longer type in the query.");
            }
        }
    }
}

void OdbcStatement::ReadLongColumns() {
    // Rows are 1-based for SQLSetPos. Blocks larger than 1 happen only with SQL_GD_BLOCK, which
    // allows SQLGetData within a block.
    if (rowSetSize_ > 1) {
        Check(SQLSetPos(statement_.Get(), static_cast<SQLSETPOSIROW>(currentRow_ + 1), SQL_POSITION, SQL_LOCK_NO_CHANGE),
              "SQLSetPos");
    }
    // Unbound columns are read in increasing column order, once for each row.
    for (std::size_t i = 0; i < results_.size(); ++i) {
        if (!results_[i].bound) ReadWhole(static_cast<SQLUSMALLINT>(i + 1), results_[i]);
    }
}

// Example: 150,000 narrow bytes with a 65,536-byte chunk (room of 65,535) come as 65,535, 65,535
// and 18,930 bytes. Each call fills the chunk, less the terminator, until the reported length
// fits.
void OdbcStatement::ReadWhole(SQLUSMALLINT number, ResultColumn& column) {
    column.value.clear();
    column.valueNull = false;
    const SQLLEN room = static_cast<SQLLEN>(chunk_.size()) - column.Terminator();
    for (;;) {
        SQLLEN indicator = 0;
        const SQLRETURN rc = SQLGetData(statement_.Get(), number, column.cType, chunk_.data(),
                                        static_cast<SQLLEN>(chunk_.size()), &indicator);
        // SQL_NO_DATA ends a value whose last piece was already taken whole.
        if (rc == SQL_NO_DATA) break;
        Check(rc, "SQLGetData");
        if (indicator == SQL_NULL_DATA) {
            column.valueNull = true;
            break;
        }
        if (indicator == SQL_NO_TOTAL || indicator > room) {
            column.value.append(chunk_.data(), static_cast<std::size_t>(room));
            continue;
        }
        column.value.append(chunk_.data(), static_cast<std::size_t>(indicator));
        break;
    }
}

void OdbcStatement::CloseCursor() {
    if (!cursorOpen_) return;
    // The state is cleared before SQLFreeStmt, so a failing close still leaves the statement
    // marked closed.
    cursorOpen_ = false;
    finished_ = true;
    rowsFetched_ = 0;
    Check(SQLFreeStmt(statement_.Get(), SQL_CLOSE), "SQLFreeStmt");
}

const OdbcStatement::ResultColumn& OdbcStatement::At(int column) const {
    // Column indexes are 0-based; with no open cursor every index is out of range.
    if (!cursorOpen_ || column < 0 || static_cast<std::size_t>(column) >= results_.size()) {
        throw Error("Field index " + std::to_string(column) + " out of range.");
    }
    return results_[static_cast<std::size_t>(column)];
}

OdbcStatement::ResultColumn& OdbcStatement::At(int column) {
    return const_cast<ResultColumn&>(static_cast<const OdbcStatement*>(this)->At(column));
}

bool OdbcStatement::IsNull(int column) {
    const ResultColumn& c = At(column);
    return c.bound ? c.indicators[currentRow_] == SQL_NULL_DATA : c.valueNull;
}

std::string_view OdbcStatement::RawValue(const ResultColumn& c) const {
    if (!c.bound) return c.value;
    const SQLLEN indicator = c.indicators[currentRow_];
    // Example: row 2 of a column 41 bytes wide starts at offset 82.
    const char* cell = c.data.data() + currentRow_ * static_cast<SQLULEN>(c.width);
    const bool variable = c.cType == SQL_C_CHAR || c.cType == SQL_C_WCHAR || c.cType == SQL_C_BINARY;
    // Variable-length cells take the driver's length (a negative one counts as 0); fixed-size
    // cells take the full width.
    return std::string_view(cell, variable ? static_cast<std::size_t>(std::max<SQLLEN>(indicator, 0))
                                           : static_cast<std::size_t>(c.width));
}

std::string OdbcStatement::Text(int column) {
    std::string text;
    ReadText(column, text);
    return text;
}

void OdbcStatement::ReadText(int column, std::string& into) {
    const ResultColumn& c = At(column);
    // A null cell gives empty text, so only IsNull can tell null from an empty value.
    if (c.bound ? c.indicators[currentRow_] == SQL_NULL_DATA : c.valueNull) {
        into.clear();
        return;
    }
    const std::string_view raw = RawValue(c);
    switch (c.storage) {
        case OdbcStorage::Char:
        case OdbcStorage::TimeText:
        case OdbcStorage::OffsetText:
        case OdbcStorage::Binary: into.assign(raw); return;
        case OdbcStorage::DecimalText: into = NormalizeDecimalText(raw); return;
        case OdbcStorage::WChar: into = Utf16LeToUtf8(raw); return;
        case OdbcStorage::Integer: into = std::to_string(FixedValue<SQLBIGINT>(raw)); return;
        case OdbcStorage::Double: into = FloatText(FixedValue<SQLDOUBLE>(raw)); return;
        case OdbcStorage::Real: into = FloatText(FixedValue<SQLREAL>(raw)); return;
        // Bit cells give "1" for any nonzero byte and "0" otherwise.
        case OdbcStorage::Bit: into = raw[0] != 0 ? "1" : "0"; return;
        case OdbcStorage::Date: into = DateTimeText(DateTimeOf(c, column), true, false); return;
        case OdbcStorage::Time: into = DateTimeText(DateTimeOf(c, column), false, true); return;
        case OdbcStorage::Timestamp: into = DateTimeText(DateTimeOf(c, column), true, true); return;
    }
    into.clear();
}

std::string OdbcStatement::Bytes(int column) {
    const ResultColumn& c = At(column);
    // Only binary columns return raw bytes; every other column gives its text.
    if (c.storage != OdbcStorage::Binary) return Text(column);
    return IsNull(column) ? std::string() : std::string(RawValue(c));
}

SqlDateTime OdbcStatement::DateTime(int column) {
    const ResultColumn& c = At(column);
    // A null cell gives a default SqlDateTime.
    if (IsNull(column)) return {};
    return DateTimeOf(c, column);
}

SqlDateTime OdbcStatement::DateTimeOf(const ResultColumn& c, int column) const {
    SqlDateTime value;
    const std::string_view raw = RawValue(c);
    switch (c.storage) {
        // Date storage fills only the date fields and Time only the time fields; the rest keep
        // SqlDateTime's defaults.
        case OdbcStorage::Date: {
            const auto date = FixedValue<SQL_DATE_STRUCT>(raw);
            value.year = date.year;
            value.month = date.month;
            value.day = date.day;
            return value;
        }
        case OdbcStorage::Time: {
            const auto time = FixedValue<SQL_TIME_STRUCT>(raw);
            value.hour = time.hour;
            value.minute = time.minute;
            value.second = time.second;
            return value;
        }
        case OdbcStorage::Timestamp: {
            const auto stamp = FixedValue<SQL_TIMESTAMP_STRUCT>(raw);
            value.year = stamp.year;
            value.month = stamp.month;
            value.day = stamp.day;
            value.hour = stamp.hour;
            value.minute = stamp.minute;
            value.second = stamp.second;
            value.nanosecond = stamp.fraction;  // ODBC fractions are nanoseconds
            return value;
        }
        case OdbcStorage::TimeText:
        // Times with fractions and offsets are held as text and parsed here.
        case OdbcStorage::OffsetText: return ParseDateTimeText(raw, columns_[static_cast<std::size_t>(column)].name);
        default: throw Error("Column \"" + columns_[static_cast<std::size_t>(column)].name + "\" is not a date or time column.");
    }
}

}  // namespace tabvane
