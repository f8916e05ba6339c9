// Fetching and one-row-per-execute prepared inserts into PostgreSQL:
// through the access layer, and through a minimal raw ODBC loop that does
// the same work (the same statements, rows per fetch, commits and texts).
#include "access/Connection.h"
#include "access/Query.h"
#include "access/odbc/OdbcProvider.h"
#include "support/postgres/PostgresServer.h"

#include <benchmark/benchmark.h>
#include <sql.h>
#include <sqlext.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace tabvane {
namespace {

constexpr int kFetchRows = 100000;
constexpr int kInsertRows = 20000;
constexpr int kRowsPerFetch = 50;
constexpr int kCommitEvery = 1000;
constexpr char kSelect[] = "select id, name, amount, created, note from acc_bench_source order by id";
constexpr char kInsert[] =
    "insert into acc_bench_target (id, name, amount, created, note) values (?, ?, ?, cast(? as timestamp), ?)";
constexpr char kNamedInsert[] =
    "insert into acc_bench_target (id, name, amount, created, note) "
    "values (:id, :name, :amount, cast(:created as timestamp), :note)";

test::PostgresServer server;

// Registers an ODBC provider under the name "DB2" built from the server's ODBC template, then
// selects it by that name. The port comes from the global server, so this must run only after
// BenchmarkServer has filled it in. Both Layer benchmarks and CreateTables call it.
void Connect(Connection& connection) {
    RegisterProvider(std::make_shared<OdbcProvider>("DB2", OdbcServerKind::Db2, server.odbcTemplate));
    connection.SetProviderName("DB2");
    connection.SetServer("127.0.0.1");
    connection.SetPort(server.port);
    connection.SetDatabase("postgres");
    connection.SetUserName("postgres");
    connection.Open();
}

// Runs a single statement through a temporary Query that is destroyed on return. It is used for
// DDL, the truncate and the bulk fill, none of which return rows.
void Execute(Connection& connection, const std::string& sql) {
    Query query(&connection);
    query.SetSql(sql);
    query.Execute();
}

// The raw side: handles and a check that stops the benchmark.
struct Raw {
    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    SQLHSTMT stmt = SQL_NULL_HSTMT;

    // Only the connect call is checked, and a failure there throws. The connection text is the
    // server's ODBC string with BoolsAsChar=0 appended.
    Raw() {
        SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env);
        SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc);
        const std::string text = server.odbc + ";BoolsAsChar=0";
        Check(SQLDriverConnect(dbc, nullptr, (SQLCHAR*)text.c_str(), SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT));
        SQLAllocHandle(SQL_HANDLE_STMT, dbc, &stmt);
    }
    // Frees the handles in the reverse order of their allocation: the statement, then the
    // disconnect, then the connection, then the environment.
    ~Raw() {
        SQLFreeHandle(SQL_HANDLE_STMT, stmt);
        SQLDisconnect(dbc);
        SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        SQLFreeHandle(SQL_HANDLE_ENV, env);
    }
    // Throws on any result that is not SQL_SUCCESS or SQL_SUCCESS_WITH_INFO, so a failed call
    // stops the benchmark.
    static void Check(SQLRETURN rc) {
        if (!SQL_SUCCEEDED(rc)) throw std::runtime_error("raw ODBC call failed");
    }
};

void LayerFetch(benchmark::State& state) {
    Connection connection;
    Connect(connection);
    for (auto _ : state) {
        Query query(&connection);
        query.SetRowsPerFetch(kRowsPerFetch);
        query.SetSql(kSelect);
        query.Open();
        std::size_t bytes = 0;
        for (; !query.Eof(); query.Next()) {
            // All five columns are turned into text, and their sizes are summed into bytes.
            // DoNotOptimize on that sum keeps the conversions from being dropped.
            for (int column = 0; column < 5; ++column) bytes += query.AsText(column).size();
        }
        benchmark::DoNotOptimize(bytes);
    }
    // Items are counted, not measured. For example, 3 iterations report 300000 rows, which is
    // correct only while CreateTables generates kFetchRows rows.
    state.SetItemsProcessed(state.iterations() * kFetchRows);
}

void RawFetch(benchmark::State& state) {
    Raw raw;
    for (auto _ : state) {
        // With these two attributes, each SQLFetch fills up to kRowsPerFetch rows of the bound
        // arrays and writes the count into fetched. For example, 100000 rows take 2000 full
        // fetches.
        SQLSetStmtAttr(raw.stmt, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(kRowsPerFetch), 0);
        SQLULEN fetched = 0;
        SQLSetStmtAttr(raw.stmt, SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0);
        SQLBIGINT id[kRowsPerFetch];
        // Binding is column-wise: each array holds one column for kRowsPerFetch rows. The
        // character columns are fetched as null-terminated text in fixed-width slots.
        SQLCHAR name[kRowsPerFetch][201], amount[kRowsPerFetch][128], note[kRowsPerFetch][801];
        SQL_TIMESTAMP_STRUCT created[kRowsPerFetch];
        // ind[c][row] receives each value's length, and the loop uses it as the string length.
        // CreateTables fills every column, so no row carries a null indicator.
        SQLLEN ind[5][kRowsPerFetch];
        // The columns are bound after the execute; the bindings take effect at the fetches that
        // follow.
        Raw::Check(SQLExecDirect(raw.stmt, (SQLCHAR*)kSelect, SQL_NTS));
        SQLBindCol(raw.stmt, 1, SQL_C_SBIGINT, id, sizeof id[0], ind[0]);
        SQLBindCol(raw.stmt, 2, SQL_C_CHAR, name, sizeof name[0], ind[1]);
        SQLBindCol(raw.stmt, 3, SQL_C_CHAR, amount, sizeof amount[0], ind[2]);
        SQLBindCol(raw.stmt, 4, SQL_C_TYPE_TIMESTAMP, created, sizeof created[0], ind[3]);
        SQLBindCol(raw.stmt, 5, SQL_C_CHAR, note, sizeof note[0], ind[4]);
        std::size_t bytes = 0;
        // The loop stops when SQLFetch returns SQL_NO_DATA. On a last, partial block, fetched
        // holds the number of valid rows.
        while (SQL_SUCCEEDED(SQLFetch(raw.stmt))) {
            for (SQLULEN row = 0; row < fetched; ++row) {
                bytes += std::to_string(id[row]).size();
                bytes += std::string(reinterpret_cast<char*>(name[row]), ind[1][row]).size();
                bytes += std::string(reinterpret_cast<char*>(amount[row]), ind[2][row]).size();
                char stamp[40];
                const SQL_TIMESTAMP_STRUCT& t = created[row];
                // Formats the timestamp to seconds only, for example "2024-03-05 10:11:13". That
                // is 19 characters, and any fraction is dropped.
                std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                              t.minute, t.second);
                bytes += std::string(stamp).size();
                bytes += std::string(reinterpret_cast<char*>(note[row]), ind[4][row]).size();
            }
        }
        // Closing the cursor and unbinding the columns leave the statement ready for the next
        // iteration's execute and binds.
        SQLFreeStmt(raw.stmt, SQL_CLOSE);
        SQLFreeStmt(raw.stmt, SQL_UNBIND);
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * kFetchRows);
}

std::string Name(int i) { return "name " + std::to_string(i); }
std::string Amount(int i) { return std::to_string(i) + ".25"; }
// The day cycles through 10 to 27. For example, i = 25 gives 10 + 7, so "2024-03-17 10:11:12".
std::string Created(int i) { return "2024-03-" + std::to_string(10 + i % 18) + " 10:11:12"; }
std::string Note(int i) { return "note of row " + std::to_string(i) + " with some more text in it"; }

void LayerInsert(benchmark::State& state) {
    Connection connection;
    Connect(connection);
    for (auto _ : state) {
        // The truncate is left out of the timing, so each timed pass inserts into an empty table.
        state.PauseTiming();
        Execute(connection, "truncate acc_bench_target");
        state.ResumeTiming();
        Query insert(&connection);
        insert.SetSql(kNamedInsert);
        // The prepare happens before ParamByName, and the returned references stay in use for
        // every row of the pass.
        insert.Prepare();
        TParam& id = insert.ParamByName("id");
        TParam& name = insert.ParamByName("name");
        TParam& amount = insert.ParamByName("amount");
        TParam& created = insert.ParamByName("created");
        TParam& note = insert.ParamByName("note");
        connection.StartTransaction();
        for (int i = 0; i < kInsertRows; ++i) {
            id.SetInteger(i);
            name.SetString(Name(i));
            amount.SetDecimal(Amount(i));
            created.SetString(Created(i));
            note.SetString(Note(i));
            insert.Execute();
            if ((i + 1) % kCommitEvery == 0) {
                connection.Commit();
                connection.StartTransaction();
            }
        }
        connection.Commit();
    }
    state.SetItemsProcessed(state.iterations() * kInsertRows);
}

void RawInsert(benchmark::State& state) {
    Raw raw;
    for (auto _ : state) {
        state.PauseTiming();
        Raw::Check(SQLExecDirect(raw.stmt, (SQLCHAR*)"truncate acc_bench_target", SQL_NTS));
        state.ResumeTiming();
        // The statement is prepared again in each iteration, because the same handle ran the
        // truncate just before.
        Raw::Check(SQLPrepare(raw.stmt, (SQLCHAR*)kInsert, SQL_NTS));
        SQLINTEGER id = 0;
        char name[64], amount[32], created[32], note[128];
        SQLLEN idInd = 0, nameInd = 0, amountInd = 0, createdInd = 0, noteInd = 0;
        // A zero indicator marks the value as non-null; for a fixed-size C type the length is not
        // read.
        SQLBindParameter(raw.stmt, 1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 10, 0, &id, 0, &idInd);
        SQLBindParameter(raw.stmt, 2, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 8000, 0, name, sizeof name, &nameInd);
        SQLBindParameter(raw.stmt, 3, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_DECIMAL, 12, 2, amount, sizeof amount, &amountInd);
        SQLBindParameter(raw.stmt, 4, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 8000, 0, created, sizeof created,
                         &createdInd);
        SQLBindParameter(raw.stmt, 5, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 8000, 0, note, sizeof note, &noteInd);
        SQLSetConnectAttr(raw.dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
        // Writes the text into the bound buffer, truncating it to the buffer size, and sets the
        // indicator to the text's full length.
        const auto copy = [](char* target, std::size_t size, const std::string& text, SQLLEN& indicator) {
            std::snprintf(target, size, "%s", text.c_str());
            indicator = static_cast<SQLLEN>(text.size());
        };
        for (int i = 0; i < kInsertRows; ++i) {
            id = i;
            copy(name, sizeof name, Name(i), nameInd);
            copy(amount, sizeof amount, Amount(i), amountInd);
            copy(created, sizeof created, Created(i), createdInd);
            copy(note, sizeof note, Note(i), noteInd);
            Raw::Check(SQLExecute(raw.stmt));
            if ((i + 1) % kCommitEvery == 0) SQLEndTran(SQL_HANDLE_DBC, raw.dbc, SQL_COMMIT);
        }
        SQLEndTran(SQL_HANDLE_DBC, raw.dbc, SQL_COMMIT);
        SQLSetConnectAttr(raw.dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
        // Drops the parameter bindings, which point at buffers that go out of scope at the end of
        // the iteration.
        SQLFreeStmt(raw.stmt, SQL_RESET_PARAMS);
    }
    state.SetItemsProcessed(state.iterations() * kInsertRows);
}

// The fetch benchmarks repeat for at least 2 seconds, while the insert benchmarks run exactly 2
// iterations. Real time is used because most of the time is spent waiting on the server.
BENCHMARK(RawFetch)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();
BENCHMARK(LayerFetch)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();
BENCHMARK(RawInsert)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(LayerInsert)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

// The server lives for the run: started by the test fixture's script.
class BenchmarkServer {
public:
    // Starts the server through the fixture script and throws if the script fails. It then sets
    // TABVANE_BINARY_DIR before looking up the server and storing it in the global.
    BenchmarkServer() : folder_(std::string(TABVANE_BENCH_BINARY_DIR) + "/tests/postgres") {
        if (std::system(Command("start").c_str()) != 0) throw std::runtime_error("PostgreSQL did not start");
        setenv("TABVANE_BINARY_DIR", TABVANE_BENCH_BINARY_DIR, 1);
        server = test::FindPostgresServer().value();
    }
    // Stops the server when main returns; the script's exit status is ignored.
    ~BenchmarkServer() { std::system(Command("stop").c_str()); }

private:
    // Builds a bash call of the fixture script with the action and the quoted folder, with its
    // standard output discarded.
    std::string Command(const char* action) const {
        return std::string("bash '") + TABVANE_PG_FIXTURE + "' " + action + " '" + folder_ + "' >/dev/null";
    }
    std::string folder_;
};

// Recreates both tables with identical columns. Only the source table is filled, and the target
// table is left empty for the insert benchmarks.
void CreateTables() {
    Connection connection;
    Connect(connection);
    const char* columns = "(id int primary key, name varchar(50), amount numeric(12,2), created timestamp, note varchar(200))";
    Execute(connection, std::string("drop table if exists acc_bench_source"));
    Execute(connection, std::string("create table acc_bench_source ") + columns);
    Execute(connection, std::string("drop table if exists acc_bench_target"));
    Execute(connection, std::string("create table acc_bench_target ") + columns);
    // Ids run from 1 to kFetchRows. For example, row 4 gets amount 5.00, created 2024-03-05
    // 10:11:16, and the note "note of row 4 with some more text in it".
    Execute(connection, "insert into acc_bench_source select i, 'name ' || i, i * 1.25, "
                        "timestamp '2024-03-05 10:11:12' + i * interval '1 second', "
                        "'note of row ' || i || ' with some more text in it' from generate_series(1, " +
                            std::to_string(kFetchRows) + ") i");
}

}  // namespace
}  // namespace tabvane

int main(int argc, char** argv) {
    std::setlocale(LC_CTYPE, "C.UTF-8");
    benchmark::Initialize(&argc, argv);
    // The server starts after the benchmark flags are parsed. It lives until main returns, after
    // Shutdown.
    tabvane::BenchmarkServer server;
    // The tables are created once, before any benchmark runs, and every fetch iteration reads the
    // same rows.
    tabvane::CreateTables();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
