// Behaviours of the ODBC provider that every driver must show; each test
// program instantiates them for its database (SqliteOdbcTest.cpp,
// PostgresOdbcTest.cpp).
#include "OdbcBehaviour.h"

#include "access/DatabaseError.h"
#include "access/Metadata.h"
#include "access/Query.h"
#include "access/Script.h"
#include "access/odbc/OdbcStatement.h"
#include "platform/Error.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>

#include <clocale>

namespace tabvane::test {
namespace {

// The program runs with a UTF-8 LC_CTYPE, which drivers convert narrow
// text by.
const bool kUtf8Locale = std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr;

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// Runs one statement that returns no rows on a throwaway Query bound to the given connection.
// Whatever the query throws reaches the caller, and the tests catch DatabaseError from here to
// check failures.
void Execute(Connection& connection, const std::string& sql) {
    Query query(&connection);
    query.SetSql(sql);
    query.Execute();
}

// Opens the query and reads every row as a vector of texts, one per field in select order, so
// whole rows can be compared with ElementsAre.
std::vector<std::vector<std::string>> Rows(Connection& connection, const std::string& sql) {
    Query query(&connection);
    query.SetSql(sql);
    query.Open();
    std::vector<std::vector<std::string>> rows;
    for (; !query.Eof(); query.Next()) {
        std::vector<std::string> row;
        // A NULL becomes "<null>", so it can be told apart from empty text. For example, the row
        // (3, '', NULL) reads as {"3", "", "<null>"}.
        for (int i = 0; i < query.FieldCount(); ++i) row.push_back(query.IsNull(i) ? "<null>" : query.AsText(i));
        rows.push_back(std::move(row));
    }
    return rows;
}

// Takes one column from each row, in row order. at() throws std::out_of_range if a row is shorter
// than the column asked for.
std::vector<std::string> Column(const std::vector<std::vector<std::string>>& rows, std::size_t column = 0) {
    std::vector<std::string> values;
    for (const auto& row : rows) values.push_back(row.at(column));
    return values;
}

// A text of about size bytes with letters of all UTF-8 lengths, outside
// the BMP too.
std::string LongText(std::size_t size) {
    // The loop appends this piece plus the current length and a newline until the size is reached.
    // So the result can exceed size by up to one piece. Each repetition carries a different
    // number, so a chunk that is lost, doubled or shifted in a round trip breaks equality.
    const std::string piece = "abc äöü 漢字 𝄞😀 ";
    std::string text;
    while (text.size() < size) text += piece + std::to_string(text.size()) + "\n";
    return text;
}

// Byte i is (i*7 + i/256) mod 256: i=0 gives 0, i=1 gives 7, i=256 gives 1. The pattern shifts by
// one every 256 bytes, so blocks read at the wrong offset or in the wrong order do not compare
// equal.
std::string AllBytes(std::size_t size) {
    std::string bytes;
    for (std::size_t i = 0; i < size; ++i) bytes += static_cast<char>((i * 7 + i / 256) % 256);
    return bytes;
}

}  // namespace

// configure runs first, so the skip check follows the backend's setup. A skipped case returns
// before any option is set or any connection is opened. UseUnicode is set before Open.
void OdbcBehaviour::SetUp() {
    GetParam().configure(connection_, folder_.Path());
    if (IsSkipped()) return;
    connection_.SetOption("UseUnicode", GetParam().useUnicode ? "True" : "False");
    connection_.Open();
}

// Dropping first lets every test start from an empty table, even if an earlier run left one
// behind. Table and column texts are pasted into the SQL unquoted, so callers pass plain
// identifiers.
void OdbcBehaviour::Recreate(const std::string& table, const std::string& columns) {
    Execute(connection_, "drop table if exists " + table);
    Execute(connection_, "create table " + table + " (" + columns + ")");
}

namespace {

// Writes one row with a value of every kind and a second row of typed NULLs through one prepared
// insert. It then reads both back and checks each value exactly.
TEST_P(OdbcBehaviour, BindsEveryKindOfValueAndReadsItBack) {
    const OdbcBackend& backend = GetParam();
    // Type names come from the backend parameter, so the same column list creates an equivalent
    // table on each database.
    Recreate("acc_kinds", "id integer primary key, s varchar(100), w " + backend.wideTextType + ", i integer, b bigint, d " +
                              backend.doubleType + ", f " + backend.boolType + ", n " + backend.exactDecimalType +
                              ", x " + backend.bytesType + ", c " + backend.bigTextType + ", l " + backend.blobType +
                              ", wl " + backend.bigTextType);
    const std::string narrow = "Grüße 𝄞 漢字";
    const std::string wide = "Ω 𝄞 😀 ß";
    const std::string bytes("\x00\x0A\xFF\x7F\x80", 5);
    const std::string bigText = LongText(300 * 1024);
    // A size of 1 MiB plus 17 bytes, so the length is not a power of two.
    const std::string bigBlob = AllBytes(1024 * 1024 + 17);

    Query insert(&connection_);
    insert.SetSql("insert into acc_kinds (id, s, w, i, b, d, f, n, x, c, l, wl) "
                  "values (:id, :s, :w, :i, :b, :d, :f, :n, :x, :c, :l, :wl)");
    // Prepared once; the parameters are then set twice and the same statement runs for both rows.
    insert.Prepare();
    insert.ParamByName("id").SetInteger(1);
    insert.ParamByName("s").SetString(narrow);
    insert.ParamByName("w").SetWideString(wide);
    insert.ParamByName("i").SetInteger(-2147483647);
    insert.ParamByName("b").SetLargeInt(9007199254740993);  // 2^53 + 1: a double would lose it
    insert.ParamByName("d").SetFloat(0.1);
    insert.ParamByName("f").SetBoolean(true);
    insert.ParamByName("n").SetDecimal("-12345678901234.567891");
    insert.ParamByName("x").SetBytes(bytes);
    insert.ParamByName("c").SetTextLob(bigText, TFieldType::ftMemo, false);
    insert.ParamByName("l").SetBinaryLob(bigBlob, TFieldType::ftBlob);
    insert.ParamByName("wl").SetTextLob(bigText, TFieldType::ftWideMemo, true);
    insert.Execute();
    EXPECT_EQ(insert.RowsAffected(), 1);

    // For the second row every parameter is rebound as a NULL that keeps the field type of the
    // value it replaces.
    insert.ParamByName("id").SetInteger(2);
    insert.ParamByName("s").SetNull(TFieldType::ftString);
    insert.ParamByName("w").SetNull(TFieldType::ftWideString);
    insert.ParamByName("i").SetNull(TFieldType::ftInteger);
    insert.ParamByName("b").SetNull(TFieldType::ftLargeint);
    insert.ParamByName("d").SetNull(TFieldType::ftFloat);
    insert.ParamByName("f").SetNull(TFieldType::ftBoolean);
    insert.ParamByName("n").SetNull(TFieldType::ftBCD);
    insert.ParamByName("x").SetNull(TFieldType::ftVarBytes);
    insert.ParamByName("c").SetNull(TFieldType::ftMemo);
    insert.ParamByName("l").SetNull(TFieldType::ftBlob);
    insert.ParamByName("wl").SetNull(TFieldType::ftWideMemo);
    insert.Execute();

    Query select(&connection_);
    select.SetSql("select id, s, w, i, b, d, f, n, x, c, l, wl from acc_kinds order by id");
    select.Open();
    ASSERT_FALSE(select.Eof());
    EXPECT_EQ(select.AsText(1), narrow);
    EXPECT_EQ(select.AsText(2), wide);
    EXPECT_EQ(select.AsText(3), "-2147483647");
    EXPECT_EQ(select.AsText(4), "9007199254740993");
    // 0.1 must come back as the short text "0.1", not as a long expansion of the nearest double.
    EXPECT_EQ(select.AsText(5), "0.1");
    // A true boolean reads back as "1".
    EXPECT_EQ(select.AsText(6), "1");
    EXPECT_EQ(select.AsText(7), "-12345678901234.567891");
    EXPECT_EQ(select.AsBytes(8), bytes);
    EXPECT_EQ(select.AsText(9), bigText);
    EXPECT_EQ(select.AsBytes(10), bigBlob);
    EXPECT_EQ(select.AsText(11), bigText);
    select.Next();
    ASSERT_FALSE(select.Eof());
    // Starting at column 1 skips id, which is 2 here. Every other column must be NULL and read as
    // empty text.
    for (int column = 1; column < select.FieldCount(); ++column) {
        EXPECT_TRUE(select.IsNull(column)) << select.Field(column).name;
        EXPECT_EQ(select.AsText(column), "") << select.Field(column).name;
    }
    select.Next();
    EXPECT_TRUE(select.Eof());
}

// Parameter arrays: one C type per column for every set (whole numbers of
// both sizes together, decimals of several scales, NULLs anywhere); a set
// that fails fails the whole call, and what the driver kept of the other
// sets is undone by a savepoint, or by the driver itself where it says so.
TEST_P(OdbcBehaviour, ParameterArraysWriteEverySetAndAFailingSetFailsTheCall) {
    // Same column set as the single-row test, minus the large objects, so every set of an array
    // shares one C type per column.
    const OdbcBackend& backend = GetParam();
    Recreate("acc_array", "id integer primary key, s varchar(100), w " + backend.wideTextType + ", b bigint, d " +
                              backend.doubleType + ", f " + backend.boolType + ", n " + backend.exactDecimalType +
                              ", x " + backend.bytesType);
    const std::string bytes("\x00\x0A\xFF", 3);
    // Three sets of eight values each, in the column order id, s, w, b, d, f, n, x. Column b takes
    // Integer(7) in set 1 and a LargeInt in set 2; column n takes scale 6 in set 1 and scale 1 in
    // set 2. NULLs sit in different columns in each set.
    const std::vector<ParamValue> values = {
        ParamValue::Integer(1), ParamValue::String("Grüße"), ParamValue::WideString("Ω 😀"), ParamValue::Integer(7),
        ParamValue::Float(0.5), ParamValue::Bool(true), ParamValue::Decimal("-12345678901234.567891"),
        ParamValue::Binary(bytes),
        ParamValue::Integer(2), ParamValue::Null(TFieldType::ftString), ParamValue::String("plain"),
        ParamValue::LargeInt(9007199254740993), ParamValue::Null(TFieldType::ftFloat), ParamValue::Bool(false),
        ParamValue::Decimal("2.5"), ParamValue::Null(TFieldType::ftVarBytes),
        ParamValue::Integer(3), ParamValue::String(""), ParamValue::Null(TFieldType::ftWideString),
        ParamValue::Null(TFieldType::ftLargeint), ParamValue::Float(-1.25), ParamValue::Null(TFieldType::ftBoolean),
        ParamValue::Null(TFieldType::ftBCD), ParamValue::Binary(""),
    };
    Query insert(&connection_);
    insert.SetSql("insert into acc_array (id, s, w, b, d, f, n, x) values (:id, :s, :w, :b, :d, :f, :n, :x)");
    insert.ExecuteRows(values, 3);
    // x is left out here and read through AsBytes below, since its bytes are not text.
    const auto rows = Rows(connection_, "select id, s, w, b, d, f, n from acc_array order by id");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_THAT(rows[0], ElementsAre("1", "Grüße", "Ω 😀", "7", "0.5", "1", "-12345678901234.567891"));
    // Column n is matched by number below, since a driver may hand back 2.5 padded to the column's
    // scale.
    EXPECT_THAT(rows[1], ElementsAre("2", "<null>", "plain", "9007199254740993", "<null>", "0", testing::_));
    EXPECT_EQ(std::stod(rows[1][6]), 2.5) << rows[1][6];
    EXPECT_THAT(rows[2], ElementsAre("3", "", "<null>", "<null>", "-1.25", "<null>", "<null>"));
    Query select(&connection_);
    select.SetSql("select x from acc_array order by id");
    select.Open();
    EXPECT_EQ(select.AsBytes(0), bytes);
    select.Next();
    EXPECT_TRUE(select.IsNull(0));

    // Sets 4, 1 (a duplicate key) and 5: nothing of them stays, and the
    // transaction goes on.
    const bool savepoint = connection_.ArrayRowsUndoneWhole() < 3;
    connection_.StartTransaction();
    if (savepoint) connection_.SetSavepoint("acc_batch");
    std::vector<ParamValue> clash;
    // The ids 4, 1 and 5 make the second set clash with row 1, which the first array already
    // wrote.
    for (int id : {4, 1, 5}) {
        clash.insert(clash.end(), {ParamValue::Integer(id), ParamValue::String("again"), ParamValue::String("w"),
                                   ParamValue::Integer(id), ParamValue::Float(1), ParamValue::Bool(true),
                                   ParamValue::Decimal("1"), ParamValue::Binary("b")});
    }
    EXPECT_THROW(insert.ExecuteRows(clash, 3), DatabaseError);
    if (savepoint) connection_.RollbackToSavepoint("acc_batch");
    // Offset 16, length 8 is the third set (id 5), run alone after the failure. It lands while id
    // 4 stays absent.
    insert.ExecuteRows(std::span<const ParamValue>(clash).subspan(16, 8), 1);
    connection_.Commit();
    // The absence of 4 shows the failed array left nothing. The presence of 5 shows the
    // transaction went on after the error.
    EXPECT_THAT(Column(Rows(connection_, "select id from acc_array order by id")), ElementsAre("1", "2", "3", "5"));
}

// A driver that undoes a failed array whole does so up to the size it
// names, whichever set fails (writers keep their arrays that small: past
// it, what a failed array keeps is the driver's affair).
TEST_P(OdbcBehaviour, AFailedArrayIsUndoneWholeUpToTheSizeTheDriverNames) {
    // Zero means the driver undoes no failed array whole by itself, so there is nothing to check.
    const std::size_t whole = connection_.ArrayRowsUndoneWhole();
    if (whole == 0) GTEST_SKIP() << "this driver undoes no failed array whole by itself";
    Recreate("acc_whole", "id integer primary key");
    Query insert(&connection_);
    insert.SetSql("insert into acc_whole (id) values (:id)");
    // Id 0 is written first, so any later set carrying 0 fails on the primary key.
    insert.ExecuteRows(std::vector<ParamValue>{ParamValue::Integer(0)}, 1);
    // IDs from `first` on, the one at `clashAt` (0-based) taken already.
    const auto ids = [](int first, std::size_t count, std::size_t clashAt) {
        std::vector<ParamValue> values;
        for (std::size_t i = 0; i < count; ++i) {
            values.push_back(ParamValue::Integer(i == clashAt ? 0 : first + static_cast<int>(i)));
        }
        return values;
    };
    connection_.StartTransaction();
    // The clash falls on the first, middle and last set of an array exactly `whole` sets long.
    // With whole = 1, all three cases put the clash in the single set.
    for (const std::size_t clashAt : {std::size_t{0}, whole / 2, whole - 1}) {
        EXPECT_THROW(insert.ExecuteRows(ids(1000, whole, clashAt), whole), DatabaseError) << clashAt;
    }
    // clashAt 1 lies past a count of 1, so this single set (id 5000) clashes with nothing.
    insert.ExecuteRows(ids(5000, 1, 1), 1);
    connection_.Commit();
    // Only the seed 0 and 5000 remain. Any id from 1000 upward would raise the count.
    EXPECT_EQ(Rows(connection_, "select count(*) from acc_whole")[0][0], "2") << "nothing of the failed arrays stays";
}

// 20 rows fetched 7 at a time arrive in blocks of 7, 7 and 6, so the last block is partial. Every
// fifth note is NULL and the others grow by 1000 bytes per id.
TEST_P(OdbcBehaviour, FetchesRowsAcrossBlockBoundaries) {
    Recreate("acc_block", "id integer primary key, name varchar(20), note " + GetParam().bigTextType);
    Query insert(&connection_);
    insert.SetSql("insert into acc_block values (:id, :name, :note)");
    for (int id = 1; id <= 20; ++id) {
        insert.ParamByName("id").SetInteger(id);
        insert.ParamByName("name").SetString("row " + std::to_string(id));
        if (id % 5 == 0) insert.ParamByName("note").SetNull(TFieldType::ftMemo);
        else insert.ParamByName("note").SetString(std::string(static_cast<std::size_t>(id) * 1000, 'n'));
        insert.Execute();
    }
    for (const char* sql : {"select id, name from acc_block order by id", "select id, name, note from acc_block order by id"}) {
        Query select(&connection_);
        select.SetRowsPerFetch(7);
        select.SetSql(sql);
        select.Open();
        // The count is known right after Open, before any row is read past the first block.
        EXPECT_EQ(select.RecordCount(), 20) << sql;
        int expected = 1;
        // RecNo must rise by one per Next across block edges. The loop ends with expected at 21
        // after 20 rows.
        for (; !select.Eof(); select.Next(), ++expected) {
            EXPECT_EQ(select.RecNo(), expected) << sql;
            EXPECT_EQ(select.AsText(0), std::to_string(expected)) << sql;
            EXPECT_EQ(select.AsText(1), "row " + std::to_string(expected)) << sql;
            if (select.FieldCount() == 3) {
                EXPECT_EQ(select.IsNull(2), expected % 5 == 0) << sql;
                if (expected % 5 != 0) {
                    EXPECT_EQ(select.AsText(2), std::string(static_cast<std::size_t>(expected) * 1000, 'n')) << sql;
                }
            }
        }
        EXPECT_EQ(expected, 21) << sql;
        // A new text counts anew, before and after it runs.
        select.SetSql("select id from acc_block where id <= 3");
        EXPECT_EQ(select.RecordCount(), 3) << sql;
        select.Open();
        EXPECT_EQ(select.RecordCount(), 3) << sql;
    }

    // The driver really fetches 7 rows per round trip, also with a long
    // column where it can read those inside a block.
    std::unique_ptr<Statement> statement = connection_.ActiveSession().NewStatement();
    statement->SetRowsPerFetch(7);
    statement->Prepare("select id, note from acc_block order by id");
    ASSERT_TRUE(statement->Execute({}));
    // With the long note column, 7 rows per trip are expected only where the backend reads long
    // columns in blocks; otherwise the driver fetches 1.
    EXPECT_EQ(dynamic_cast<OdbcStatement&>(*statement).RowsPerRoundTrip(), GetParam().readsLongColumnsInBlocks ? 7 : 1);
    statement->Prepare("select id, name from acc_block order by id");
    ASSERT_TRUE(statement->Execute({}));
    EXPECT_EQ(dynamic_cast<OdbcStatement&>(*statement).RowsPerRoundTrip(), 7);
}

// Row 1 is committed and row 2 rolled back. Row 3's duplicate fails inside a transaction that must
// still take row 4 and commit. Row 5, written outside any transaction, must be visible to a second
// connection.
TEST_P(OdbcBehaviour, TransactionsCommitRollBackAndOutliveAFailedStatement) {
    Recreate("acc_tx", "id integer primary key");
    const auto insert = [&](int id) { Execute(connection_, "insert into acc_tx values (" + std::to_string(id) + ")"); };
    connection_.StartTransaction();
    insert(1);
    connection_.Commit();
    connection_.StartTransaction();
    insert(2);
    connection_.Rollback();
    EXPECT_FALSE(connection_.InTransaction());

    connection_.StartTransaction();
    insert(3);
    // The second insert of 3 must throw. The catch lets the same transaction continue with 4.
    try {
        insert(3);
        ADD_FAILURE() << "a duplicate key was accepted";
    } catch (const DatabaseError& error) {
        EXPECT_FALSE(error.SqlState().empty());
        // SQLSTATE class 23 is the standard class for integrity constraint violations; only
        // backends flagged as reporting it are held to it.
        if (GetParam().reportsConstraintClass) {
            EXPECT_TRUE(error.HasSqlStateClass("23")) << error.what();
        }
    }
    insert(4);
    connection_.Commit();
    EXPECT_THAT(Column(Rows(connection_, "select id from acc_tx order by id")), ElementsAre("1", "3", "4"));

    // Outside a transaction every statement commits at once: another
    // connection sees it.
    insert(5);
    // A separate connection built from the same configuration can only see 5 if it was committed
    // when it ran.
    Connection other;
    GetParam().configure(other, folder_.Path());
    other.Open();
    EXPECT_THAT(Column(Rows(other, "select id from acc_tx order by id")), ElementsAre("1", "3", "4", "5"));
}

// Creates a table with two indexes, a view and a near-named decoy. It then reads tables, columns,
// indexes and index columns by exact name.
TEST_P(OdbcBehaviour, ReadsTablesColumnsAndIndexesOfExactNames) {
    const OdbcBackend& backend = GetParam();
    Execute(connection_, "drop view if exists acc_meta_v");
    Recreate("acc_meta_x1", "id integer not null primary key, name varchar(30) default 'n/a', amount decimal(10,2), note " +
                                backend.bigTextType);
    Recreate("acc_metaqx1", "id integer");  // "_" as a pattern would match it
    Execute(connection_, "create index acc_meta_x1_name on acc_meta_x1 (name)");
    Execute(connection_, "create unique index acc_meta_x1_amount on acc_meta_x1 (amount, id)");
    Execute(connection_, "create view acc_meta_v as select id from acc_meta_x1");
    Metadata metadata(connection_);
    // Adds the backend's schema to the filters where it names one, so the same filters work on
    // databases with and without schemas.
    const auto filters = [&](std::initializer_list<std::pair<const std::string, std::string>> values) {
        OptionMap map(values);
        if (!backend.schema.empty()) map["TABLE_SCHEMA"] = backend.schema;
        return map;
    };

    const MetadataTable tables = metadata.Read("Tables", filters({{"TABLE_NAME", "acc_meta_x1"}, {"TABLE_TYPE", "TABLE"}}));
    ASSERT_EQ(tables.rows.size(), 1u);
    EXPECT_EQ(tables.Value(0, "TABLE_NAME"), "acc_meta_x1");
    EXPECT_EQ(tables.Value(0, "TABLE_TYPE"), "TABLE");
    EXPECT_EQ(tables.Value(0, "TABLE_SCHEMA"), backend.schema);
    // A name wrapped in double quotes must find the same single table.
    const MetadataTable quoted = metadata.Read("Tables", filters({{"TABLE_NAME", "\"acc_meta_x1\""}}));
    EXPECT_EQ(quoted.rows.size(), 1u);
    const MetadataTable views = metadata.Read("Tables", filters({{"TABLE_NAME", "acc_meta_v"}, {"TABLE_TYPE", "VIEW"}}));
    ASSERT_EQ(views.rows.size(), 1u);
    EXPECT_EQ(views.Value(0, "TABLE_TYPE"), "VIEW");

    const MetadataTable columns = metadata.Read("Columns", filters({{"TABLE_NAME", "acc_meta_x1"}}));
    ASSERT_EQ(columns.rows.size(), 4u);
    std::vector<std::string> names;
    for (std::size_t i = 0; i < columns.rows.size(); ++i) names.push_back(columns.Value(i, "COLUMN_NAME"));
    EXPECT_THAT(names, ElementsAre("id", "name", "amount", "note"));
    EXPECT_THAT(LowerCase(columns.Value(1, "DATA_TYPE")), HasSubstr("varchar"));
    EXPECT_EQ(columns.Value(1, "DATA_LENGTH"), "30");
    // The big text column has no length, and -1 is expected for it.
    EXPECT_EQ(columns.Value(3, "DATA_LENGTH"), "-1");
    if (backend.reportsDecimalPrecision) {
        EXPECT_EQ(columns.Value(2, "DATA_PRECISION"), "10");
        EXPECT_EQ(columns.Value(2, "DATA_SCALE"), "2");
    }
    // The not-null primary key column reports 0; the plain varchar reports 1.
    EXPECT_EQ(columns.Value(0, "NULLABLE"), "0");
    EXPECT_EQ(columns.Value(1, "NULLABLE"), "1");
    EXPECT_THAT(columns.Value(1, "DEFAULT_VALUE"), HasSubstr("n/a"));
    EXPECT_EQ(columns.Value(0, "COLUMN_POSITION"), "1");

    const MetadataTable indexes = metadata.Read("Indexes", filters({{"TABLE_NAME", "acc_meta_x1"}}));
    std::map<std::string, std::string> unique;
    // Maps index name to its UNIQUE value. operator[] gives an empty string for a missing index,
    // so a lost index fails the check below instead of crashing.
    for (std::size_t i = 0; i < indexes.rows.size(); ++i) unique[indexes.Value(i, "INDEX_NAME")] = indexes.Value(i, "UNIQUE");
    EXPECT_EQ(unique["acc_meta_x1_name"], "False");
    EXPECT_EQ(unique["acc_meta_x1_amount"], "True");
    const MetadataTable indexColumns =
        metadata.Read("IndexColumns", filters({{"TABLE_NAME", "acc_meta_x1"}, {"INDEX_NAME", "acc_meta_x1_amount"}}));
    // Index columns come in key order: amount first, then id.
    ASSERT_EQ(indexColumns.rows.size(), 2u);
    EXPECT_EQ(indexColumns.Value(0, "COLUMN_NAME"), "amount");
    EXPECT_EQ(indexColumns.Value(0, "COLUMN_POSITION"), "1");
    EXPECT_EQ(indexColumns.Value(1, "COLUMN_NAME"), "id");
    EXPECT_EQ(indexColumns.Value(1, "SORT_ORDER"), "ASC");

    // An unknown filter name, Indexes with no filters, and an unsupported kind must each throw
    // Error.
    EXPECT_THROW(metadata.Read("Tables", {{"OWNER", "x"}}), Error);
    EXPECT_THROW(metadata.Read("Indexes", {}), Error);
    EXPECT_THROW(metadata.Read("Procedures", {}), Error);
}

TEST_P(OdbcBehaviour, ScriptStopsAtTheFailingStatementUnlessTheHandlerGoesOn) {
    Recreate("acc_script", "id integer");
    const std::string text =
        "insert into acc_script values (1);\n"
        "insert into acc_missing values (2);\n"
        "insert into acc_script values (3);\n";
    Script script(&connection_);
    script.SetSql(text);
    // Without a handler the script throws at the second statement. The error names the missing
    // table and carries a SQLSTATE.
    try {
        script.Execute();
        ADD_FAILURE() << "the failing statement was not reported";
    } catch (const DatabaseError& error) {
        EXPECT_THAT(error.what(), HasSubstr("acc_missing"));
        EXPECT_THAT(error.what(), HasSubstr("SQLSTATE"));
    }
    // Row 1 stays, since no transaction is open; row 3 never ran.
    EXPECT_THAT(Column(Rows(connection_, "select id from acc_script order by id")), ElementsAre("1"));

    std::vector<std::string> failed;
    // The handler gets the failing statement without its trailing semicolon and asks to go on. So
    // this second run adds 1 and 3 again and skips the middle statement, giving 1, 1, 3.
    script.SetErrorHandler([&](const std::string& statement, const std::string&) {
        failed.push_back(statement);
        return ScriptErrorAction::Continue;
    });
    script.Execute();
    EXPECT_THAT(failed, ElementsAre("insert into acc_missing values (2)"));
    EXPECT_THAT(Column(Rows(connection_, "select id from acc_script order by id")), ElementsAre("1", "1", "3"));
}

TEST_P(OdbcBehaviour, ScriptTellsAfterEachStatementWhetherItReturnedRowsAndWhatItAffected) {
    Recreate("acc_notice", "id integer");
    struct Notice {
        std::string statement;
        bool returnedRows;
        std::int64_t rowsAffected;
    };
    std::vector<Notice> notices;
    Query dataSet(&connection_);
    // The same script runs twice: once with no data set, where each statement gets a query of its
    // own, and once through dataSet.
    for (Query* rows : {static_cast<Query*>(nullptr), &dataSet}) {
        SCOPED_TRACE(rows ? "through a data set" : "each on a query of its own");
        // Emptying the table makes the second statement affect exactly 2 rows in both runs.
        Execute(connection_, "delete from acc_notice");
        notices.clear();
        Script script(&connection_);
        script.SetDataSet(rows);
        script.SetAfterStatement([&](const std::string& statement, bool returnedRows, std::int64_t rowsAffected) {
            notices.push_back({statement, returnedRows, rowsAffected});
        });
        script.SetErrorHandler([](const std::string&, const std::string&) { return ScriptErrorAction::Continue; });
        script.SetSql(
            "insert into acc_notice values (1);\n"
            "insert into acc_notice select id + 1 from acc_notice union all select id + 2 from acc_notice;\n"
            "insert into acc_missing values (2);\n"
            "select id from acc_notice order by id;\n");
        script.Execute();
        // The failing statement produces no notice, so the select is the third.
        ASSERT_EQ(notices.size(), 3u) << "no notice for the failing statement";
        EXPECT_EQ(notices[0].statement, "insert into acc_notice values (1)");
        EXPECT_FALSE(notices[0].returnedRows);
        EXPECT_EQ(notices[0].rowsAffected, 1);
        EXPECT_FALSE(notices[1].returnedRows);
        EXPECT_EQ(notices[1].rowsAffected, 2);
        EXPECT_TRUE(notices[2].returnedRows);
    }
    // After the loop, dataSet still holds the last select over ids 1, 2 and 3, positioned on its
    // first row.
    ASSERT_TRUE(dataSet.Active()) << "the rows of the last statement stay open";
    EXPECT_EQ(dataSet.AsText(0), "1");
}

// The driver takes the statement timeout (SQL_ATTR_QUERY_TIMEOUT) on every
// statement, catalog reads included, and statements that finish in time
// run as without it.
TEST_P(OdbcBehaviour, StatementsThatFinishInTimeRunUnderAStatementTimeout) {
    // A separate connection gets the timeout before Open. Every statement and the Columns catalog
    // read below then run under it.
    Connection timed;
    GetParam().configure(timed, folder_.Path());
    timed.SetStatementTimeout(30);
    timed.Open();
    Execute(timed, "drop table if exists acc_timed");
    Execute(timed, "create table acc_timed (id integer)");
    Execute(timed, "insert into acc_timed values (7)");
    EXPECT_THAT(Column(Rows(timed, "select id from acc_timed")), ElementsAre("7"));
    OptionMap filters = {{"TABLE_NAME", "acc_timed"}};
    if (!GetParam().schema.empty()) filters["TABLE_SCHEMA"] = GetParam().schema;
    EXPECT_EQ(Metadata(timed).Read("Columns", filters).rows.size(), 1u);
}

// Checks the error text layout for a failed statement. It then checks that a logon failure never
// repeats the password.
TEST_P(OdbcBehaviour, ErrorsNameTheSqlStateAndNeverThePassword) {
    try {
        Execute(connection_, "select * from acc_no_such_table");
        ADD_FAILURE() << "no error";
    } catch (const DatabaseError& error) {
        EXPECT_THAT(error.what(), HasSubstr("acc_no_such_table"));
        // SQLSTATE codes are five characters by the ODBC standard; the text must embed the same
        // code the error reports.
        EXPECT_THAT(error.what(), HasSubstr("(SQLSTATE " + error.SqlState() + ", native error "));
        EXPECT_EQ(error.SqlState().size(), 5u);
    }

    // The password contains ';' and '}', which are special in ODBC connection strings. Checking
    // both halves catches a leak of either part.
    const std::string password = "Sec;ret}pw";
    Connection failing;
    GetParam().configureFailing(failing, folder_.Path(), password);
    try {
        failing.Open();
        ADD_FAILURE() << "the logon did not fail";
    } catch (const DatabaseError& error) {
        EXPECT_THAT(error.what(), HasSubstr("SQLSTATE"));
        EXPECT_THAT(error.what(), Not(HasSubstr("Sec;ret")));
        EXPECT_THAT(error.what(), Not(HasSubstr("ret}pw")));
    }
    // A failed Open must leave the connection not connected.
    EXPECT_FALSE(failing.Connected());
}

}  // namespace
}  // namespace tabvane::test
