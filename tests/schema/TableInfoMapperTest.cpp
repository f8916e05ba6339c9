/*
 * Tests for TTableInfoMapper, which turns a source table definition into one for a destination
 * database. It maps column types, reduces defaults to plain values and keeps only those the
 * destination column can hold, and removes keys and indexes the destination cannot take. Map reads
 * the definition through the TableInfoReader given at construction, then maps it. MapTableInfo
 * maps a definition already in hand, in place, so tests that use it pass nullptr as the reader.
 * Dropped defaults, keys and indexes are reported as warnings, and Map writes a debug line. The
 * tests watch these through a recording appender added to the global logger before the call and
 * removed after it.
 */
#include "log/Logger.h"
#include "platform/Error.h"
#include "schema/TableInfoMapper.h"

#include "schema/SampleTables.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

#include <utility>

namespace tabvane {
namespace {

using test::MakeTableInfo;

// A reader that hands out copies of one definition and records what it
// was asked for.
struct OneTableDictionary {
    // Reader returns a lambda that captures this, so the dictionary must outlive any mapper using
    // that reader. Each call hands out a fresh copy, so the mapped result can be compared with the
    // untouched table.
    explicit OneTableDictionary(TTableInfo definition) : table(std::move(definition)) {}
    TTableInfo table;
    std::string askedSchema;
    std::string askedTable;
    TableInfoReader Reader() {
        return [this](const std::string& schema, const std::string& name) {
            askedSchema = schema;
            askedTable = name;
            return std::make_unique<TTableInfo>(table);
        };
    }
};

// MapTableInfo changes its argument in place. Taking info by value leaves the caller's definition
// as it was. The destination schema and table are always S and T here.
TTableInfo Mapped(TTableInfo info, const std::string& sourceDB, const std::string& destDB) {
    TTableInfoMapper mapper(nullptr);
    mapper.MapTableInfo(info, sourceDB, destDB, "S", "T");
    return info;
}

// SimplifyDefaultValue removes layers of outer parentheses, an N prefix, the quotes of a string
// literal (undoing doubled quotes inside) and a "::" cast outside the literal. For example,
// "(('New York'))" loses two parentheses layers and the quotes to give New York. A nextval
// sequence default becomes empty. A function call keeps its own parentheses.
TEST(TableInfoMapper, SimplifiesDefaultValuesToPlainValues) {
    const struct {
        const char* given;
        const char* expected;
    } rows[] = {
        {"((0))", "0"},
        {"((-1))", "-1"},
        {"('abc')", "abc"},
        {"(N'abc')", "abc"},
        {"'abc'::character varying", "abc"},
        {"(getdate())", "getdate()"},
        {"(newid())", "newid()"},
        {"nextval('orders_id_seq'::regclass)", ""},
        {"('')", ""},
        // a string literal keeps its text whole
        {"('O''Brien')", "O'Brien"},
        {"(N'(none)')", "(none)"},
        {"('a::b')", "a::b"},
        {"(('New York'))", "New York"},
        {"'sequence'::text", "sequence"},
        {"('it''s (x)')", "it's (x)"},
        // a call stays whole
        {"(CONVERT([bit],(0)))", "CONVERT([bit],(0))"},
        {"0", "0"},
        {"", ""},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(TTableInfoMapper::SimplifyDefaultValue(row.given), row.expected) << row.given;
    }
}

TEST(TableInfoMapper, MapsAnSqlServerTableToDB2) {
    OneTableDictionary source(test::SqlServerOrders());
    TTableInfoMapper mapper(source.Reader());
    // Map asks the reader for the source schema and table. The result carries the destination
    // schema and table names passed in.
    const std::unique_ptr<TTableInfo> info = mapper.Map("MsSql", "dbo", "Orders", "DB2", "APP", "ORDERS");
    EXPECT_EQ(source.askedSchema, "dbo");
    EXPECT_EQ(source.askedTable, "Orders");
    EXPECT_EQ(info->SchemaName, "APP");
    EXPECT_EQ(info->TableName, "ORDERS");
    // Column names come through unchanged and in the same order. Only the types change.
    EXPECT_EQ(info->FieldNames, source.table.FieldNames);
    EXPECT_EQ(info->FieldTypes.ToLines(),
              (std::vector<std::string>{
                  "OrderID=integer",
                  "LineNo=integer",
                  "Tiny=integer",
                  "Big=bigint",
                  "Flag=smallint",
                  "Active=smallint",
                  "Price=decimal(10,2)",
                  "Qty=bigint",
                  "Ratio=decimal(12,4)",
                  "Huge=decimal(31,10)",
                  "Amount=decimal(19,4)",
                  "Small=decimal(10,4)",
                  "Weight=double",
                  "Score=real",
                  "Code=varchar(50)",
                  "Owner=varchar(100)",
                  "Memo=clob(1073741824)",
                  "Notes=clob(1073741824)",
                  "Title=vargraphic(100)",
                  "Body=dbclob(536870912)",
                  "Fixed=character(10)",
                  "WFixed=graphic(10)",
                  "Txt=clob(1073741824)",
                  "NTxt=dbclob(536870912)",
                  "Doc=clob(1073741824)",
                  "Pic=blob(1073741824)",
                  "Bin=blob(1073741824)",
                  "Hash=varchar(16) for bit data",
                  "Raw=character(8) for bit data",
                  "Created=timestamp",
                  "Updated=timestamp",
                  "Day=date",
                  "At=varchar(255)",
                  "Precise=timestamp(7)",
                  "Guid=varchar(255)",
                  "Version=varchar(255)",
                  "Variant=varchar(255)",
                  "Nullable=integer",
                  "NullText=varchar(20)",
              }));
    // Defaults as plain values DB2 takes: the clock functions become the
    // registers of their columns' types, a date its ISO text; newid() has no
    // equal and is left out; NULL is 0 on an integer and none on text.
    EXPECT_EQ(info->DefaultValues.ToLines(),
              (std::vector<std::string>{"Flag=1", "Active=0", "Price=0", "Amount=0", "Code=N/A", "Owner=O'Brien",
                                        "Title=(none)", "Created=CURRENT_TIMESTAMP",
                                        "Updated=1900-01-01 00:00:00", "Day=CURRENT_DATE", "Nullable=0"}));
    // The index on the column that became a clob is dropped; the others,
    // the one on the binary string among them, stay.
    EXPECT_EQ(info->Indexes.ToLines(),
              (std::vector<std::string>{"IX_Code=Code", "UX_Guid=Guid", "UX_CodeDay=Code,Day", "IX_Owner=Owner",
                                        "IX_Line=LineNo", "UX-Hash=Hash"}));
    EXPECT_EQ(info->IndexKinds.ToLines(),
              (std::vector<std::string>{"IX_Code=NON_UNIQUE", "UX_Guid=UNIQUE", "UX_CodeDay=UNIQUE",
                                        "IX_Owner=NON_UNIQUE", "IX_Line=NON_UNIQUE", "UX-Hash=UNIQUE"}));
    EXPECT_EQ(info->PrimaryKeys.ToLines(), (std::vector<std::string>{"OrderID=-1", "LineNo=-1", "Memo=0"}));
    // NotNulls and identity flags are carried over as they are.
    EXPECT_EQ(info->NotNulls, source.table.NotNulls);
    EXPECT_EQ(info->Identities, source.table.Identities);
}

// Map writes one debug line with the source database and schema.table, then the destination
// database and schema.table.
TEST(TableInfoMapper, LogsTheMapping) {
    OneTableDictionary source(MakeTableInfo("dbo", "T", {{"A", "int"}}));
    TTableInfoMapper mapper(source.Reader());
    test::RecordingAppender log;
    GetGlobalLogger().AddAppender(log);
    mapper.Map("MsSql", "dbo", "T", "DB2", "APP", "T2");
    GetGlobalLogger().RemoveAppender(log);
    EXPECT_TRUE(log.Has("[debug]\tTTableInfoMapper.Map: MsSql dbo.T to DB2 APP.T2"));
}

TEST(TableInfoMapper, ErrorsOfTheSourceReachTheCaller) {
    // An exception thrown by the reader reaches the caller of Map with its message unchanged.
    TTableInfoMapper failing([](const std::string&, const std::string&) -> std::unique_ptr<TTableInfo> {
        throw Error("Invalid object name 'dbo.Missing'.");
    });
    EXPECT_EQ(test::MessageOf([&] { failing.Map("MsSql", "dbo", "Missing", "DB2", "APP", "M"); }),
              "Invalid object name 'dbo.Missing'.");
    // A reader that returns an empty pointer makes Map throw an error naming the schema and table
    // it tried to read.
    TTableInfoMapper empty([](const std::string&, const std::string&) { return std::unique_ptr<TTableInfo>(); });
    EXPECT_EQ(test::MessageOf([&] { empty.Map("MsSql", "dbo", "Gone", "DB2", "APP", "G"); }),
              "The definition of table dbo.Gone could not be read.");
}

// A double would round such values past their 15th digit; the widest DB2
// decimal keeps every digit and refuses a value too large for it.
TEST(TableInfoMapper, DecimalsBeyondDB2PrecisionBecomeTheWidestDecimal) {
    // A precision above 31 is cut to 31 and the scale is kept, so decimal(38,2) becomes
    // decimal(31,2). 31 itself is left alone.
    const TTableInfo info =
        Mapped(MakeTableInfo("dbo", "T", {{"A", "decimal(38,2)"}, {"B", "decimal(31,2)"}, {"C", "decimal(32,0)"}}),
               "MsSql", "DB2");
    EXPECT_EQ(info.FieldTypes.ToLines(), (std::vector<std::string>{"A=decimal(31,2)", "B=decimal(31,2)", "C=decimal(31,0)"}));
}

// Between databases a default keeps only what the column can hold in the
// destination, and every default left out is named in a warning.
TEST(TableInfoMapper, DefaultsBecomeWhatTheDestinationColumnHolds) {
    // Each row maps one column with one default. It checks the default kept for DB2, or "" when
    // none is kept. For example, getdate() becomes CURRENT_TIMESTAMP on datetime and CURRENT_DATE
    // on date, '19000101' becomes 1900-01-01 00:00:00, and the impossible date 2023-02-29 is
    // dropped.
    const struct {
        const char* type;
        const char* given;     // as the SQL Server dictionary returns it
        const char* expected;  // "" when left out
    } rows[] = {
        {"datetime", "(getdate())", "CURRENT_TIMESTAMP"},
        {"datetime2(7)", "(sysdatetime())", "CURRENT_TIMESTAMP"},
        {"smalldatetime", "(CURRENT_TIMESTAMP)", "CURRENT_TIMESTAMP"},
        {"date", "(getdate())", "CURRENT_DATE"},
        {"datetime", "(getutcdate())", ""},
        {"time", "(getdate())", ""},  // a time becomes text in DB2
        {"uniqueidentifier", "(newid())", ""},
        {"varchar(30)", "(suser_sname())", ""},
        {"varchar(30)", "(getdate())", ""},
        {"int", "((42))", "42"},
        {"decimal(10,2)", "((-1.5))", "-1.5"},
        {"int", "('abc')", ""},
        {"bit", "((1))", "1"},
        {"int", "(CONVERT([int],(0)))", ""},
        {"datetime", "('19000101')", "1900-01-01 00:00:00"},
        {"datetime", "('2024-03-05T10:11:12.5')", "2024-03-05 10:11:12.5"},
        {"date", "('2024-02-29')", "2024-02-29"},
        {"date", "('2023-02-29')", ""},
        {"datetime", "('Jan 1 2000')", ""},
        {"varbinary(16)", "(0x00)", ""},
        {"nvarchar(30)", "(N'x')", "x"},
    };
    for (const auto& row : rows) {
        // A fresh appender for each row makes the warning count belong to this row alone.
        test::RecordingAppender log;
        GetGlobalLogger().AddAppender(log);
        const TTableInfo info =
            Mapped(MakeTableInfo("dbo", "T", {{"C", row.type, row.given}}), "MsSql", "DB2");
        GetGlobalLogger().RemoveAppender(log);
        EXPECT_EQ(info.DefaultValues.Value("C"), row.expected) << row.type << " " << row.given;
        // Exactly one "The default" warning when the default was dropped, and none when it was
        // kept.
        const bool warned = log.CountStartingWith("[warn]\tThe default ") == 1;
        EXPECT_EQ(warned, std::string(row.expected).empty()) << row.type << " " << row.given;
    }
}

// DB2 takes no large object into a key or index, nor an index key longer
// than 1 KB: such a key or index is not made, with a warning; binary
// strings of a length DB2 holds FOR BIT DATA keep theirs.
TEST(TableInfoMapper, KeysAndIndexesDB2CannotHoldAreNotMadeAndSaySo) {
    // nvarchar(600) maps to vargraphic(600), counted as 600 × 2 + 2 = 1202 bytes, which is over
    // the 1024-byte key limit, so IX_Wide is dropped. nvarchar(500) gives 1002 bytes and its index
    // stays. Binary strings keep their indexes. A large-object column in the key drops the whole
    // key, so Id loses its key flag along with Pic.
    test::RecordingAppender log;
    GetGlobalLogger().AddAppender(log);
    const TTableInfo info = Mapped(MakeTableInfo("dbo", "T",
                                                 {{"Id", "int", "", true, true},
                                                  {"Pic", "image", "", true, true},
                                                  {"Hash", "varbinary(16)"},
                                                  {"Key", "binary(8)"},
                                                  {"Doc", "varbinary(MAX)"},
                                                  {"Wide", "nvarchar(600)"},
                                                  {"Name", "nvarchar(500)"}},
                                                 {{"UX_Hash", "Hash", "UNIQUE"},
                                                  {"IX_Key", "Key", "NON_UNIQUE"},
                                                  {"IX_Doc", "Doc", "NON_UNIQUE"},
                                                  {"IX_Wide", "Wide", "NON_UNIQUE"},
                                                  {"IX_Name", "Name", "NON_UNIQUE"}}),
                                   "MsSql", "DB2");
    GetGlobalLogger().RemoveAppender(log);
    EXPECT_EQ(info.Indexes.Names(), (std::vector<std::string>{"UX_Hash", "IX_Key", "IX_Name"}));
    EXPECT_FALSE(info.PrimaryKeys.Flag("Id"));
    EXPECT_FALSE(info.PrimaryKeys.Flag("Pic"));
    EXPECT_TRUE(log.Has("[warn]\tThe primary key of T is not created in DB2: its column Pic is a large object "
                        "(blob(1073741824))."));
    EXPECT_TRUE(log.Has("[warn]\tIndex IX_Doc on Doc is not created in DB2: its column is a large object "
                        "(blob(1073741824))."));
    EXPECT_TRUE(log.Has("[warn]\tIndex IX_Wide on Wide is not created in DB2: its key of 1202 bytes "
                        "(vargraphic(600)) is longer than the 1024 bytes an index key takes."));
}

// A column that is an identity but not marked as a key still ends up as the only primary key
// column.
TEST(TableInfoMapper, AnIdentityColumnAlwaysEndsUpInThePrimaryKey) {
    const TTableInfo info =
        Mapped(MakeTableInfo("dbo", "T", {{"Id", "int", "", false, false, true}, {"Name", "varchar(10)"}}), "MsSql",
               "DB2");
    EXPECT_EQ(info.PrimaryKeys.ToLines(), std::vector<std::string>{"Id=-1"});
}

TEST(TableInfoMapper, AnIdentityOfEighteenDigitsBecomesABigint) {
    // From DB2 to SQLite, an identity decimal(18,0) becomes bigint, while a plain decimal(18,0)
    // becomes numeric(18,0).
    const TTableInfo info = Mapped(MakeTableInfo("S", "T",
                                                 {{"Id", "decimal(18,0)", "", true, true, true},
                                                  {"Amount", "decimal(18,0)"}}),
                                   "DB2", "SQLite");
    EXPECT_EQ(info.FieldTypes.ToLines(), (std::vector<std::string>{"Id=bigint", "Amount=numeric(18,0)"}));
}

TEST(TableInfoMapper, DB2DropsIndexesOnLongTextAndClearsTheirKey) {
    // The indexes on the 2000-character varchar and on text are dropped, and the key flag on Long
    // is cleared. varchar(1022) keeps its index. IndexKinds loses the same names as Indexes.
    const TTableInfo info = Mapped(MakeTableInfo("dbo", "T",
                                                 {{"Long", "varchar(2000)", "", true, true},
                                                  {"Short", "varchar(500)"},
                                                  {"Edge", "varchar(1022)"},
                                                  {"Text", "text"},
                                                  {"Pair", "varchar(3000)"}},
                                                 {{"IX_Long", "Long", "UNIQUE"},
                                                  {"IX_Short", "Short", "NON_UNIQUE"},
                                                  {"IX_Edge", "Edge", "NON_UNIQUE"},
                                                  {"IX_Text", "Text", "NON_UNIQUE"},
                                                  {"IX_Pair", "Pair,Text", "NON_UNIQUE"}}),
                                   "MsSql", "DB2");
    EXPECT_EQ(info.Indexes.Names(), (std::vector<std::string>{"IX_Short", "IX_Edge", "IX_Pair"}));
    EXPECT_EQ(info.IndexKinds.Names(), (std::vector<std::string>{"IX_Short", "IX_Edge", "IX_Pair"}));
    EXPECT_FALSE(info.PrimaryKeys.Flag("Long"));
}

// Each row maps one indexed column between two databases and says whether the index survives.
// PostgreSQL keeps an index on clob, while SQL Server and MySQL drop it. By the same count as
// above, nvarchar(500) fits a DB2 index key and nvarchar(2000) does not.
TEST(TableInfoMapper, DropsIndexesEachDestinationCannotHold) {
    const struct {
        const char* sourceDB;
        const char* destDB;
        const char* type;
        bool kept;
    } rows[] = {
        {"MsSql", "Oracle", "xml", false},       {"DB2", "Oracle", "varchar(10)", true},
        {"DB2", "SQL Server", "clob", false},    {"DB2", "SQL Server", "varchar(100)", true},
        {"DB2", "MySQL", "blob", false},         {"DB2", "MySQL", "clob", false},
        {"DB2", "MySQL", "integer", true},       {"DB2", "PostgreSQL", "clob", true},
        {"MsSql", "DB2", "image", false},        {"MsSql", "DB2", "ntext", false},
        {"MsSql", "DB2", "nvarchar(500)", true},
        {"MsSql", "DB2", "nvarchar(2000)", false},  // 4002 bytes: longer than an index key
    };
    for (const auto& row : rows) {
        const TTableInfo info = Mapped(MakeTableInfo("s", "t", {{"C", row.type}}, {{"IX", "C", "NON_UNIQUE"}}),
                                       row.sourceDB, row.destDB);
        EXPECT_EQ(info.Indexes.Has("IX"), row.kept) << row.sourceDB << " " << row.type << " => " << row.destDB;
    }
}

// A varchar length that is not an integer makes the index check throw a conversion error, even
// when mapping from DB2 to DB2.
TEST(TableInfoMapper, AnUnreadableVarcharLengthInAnIndexIsAnError) {
    TTableInfo info = MakeTableInfo("s", "t", {{"C", "varchar(abc)"}}, {{"IX", "C", "NON_UNIQUE"}});
    TTableInfoMapper mapper(nullptr);
    EXPECT_EQ(test::MessageOf([&] { mapper.MapTableInfo(info, "DB2", "DB2", "s", "t"); }),
              "'abc' is not a valid integer value");
}

// A NULL default becomes 0 on a DB2 integer and is dropped on text, but is kept as NULL when
// source and destination are the same database. MySQL's b'1' and b'0' become 1 and 0, and a
// double-quoted "5" becomes 5. A PostgreSQL sequence_next default is dropped on an integer but
// kept as text on a varchar. SQLite's boolean texts become 1 and 0. DB2 to MySQL drops a default
// on clob.
TEST(TableInfoMapper, DefaultValuesFollowBothDatabases) {
    const struct {
        const char* sourceDB;
        const char* destDB;
        const char* type;
        const char* given;
        const char* expected;  // "" when the default is gone
    } rows[] = {
        {"MsSql", "DB2", "int", "((1))", "1"},
        {"MsSql", "DB2", "int", "(null)", "0"},
        {"MsSql", "DB2", "varchar(10)", "(NULL)", ""},
        {"MsSql", "SQL Server", "int", "(NULL)", "NULL"},  // the same database keeps it
        {"MySQL", "DB2", "bit", "b'1'", "1"},
        {"MySQL", "DB2", "bit", "b'0'", "0"},
        {"MySQL", "DB2", "int", "\"5\"", "5"},
        {"PostgreSQL", "DB2", "integer", "sequence_next", ""},
        {"PostgreSQL", "DB2", "varchar(10)", "sequence_next", "sequence_next"},
        {"SQLite", "DB2", "boolean", "'TRUE'", "1"},
        {"SQLite", "DB2", "boolean", "'false'", "0"},
        {"DB2", "MySQL", "clob", "'x'", ""},
        {"DB2", "MySQL", "varchar(10)", "'x'", "x"},
    };
    for (const auto& row : rows) {
        TTableInfo info = MakeTableInfo("s", "t", {{"C", row.type, row.given}});
        info = Mapped(info, row.sourceDB, row.destDB);
        EXPECT_EQ(info.DefaultValues.Value("C"), row.expected) << row.sourceDB << " " << row.type << " " << row.given;
        // A dropped default is removed from DefaultValues rather than stored as an empty value.
        EXPECT_EQ(info.DefaultValues.Has("C"), *row.expected != '\0');
    }
}

}  // namespace
}  // namespace tabvane
