// The baselines of the end-to-end benchmark: the least a client must do to
// copy a query's rows into a table through ODBC, without the product. It
// fetches the source rows in blocks of 1000 and inserts them with one
// prepared statement: one row per execute with a commit every 1000 rows
// ("row"); 1000 rows per execute through parameter arrays ("array"),
// committing after every array; or one multi-row insert
// "values (?,..),(?,..),..." of 100 rows per execute with a commit every
// 1000 rows ("values"; ROWS rows per execute instead, from 1 to 1000).
// "values-datecall" is "values" with the statement tabvane sends for the
// same table: the timestamp goes through the stand-in's TIMESTAMP_FORMAT
// with six fraction digits, row by row, so that the server does the same
// work for both and the difference is the client's.
//
//   tabvane_raw_odbc_load <source connection> <target connection> row|array|values|values-datecall [ROWS]
#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kBlock = 1000;
constexpr int kColumns = 5;
constexpr int kValuesRows = 100;  // rows of one multi-row insert unless given
constexpr SQLLEN kWidths[kColumns] = {16, 48, 24, 40, 216};  // id, name, amount, created, note as text

void Check(SQLRETURN rc, SQLSMALLINT type, SQLHANDLE handle, const char* what) {
    if (SQL_SUCCEEDED(rc)) return;
    SQLCHAR state[6], text[1024];
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    SQLGetDiagRec(type, handle, 1, state, &native, text, sizeof text, &length);
    std::fprintf(stderr, "%s failed: %s %s\n", what, state, text);
    std::exit(1);
}

SQLHDBC Connect(SQLHENV env, const char* connection) {
    SQLHDBC dbc = nullptr;
    SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc);
    Check(SQLDriverConnect(dbc, nullptr, (SQLCHAR*)connection, SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT),
          SQL_HANDLE_DBC, dbc, "connect");
    return dbc;
}

// A block of rows as text columns.
struct Block {
    std::vector<char> data[kColumns];
    std::vector<SQLLEN> lengths[kColumns];
    Block() {
        for (int c = 0; c < kColumns; ++c) {
            data[c].resize(kBlock * kWidths[c]);
            lengths[c].resize(kBlock);
        }
    }
};

const char kInsert[] = "insert into \"DB2INST1\".\"ORDERS\" (\"ID\",\"NAME\",\"AMOUNT\",\"CREATED\",\"NOTE\") values ";
const SQLSMALLINT kSqlTypes[kColumns] = {SQL_INTEGER, SQL_VARCHAR, SQL_DECIMAL, SQL_TYPE_TIMESTAMP, SQL_VARCHAR};
const SQLSMALLINT kDateCallSqlTypes[kColumns] = {SQL_INTEGER, SQL_VARCHAR, SQL_DECIMAL, SQL_VARCHAR, SQL_VARCHAR};
const char kMarkers[] = "(?,?,?,?,?)";
const char kDateCallMarkers[] = "(?,?,?,TIMESTAMP_FORMAT(?,'YYYY-MM-DD HH24:MI:SS.FF6'),?)";
constexpr int kCreated = 3;  // the timestamp column
constexpr SQLLEN kSecondsLength = 19;  // "yyyy-mm-dd hh:mi:ss"

bool dateCall = false;  // "values-datecall"

// A prepared insert of `rows` rows of markers.
SQLHSTMT PrepareInsert(SQLHDBC target, int rows) {
    std::string sql = kInsert;
    for (int r = 0; r < rows; ++r) {
        if (r) sql += ",";
        sql += dateCall ? kDateCallMarkers : kMarkers;
    }
    SQLHSTMT insert = nullptr;
    SQLAllocHandle(SQL_HANDLE_STMT, target, &insert);
    Check(SQLPrepare(insert, (SQLCHAR*)sql.c_str(), SQL_NTS), SQL_HANDLE_STMT, insert, "prepare");
    return insert;
}

// Binds rows first..first+rows-1 of the block to the markers of a
// multi-row insert, row after row.
void BindRows(SQLHSTMT insert, Block& block, SQLULEN first, int rows) {
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            const SQLSMALLINT sqlType = dateCall ? kDateCallSqlTypes[c] : kSqlTypes[c];
            SQLBindParameter(insert, static_cast<SQLUSMALLINT>(r * kColumns + c + 1), SQL_PARAM_INPUT, SQL_C_CHAR,
                             sqlType, kWidths[c], c == 2 ? 2 : 0, block.data[c].data() + (first + r) * kWidths[c],
                             kWidths[c], &block.lengths[c][first + r]);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int valuesRows = argc == 5 ? std::atoi(argv[4]) : kValuesRows;
    if ((argc != 4 && argc != 5) || valuesRows < 1 || valuesRows > kBlock) {
        std::fprintf(stderr,
                     "usage: %s <source connection> <target connection> row|array|values|values-datecall [ROWS]\n",
                     argv[0]);
        return 2;
    }
    const bool arrays = std::strcmp(argv[3], "array") == 0;
    dateCall = std::strcmp(argv[3], "values-datecall") == 0;
    const bool values = dateCall || std::strcmp(argv[3], "values") == 0;
    SQLHENV env = nullptr;
    SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env);
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, (SQLPOINTER)SQL_OV_ODBC3, 0);
    SQLHDBC source = Connect(env, argv[1]);
    SQLHDBC target = Connect(env, argv[2]);
    SQLSetConnectAttr(target, SQL_ATTR_AUTOCOMMIT, (SQLPOINTER)SQL_AUTOCOMMIT_OFF, 0);

    SQLHSTMT select = nullptr, insert = nullptr;
    SQLAllocHandle(SQL_HANDLE_STMT, source, &select);
    Block block;
    SQLULEN fetched = 0;
    SQLSetStmtAttr(select, SQL_ATTR_ROW_ARRAY_SIZE, (SQLPOINTER)(SQLULEN)kBlock, 0);
    SQLSetStmtAttr(select, SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0);
    for (int c = 0; c < kColumns; ++c) {
        SQLBindCol(select, c + 1, SQL_C_CHAR, block.data[c].data(), kWidths[c], block.lengths[c].data());
    }
    Check(SQLExecDirect(select, (SQLCHAR*)"select id, name, amount, created, note from orders", SQL_NTS),
          SQL_HANDLE_STMT, select, "select");

    insert = PrepareInsert(target, values ? valuesRows : 1);
    const SQLSMALLINT* sqlTypes = kSqlTypes;
    long rows = 0;
    const auto start = std::chrono::steady_clock::now();
    while (SQL_SUCCEEDED(SQLFetch(select))) {
        if (values) {
            if (dateCall) {
                // Whole seconds get the six fraction digits of the format.
                for (SQLULEN r = 0; r < fetched; ++r) {
                    if (block.lengths[kCreated][r] != kSecondsLength) continue;
                    std::memcpy(block.data[kCreated].data() + r * kWidths[kCreated] + kSecondsLength, ".000000", 8);
                    block.lengths[kCreated][r] = kSecondsLength + 7;
                }
            }
            for (SQLULEN first = 0; first < fetched; first += valuesRows) {
                const int count = static_cast<int>(std::min<SQLULEN>(valuesRows, fetched - first));
                SQLHSTMT statement = count == valuesRows ? insert : PrepareInsert(target, count);
                BindRows(statement, block, first, count);
                Check(SQLExecute(statement), SQL_HANDLE_STMT, statement, "insert");
                if (statement != insert) SQLFreeHandle(SQL_HANDLE_STMT, statement);
                rows += count;
            }
            SQLEndTran(SQL_HANDLE_DBC, target, SQL_COMMIT);
            continue;
        }
        if (arrays) {
            SQLSetStmtAttr(insert, SQL_ATTR_PARAMSET_SIZE, (SQLPOINTER)fetched, 0);
            for (int c = 0; c < kColumns; ++c) {
                SQLBindParameter(insert, c + 1, SQL_PARAM_INPUT, SQL_C_CHAR, sqlTypes[c], kWidths[c], c == 2 ? 2 : 0,
                                 block.data[c].data(), kWidths[c], block.lengths[c].data());
            }
            Check(SQLExecute(insert), SQL_HANDLE_STMT, insert, "insert");
            rows += static_cast<long>(fetched);
            SQLEndTran(SQL_HANDLE_DBC, target, SQL_COMMIT);
            continue;
        }
        for (SQLULEN r = 0; r < fetched; ++r) {
            for (int c = 0; c < kColumns; ++c) {
                SQLBindParameter(insert, c + 1, SQL_PARAM_INPUT, SQL_C_CHAR, sqlTypes[c], kWidths[c], c == 2 ? 2 : 0,
                                 block.data[c].data() + r * kWidths[c], kWidths[c], &block.lengths[c][r]);
            }
            Check(SQLExecute(insert), SQL_HANDLE_STMT, insert, "insert");
            if (++rows % 1000 == 0) SQLEndTran(SQL_HANDLE_DBC, target, SQL_COMMIT);
        }
    }
    SQLEndTran(SQL_HANDLE_DBC, target, SQL_COMMIT);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%ld rows in %.3f s\n", rows, seconds);
    SQLFreeHandle(SQL_HANDLE_STMT, insert);
    SQLFreeHandle(SQL_HANDLE_STMT, select);
    SQLDisconnect(source);
    SQLDisconnect(target);
    return 0;
}
