/*
 * Tests for the DB2 and SQL Server table creators. They cover how names are cleaned and cut, which
 * types each database offers, and the CREATE TABLE, default and CREATE INDEX text built from a
 * TTableInfo. They also cover the order in which the statements run through an executor. The
 * helpers set a definition, call BuildSql, then read either GetSql (the table statement followed
 * by index statements, joined by "\r\n") or TableSql (the table statement alone). The run tests
 * install a fake DB2 provider that records each statement and can be made to fail on one of them.
 * This lets the tests check that the table comes before its indexes and that nothing runs after a
 * failed table.
 */
#include "access/Connection.h"
#include "db/FakeProvider.h"
#include "db/SqlExecutor.h"
#include "db/UniSqlExecutor.h"
#include "dialects/db2/DB2DBClassInit.h"
#include "dialects/db2/DB2TableCreator.h"
#include "dialects/mssql/MsSqlDBClassInit.h"
#include "dialects/mssql/MsSqlTableCreator.h"
#include "schema/TableCreator.h"
#include "schema/TableInfoMapper.h"

#include "schema/SampleTables.h"
#include "schema/SchemaTestData.h"
#include "schema/ScopedDefaultFieldType.h"
#include "support/TestHelpers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tabvane {
namespace {

using test::MakeTableInfo;

// The statements a creator builds for a definition, as GetSql shows them.
std::string SqlOf(TTableCreator& creator, TTableInfo info) {
    // The definition is taken by value, so the caller's copy stays untouched and this one lives
    // until GetSql returns. BuildSql makes the statements that GetSql then reads.
    creator.SetTableInfo(&info);
    creator.BuildSql();
    return creator.GetSql();
}

// Same as SqlOf but returns only the CREATE TABLE statement, so a test that has indexes can still
// check the table text alone.
std::string TableSqlOf(TTableCreator& creator, TTableInfo info) {
    creator.SetTableInfo(&info);
    creator.BuildSql();
    return creator.TableSql();
}

// Builds long names for the limit tests. With a UTF-8 two-byte text such as "é", Repeat("é", 3)
// gives three characters and six bytes.
std::string Repeat(const std::string& text, int times) {
    std::string result;
    for (int i = 0; i < times; ++i) result += text;
    return result;
}

// ---- names

TEST(TableCreator, CleansNamesForEachDatabase) {
    // Each row holds one raw name and the expected cleaned name for each creator. DB2 upper-cases
    // ASCII letters and SQL Server keeps the case. Separators such as spaces, brackets, quotes and
    // punctuation become a single "_" between words and are dropped at the ends. For example,
    // "my-table (old)" becomes MY_TABLE_OLD and "line<br>break" becomes LINE_BREAK.
    const struct {
        const char* given;
        const char* db2;
        const char* msSql;
    } rows[] = {
        {"my-table (old)", "MY_TABLE_OLD", "my_table_old"},
        {"  Order Details  ", "ORDER_DETAILS", "Order_Details"},
        {"\"Quoted\"", "QUOTED", "Quoted"},
        {"[dbo].[T]", "DBO_T", "dbo_T"},
        {"Total#$'", "TOTAL", "Total"},
        {"a\tb|c/d.e,f;g:h-i+j", "A_B_C_D_E_F_G_H_I_J", "a_b_c_d_e_f_g_h_i_j"},
        {"line<br>break", "LINE_BREAK", "line_break"},
        {"Name\xEF\xBC\x88" "full\xEF\xBC\x89", "NAME_FULL_", "Name_full_"},
        {"Größe", "GRößE", "Größe"},  // only ASCII letters change case
    };
    TDB2TableCreator db2;
    TMsSqlTableCreator msSql;
    for (const auto& row : rows) {
        EXPECT_EQ(db2.ConvertTableName(row.given), row.db2) << row.given;
        EXPECT_EQ(msSql.ConvertTableName(row.given), row.msSql) << row.given;
        // The DB2 field and index names get exactly the same cleaning as the DB2 table name.
        EXPECT_EQ(db2.ConvertFieldName(row.given), row.db2) << row.given;
        EXPECT_EQ(db2.ConvertIndexName(row.given), row.db2) << row.given;
    }
}

// SQL Server allows 255 characters for a table name and 128 for a field or index name. The cut
// counts characters, not bytes, so 200 two-byte "é" keep 128 of them (256 bytes).
TEST(TableCreator, CutsNamesToTheDatabaseLimitByCharacters) {
    TMsSqlTableCreator msSql;
    EXPECT_EQ(msSql.ConvertTableName(Repeat("t", 300)), Repeat("t", 255));
    EXPECT_EQ(msSql.ConvertFieldName(Repeat("f", 300)), Repeat("f", 128));
    EXPECT_EQ(msSql.ConvertIndexName(Repeat("i", 300)), Repeat("i", 128));
    // Two-byte characters are kept whole.
    EXPECT_EQ(msSql.ConvertFieldName(Repeat("é", 200)), Repeat("é", 128));
}

// DB2 names take 128 bytes of UTF-8: a name of two-byte characters keeps
// 64 of them, one of three-byte characters 42 (126 bytes).
TEST(TableCreator, CutsDB2NamesTo128BytesBetweenCharacters) {
    // 300 ASCII letters are 300 bytes, so the 128-byte limit keeps 128 letters, upper-cased.
    TDB2TableCreator db2;
    EXPECT_EQ(db2.ConvertTableName(Repeat("t", 300)), Repeat("T", 128));
    EXPECT_EQ(db2.ConvertFieldName(Repeat("f", 300)), Repeat("F", 128));
    EXPECT_EQ(db2.ConvertIndexName(Repeat("i", 300)), Repeat("I", 128));
    // 64 two-byte characters make exactly 128 bytes. With three-byte characters, 43 would make 129
    // bytes, so 42 (126 bytes) is the most that fits without splitting a character.
    EXPECT_EQ(db2.ConvertFieldName(Repeat("é", 200)), Repeat("é", 64));
    EXPECT_EQ(db2.ConvertFieldName(Repeat("€", 200)), Repeat("€", 42));
    // CheckFieldName returns "" for a name it accepts and a message otherwise. DB2 counts bytes
    // here too: 65 × 2 = 130 bytes is over the limit, while 64 × 2 = 128 passes.
    EXPECT_EQ(db2.CheckFieldName(Repeat("é", 64)), "");
    EXPECT_EQ(db2.CheckFieldName(Repeat("é", 65)), "Field Name length can not > 128.");
    // The key's constraint name keeps within the limit with its "pk_".
    TTableInfo info = MakeTableInfo("S", Repeat("T", 128), {{"ID", "integer", "", true, true}});
    // For a 128-character table name, "pk_" plus the first 125 characters makes the constraint
    // name exactly 128.
    db2.SetTableInfo(&info);
    db2.BuildSql();
    EXPECT_THAT(db2.TableSql(), testing::HasSubstr("CONSTRAINT pk_" + Repeat("T", 125) + " PRIMARY KEY"));
}

// The Check methods list each refused character in the message, separated by spaces. The space in
// "Order ID#" is listed along with "#".
TEST(TableCreator, ChecksNamesWithMessages) {
    TMsSqlTableCreator msSql;
    EXPECT_EQ(msSql.CheckFieldName("Order ID#"), "Field Name can not contain char \" #    \".");
    EXPECT_EQ(msSql.CheckTableName("a(b)-c"), "Table Name can not contain char \" ( ) -  \".");
    EXPECT_EQ(msSql.CheckIndexName("IX.1"), "Index Name can not contain char \" .  \".");
    EXPECT_EQ(msSql.CheckFieldName("Plain_Name"), "");
    // Brackets and quotes that wrap a name are not refused.
    EXPECT_EQ(msSql.CheckFieldName("[Quoted]"), "");  // quotes are removed, not refused
    EXPECT_EQ(msSql.CheckFieldName(Repeat("f", 128)), "");
    EXPECT_EQ(msSql.CheckFieldName(Repeat("f", 129)), "Field Name length can not > 128.");
    // This name is both too long and holds "#", and the message is about the length.
    EXPECT_EQ(msSql.CheckIndexName(Repeat("i", 129) + "#"), "Index Name length can not > 128.");
    EXPECT_EQ(msSql.CheckTableName(Repeat("t", 256)), "Table Name length can not > 255.");
    TDB2TableCreator db2;
    EXPECT_EQ(db2.CheckFieldName(Repeat("f", 128)), "");
    EXPECT_EQ(db2.CheckFieldName(Repeat("f", 129)), "Field Name length can not > 128.");
}

// ---- what each database offers

TEST(TableCreator, EachDatabaseHasItsTypeChoices) {
    // TypeList is the set of type choices, LobTypes the large-object types, and DefaultFieldType
    // the type used for a column given none.
    TDB2TableCreator db2;
    EXPECT_EQ(db2.TypeList(),
              (std::vector<std::string>{"smallint", "integer", "bigint", "decimal(18, 2)", "real", "double",
                                        "char(254)", "varchar(255)", "graphic(127)", "vargraphic(1024)", "date",
                                        "time", "timestamp", "blob", "clob", "nclob", "dbclob", "long varchar",
                                        "long vargraphic"}));
    EXPECT_EQ(db2.LobTypes(),
              (std::vector<std::string>{"blob", "clob", "dbclob", "long varchar", "long vargraphic"}));
    EXPECT_EQ(db2.DefaultFieldType(), "varchar(255)");
    TMsSqlTableCreator msSql;
    EXPECT_EQ(msSql.TypeList(),
              (std::vector<std::string>{"bigint", "binary(50)", "bit", "char(255)", "datetime", "decimal(18, 2)",
                                        "float", "image", "int", "money", "nchar(255)", "ntext", "numeric(18, 2)",
                                        "nvarchar(255)", "nvarchar(MAX)", "real", "smalldatetime", "smallint",
                                        "smallmoney", "sql_variant", "text", "timestamp", "tinyint",
                                        "uniqueidentifier", "varbinary(50)", "varbinary(MAX)", "varchar(255)",
                                        "varchar(MAX)", "xml"}));
    EXPECT_EQ(msSql.LobTypes(), (std::vector<std::string>{"binary", "image", "sql_variant", "text", "ntext",
                                                          "varbinary", "xml", "varchar(MAX)", "nvarchar(MAX)"}));
    EXPECT_EQ(msSql.DefaultFieldType(), "nvarchar(255)");
    EXPECT_TRUE(db2.SupportsIdentity() && msSql.SupportsIdentity());
    // DB2 gives index names that are not per table a suffix with the table name (IX_A becomes
    // IX_A_T in the tests below). SQL Server keeps index names as given.
    EXPECT_FALSE(db2.IndexNamesPerTable());
    EXPECT_TRUE(msSql.IndexNamesPerTable());
}

TEST(TableCreator, TheConfiguredDefaultFieldTypeWins) {
    // While this object is in scope, the configured type replaces DB2's varchar(255) as the
    // default. A column with an empty type then gets varchar(1000) in the statement.
    test::ScopedDefaultFieldType configured("varchar(1000)");
    TDB2TableCreator db2;
    EXPECT_EQ(db2.DefaultFieldType(), "varchar(1000)");
    EXPECT_EQ(TableSqlOf(db2, MakeTableInfo("S", "T", {{"A", ""}})), "create table \"S\".\"T\" (\r\n"
                                                                     "\"A\" varchar(1000)\r\n"
                                                                     ")");
}

TEST(TableCreator, IsCreatedByNameForEachDatabase) {
    // NewTableCreator finds creators by name only after their database classes are registered.
    // "SQL Server" and "MsSql" both give the SQL Server creator. An unregistered name throws an
    // error naming the class it looked for.
    RegisterMsSqlDBClasses();
    RegisterDB2DBClasses();
    EXPECT_NE(dynamic_cast<TDB2TableCreator*>(NewTableCreator("DB2").get()), nullptr);
    EXPECT_NE(dynamic_cast<TMsSqlTableCreator*>(NewTableCreator("SQL Server").get()), nullptr);
    EXPECT_NE(dynamic_cast<TMsSqlTableCreator*>(NewTableCreator("MsSql").get()), nullptr);
    EXPECT_EQ(test::MessageOf([] { NewTableCreator("Oracle"); }),
              "Can not find class type: UOracleTableCreator.TOracleTableCreator");
}

// ---- CREATE TABLE

TEST(TableCreator, BuildsTheDB2Example) {
    // The DB2 text to expect, down to the spacing. A key identity column gets "not null", two
    // spaces, then "generated by default as identity" starting at 1. A text default is quoted and
    // followed by a space before the comma. Every line ends with "\r\n", and the key constraint is
    // named pk_ plus the table name.
    TDB2TableCreator db2;
    EXPECT_EQ(TableSqlOf(db2, MakeTableInfo("APP", "ORDERS",
                                            {{"ID", "integer", "", false, true, true}, {"NOTE", "varchar(50)", "x"}})),
              "create table \"APP\".\"ORDERS\" (\r\n"
              "\"ID\" integer not null  generated by default as identity (start with 1 increment by 1),\r\n"
              "\"NOTE\" varchar(50) DEFAULT 'x' ,\r\n"
              "CONSTRAINT pk_ORDERS PRIMARY KEY(\"ID\")\r\n"
              ")");
}

TEST(TableCreator, BuildsAnSqlServerTableOfEveryTypeMappedToDB2) {
    TTableInfo info = test::SqlServerOrders();
    // Maps with no reader (nullptr) because the definition is already in hand. The whole DB2
    // script, table plus indexes, is then compared with a stored file.
    TTableInfoMapper(nullptr).MapTableInfo(info, "MsSql", "DB2", "APP", "ORDERS");
    TDB2TableCreator db2;
    EXPECT_EQ(SqlOf(db2, info), test::ExpectedSql("db2-orders.sql"));
}

TEST(TableCreator, BuildsAnSqlServerTableOfEveryTypeForSqlServer) {
    TTableInfo info = test::SqlServerOrders();
    TTableInfoMapper(nullptr).MapTableInfo(info, "MsSql", "MsSql", "dbo", "Orders Copy");
    TMsSqlTableCreator msSql;
    EXPECT_EQ(SqlOf(msSql, info), test::ExpectedSql("mssql-orders.sql"));
}

TEST(TableCreator, WithoutAKeyTheLastColumnEndsTheTable) {
    TDB2TableCreator db2;
    // An empty schema gives an unqualified table name. With no key constraint after it, the last
    // column line ends the list without a comma.
    EXPECT_EQ(TableSqlOf(db2, MakeTableInfo("", "T", {{"A", "integer", "", true}, {"B", "date", "2020-01-01"}})),
              "create table \"T\" (\r\n"
              "\"A\" integer,\r\n"
              "\"B\" date DEFAULT '2020-01-01' \r\n"
              ")");
}

// GetDefaultClause returns the clause with a space on each side. For DB2, a clock keyword becomes
// the register of the column's own type: CURRENT_TIMESTAMP on a date column becomes CURRENT_DATE,
// but on a varchar it stays a quoted string. On smallint, true and false become 1 and 0. A number
// is written unquoted only on a number column and only when the whole value is a number, so "5;
// drop table x" is quoted. Embedded quotes are doubled. SQL Server quotes every value in this
// table.
TEST(TableCreator, WritesDefaultsAsTheDatabaseReadsThem) {
    const struct {
        const char* type;
        const char* value;
        const char* db2;
        const char* msSql;
    } rows[] = {
        // DB2 takes the clock register of the column's own type, and no other.
        {"timestamp", "CURRENT_TIMESTAMP", " DEFAULT CURRENT_TIMESTAMP ", " DEFAULT 'CURRENT_TIMESTAMP' "},
        {"timestamp(7)", "current timestamp", " DEFAULT CURRENT_TIMESTAMP ", " DEFAULT 'current timestamp' "},
        {"date", "CURRENT_TIMESTAMP", " DEFAULT CURRENT_DATE ", " DEFAULT 'CURRENT_TIMESTAMP' "},
        {"time", "CURRENT_TIME", " DEFAULT CURRENT_TIME ", " DEFAULT 'CURRENT_TIME' "},
        {"varchar(20)", "CURRENT_TIMESTAMP", " DEFAULT 'CURRENT_TIMESTAMP' ", " DEFAULT 'CURRENT_TIMESTAMP' "},
        {"timestamp", "2020-01-01 00:00:00", " DEFAULT '2020-01-01 00:00:00' ", " DEFAULT '2020-01-01 00:00:00' "},
        {"smallint", "true", " DEFAULT 1 ", " DEFAULT 'true' "},
        {"smallint", "False", " DEFAULT 0 ", " DEFAULT 'False' "},
        {"smallint", "1", " DEFAULT 1 ", " DEFAULT '1' "},
        // Numbers of a number column are no string constants.
        {"integer", "5", " DEFAULT 5 ", " DEFAULT '5' "},
        {"decimal(10,2)", "-1.5", " DEFAULT -1.5 ", " DEFAULT '-1.5' "},
        {"double", "1e5", " DEFAULT 1e5 ", " DEFAULT '1e5' "},
        {"integer", "5; drop table x", " DEFAULT '5; drop table x' ", " DEFAULT '5; drop table x' "},
        {"varchar(20)", "5", " DEFAULT '5' ", " DEFAULT '5' "},
        {"varchar(20)", "O'Brien", " DEFAULT 'O''Brien' ", " DEFAULT 'O''Brien' "},
        {"varchar(20)", "'); drop table x; --", " DEFAULT '''); drop table x; --' ",
         " DEFAULT '''); drop table x; --' "},
    };
    TDB2TableCreator db2;
    TMsSqlTableCreator msSql;
    for (const auto& row : rows) {
        TFieldInfo field;
        field.DataType = row.type;
        field.DefaultValue = row.value;
        EXPECT_EQ(db2.GetDefaultClause(field), row.db2) << row.type << " " << row.value;
        EXPECT_EQ(msSql.GetDefaultClause(field), row.msSql) << row.type << " " << row.value;
    }
}

// A column named "PRIMARY KEY" and a default with the text "primary key" do not add a second key.
// The constraint appears once and lists the key column.
TEST(TableCreator, AKeyIsDeclaredOnceWhateverTheColumnsAreNamed) {
    TDB2TableCreator db2;
    EXPECT_EQ(TableSqlOf(db2, MakeTableInfo("S", "T",
                                            {{"PRIMARY KEY", "integer", "", true, true},
                                             {"Note", "varchar(20)", "primary key"}})),
              "create table \"S\".\"T\" (\r\n"
              "\"PRIMARY KEY\" integer not null ,\r\n"
              "\"Note\" varchar(20) DEFAULT 'primary key' ,\r\n"
              "CONSTRAINT pk_T PRIMARY KEY(\"PRIMARY KEY\")\r\n"
              ")");
}

TEST(TableCreator, NumbersColumnsWhoseNamesMeetAtTheLimit) {
    // All three 129-character names cut to the same 128-character stem. The first keeps the stem.
    // Later ones are cut to 126 characters and get "_2" and "_3", so each stays at 128 characters.
    // Their types, key flag and identity flag stay with them, and the index on c follows its new
    // name.
    const std::string stem = Repeat("c", 128);
    TMsSqlTableCreator msSql;
    const std::string a = stem + "A", b = stem + "B", c = stem + "C";
    TTableInfo info = MakeTableInfo(
        "dbo", "Wide",
        {{a, "int"}, {b, "date", "", false, true}, {c, "money", "", false, false, true}},
        {{"IX_Second", c, "NON_UNIQUE"}});
    const std::string cut = Repeat("c", 126);
    // Each column keeps its own type and flags under its numbered name.
    EXPECT_EQ(SqlOf(msSql, info), "create table [dbo].[Wide] (\r\n"
                                  "[" + stem + "] int,\r\n"
                                  "[" + cut + "_2] date not null ,\r\n"
                                  "[" + cut + "_3] money IDENTITY,\r\n"
                                  "CONSTRAINT pk_Wide PRIMARY KEY([" + cut + "_2])\r\n"
                                  ")\r\n"
                                  "create index IX_Second on [dbo].[Wide] ([" + cut + "_3])");
    // FieldNames gives the final names in column order, after cutting and numbering.
    EXPECT_EQ(msSql.FieldNames(), (std::vector<std::string>{stem, cut + "_2", cut + "_3"}));
}

TEST(TableCreator, CutsTheKeyConstraintNameToTheLimit) {
    TMsSqlTableCreator msSql;
    // In the constraint name the space of "Big Table-" is dropped and the "-" becomes "_". The
    // constraint name is then cut as a whole, "pk_" included, to 128 characters.
    const std::string table = "Big Table-" + Repeat("x", 200);
    const std::string sql = TableSqlOf(msSql, MakeTableInfo("", table, {{"A", "int", "", true, true}}));
    // The whole name, "pk_" with it, keeps within SQL Server's 128.
    EXPECT_NE(sql.find("CONSTRAINT " + ("pk_BigTable_" + Repeat("x", 200)).substr(0, 128) + " PRIMARY KEY([A])"),
              std::string::npos)
        << sql;
}

// ---- CREATE INDEX and NOT NULL

TEST(TableCreator, IndexesFollowTheKeyAndTheirKind) {
    TDB2TableCreator db2;
    // IX_ID and IX_KEY_ID both include the key column ID, and neither produces a statement. DB2
    // adds "_T" to each index name unless the name already ends with it, as IX2_T does. "IX KEY.X"
    // is cleaned to IXKEY_X before the suffix. The columns "A, B" are written without the space.
    TTableInfo info = MakeTableInfo("S", "T",
                                    {{"ID", "integer", "", false, true},
                                     {"CODE", "varchar(10)", "", true},
                                     {"A", "integer"},
                                     {"B", "integer"}},
                                    {{"IX_ID", "ID", "NON_UNIQUE"},
                                     {"UX_CODE", "CODE", "UNIQUE"},
                                     {"UX_AB", "A,B", "UNIQUE"},
                                     {"IX1", "A", "NON_UNIQUE"},
                                     {"IX2_T", "B", "NON_UNIQUE"},
                                     {"IX KEY.X", "A, B", "NON_UNIQUE"},
                                     {"IX_KEY_ID", "B,ID", "NON_UNIQUE"}});
    db2.SetTableInfo(&info);
    db2.BuildSql();
    EXPECT_EQ(db2.GetSql(), "create table \"S\".\"T\" (\r\n"
                            "\"ID\" integer not null ,\r\n"
                            "\"CODE\" varchar(10) not null ,\r\n"
                            "\"A\" integer,\r\n"
                            "\"B\" integer,\r\n"
                            "CONSTRAINT pk_T PRIMARY KEY(\"ID\")\r\n"
                            ")\r\n"
                            "create unique index UX_CODE_T on \"S\".\"T\" (\"CODE\")\r\n"
                            "create unique index UX_AB_T on \"S\".\"T\" (\"A\",\"B\")\r\n"
                            "create index IX1_T on \"S\".\"T\" (\"A\")\r\n"
                            "create index IX2_T on \"S\".\"T\" (\"B\")\r\n"
                            "create index IXKEY_X_T on \"S\".\"T\" (\"A\",\"B\")");
    // Only the key and the single column of a unique index are NOT NULL.
    EXPECT_EQ(info.NotNulls.ToLines(), (std::vector<std::string>{"ID=-1", "CODE=-1"}));
}

TEST(TableCreator, IndexNamesThatMeetAfterCuttingGetANumber) {
    // SQL Server index names numbered after cutting. The first 129-character name keeps its
    // 128-character cut. The names that then meet it are cut to 125 characters and get "_01",
    // "_02", which brings them back to 128. Column names use "_2" instead.
    TMsSqlTableCreator msSql;
    const std::string stem = Repeat("i", 128);
    TTableInfo info = MakeTableInfo("dbo", "T", {{"A", "int"}, {"B", "int"}, {"C", "int"}},
                                    {{stem + "1", "A", "NON_UNIQUE"},
                                     {stem + "2", "B", "NON_UNIQUE"},
                                     {stem + "3", "C", "NON_UNIQUE"},
                                     {"IX", "A", "NON_UNIQUE"},
                                     {"IX ", "B", "NON_UNIQUE"}});
    SqlOf(msSql, info);
    const std::string kept = Repeat("i", 125);
    // "IX " loses its trailing space and so meets "IX". Both statements keep the name IX without a
    // number.
    EXPECT_EQ(msSql.IndexSqls(), (std::vector<std::string>{
                                     "create index " + stem + " on [dbo].[T] ([A])",
                                     "create index " + kept + "_01 on [dbo].[T] ([B])",
                                     "create index " + kept + "_02 on [dbo].[T] ([C])",
                                     "create index IX on [dbo].[T] ([A])",
                                     "create index IX on [dbo].[T] ([B])",  // three characters stay as they are
                                 }));
}

// ---- running the statements

class TableCreatorRun : public ::testing::Test {
protected:
    // The fake provider must be installed under "DB2" before the connection opens with that
    // provider name. The executor then runs on this connection, and the creator sends each
    // statement through the executor.
    void SetUp() override {
        provider = test::FakeProvider::Install("DB2");
        connection.SetProviderName("DB2");
        connection.Open();
        executor.SetConnection(&connection);
        creator.SetExecutor(&executor);
        creator.SetTableInfo(&info);
    }
    std::shared_ptr<test::FakeProvider> provider;
    Connection connection;
    TUniSqlExecutor executor;
    TDB2TableCreator creator;
    // The unique index on B is what makes B "not null" in tableSql below.
    TTableInfo info = MakeTableInfo("S", "T", {{"A", "integer"}, {"B", "integer"}},
                                    {{"IX_A", "A", "NON_UNIQUE"}, {"IX_B", "B", "UNIQUE"}});
    const std::string tableSql = "create table \"S\".\"T\" (\r\n\"A\" integer,\r\n\"B\" integer not null \r\n)";
};

// The table runs first, then the indexes in definition order, each name with the DB2 "_T" suffix.
// A unique index becomes "create unique index".
TEST_F(TableCreatorRun, CreatesTheTableThenItsIndexes) {
    EXPECT_TRUE(creator.CreateTableAndIndexes());
    EXPECT_EQ(provider->statements,
              (std::vector<std::string>{tableSql, "create index IX_A_T on \"S\".\"T\" (\"A\")",
                                        "create unique index IX_B_T on \"S\".\"T\" (\"B\")"}));
}

// CreateTable runs only the table statement. CreateIndexes, called later, adds the two index
// statements, which makes three in all.
TEST_F(TableCreatorRun, IndexesCanWaitUntilTheDataIsLoaded) {
    EXPECT_TRUE(creator.CreateTable());
    EXPECT_EQ(provider->statements, std::vector<std::string>{tableSql});
    EXPECT_TRUE(creator.CreateIndexes());
    EXPECT_EQ(provider->statements.size(), 3u);
}

// When the provider refuses the table statement, the database's message reaches the caller as an
// exception. The recorded statements show that no index statement was tried.
TEST_F(TableCreatorRun, AFailedTableStopsWithTheDatabaseMessage) {
    provider->failWhen = "create table";
    provider->failMessage = "SQL0601N  The name of the object to be created is identical to the existing name.";
    EXPECT_EQ(test::MessageOf([&] { creator.CreateTableAndIndexes(); }), provider->failMessage);
    EXPECT_EQ(provider->statements, std::vector<std::string>{tableSql});
}

// An executor that reports every run as failed without raising.
class RefusingExecutor : public TSqlExecutor {
public:
    // Records the statement and returns false. The creator therefore sees a failure without any
    // exception.
    bool Execute(const std::string& sql) override {
        statements.push_back(sql);
        return false;
    }
    std::vector<std::string> statements;
};

// A false from the executor makes CreateTableAndIndexes return false after the table statement,
// with no index statement. TableSql, read afterwards, matches the text that was run.
TEST(TableCreator, AFailedTableGetsNoIndexes) {
    RefusingExecutor executor;
    TDB2TableCreator creator;
    TTableInfo info = MakeTableInfo("S", "T", {{"A", "integer"}}, {{"IX_A", "A", "NON_UNIQUE"}});
    creator.SetTableInfo(&info);
    creator.SetExecutor(&executor);
    EXPECT_FALSE(creator.CreateTableAndIndexes());
    EXPECT_EQ(executor.statements, std::vector<std::string>{creator.TableSql()});
}

// BuildSql throws when no definition is set. CreateTable throws when no executor is set, even with
// a definition.
TEST(TableCreator, NeedsADefinitionAndAnExecutor) {
    TDB2TableCreator creator;
    EXPECT_EQ(test::MessageOf([&] { creator.BuildSql(); }), "The table creator has no table definition.");
    TTableInfo info = MakeTableInfo("S", "T", {{"A", "integer"}});
    creator.SetTableInfo(&info);
    EXPECT_EQ(test::MessageOf([&] { creator.CreateTable(); }), "The table creator has no SQL executor.");
}

}  // namespace
}  // namespace tabvane
