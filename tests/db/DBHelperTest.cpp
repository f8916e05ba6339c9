/*
 * Tests the SQL Server and DB2 SQL dialect helpers, which the factory creates by name once both
 * dialects have registered their classes. Most tests compare the text a helper builds against an
 * exact string: quoted and qualified names, escaped literals, row limits, parameter expressions
 * and upsert statements. So any change in case, spacing or line breaks in that text shows up here.
 * The record-count tests install a FakeProvider that answers or fails a query by its text. They
 * then open a Connection on it, so no real server is needed.
 */
#include "access/Connection.h"
#include "db/DBObjectFactory.h"
#include "db/FakeProvider.h"
#include "dialects/db2/DB2DBClassInit.h"
#include "dialects/db2/DB2RecordCounter.h"
#include "dialects/mssql/MsSqlDBClassInit.h"
#include "platform/Error.h"

#include "support/TestHelpers.h"

#include <gtest/gtest.h>

namespace tabvane {
namespace {

class DBHelperTest : public ::testing::Test {
protected:
    // Both dialects are registered before NewDBHelper looks them up by name, and every test gets
    // its own fresh pair of helpers.
    void SetUp() override {
        RegisterMsSqlDBClasses();
        RegisterDB2DBClasses();
        mssql = TDBObjectFactory::NewDBHelper("SQL Server");
        db2 = TDBObjectFactory::NewDBHelper("DB2");
    }
    std::unique_ptr<TDBHelper> mssql;
    std::unique_ptr<TDBHelper> db2;
};

TEST_F(DBHelperTest, HelpersAreFoundByTypeOrProviderName) {
    EXPECT_EQ(mssql->GetClassName(), "TMsSqlDBHelper");
    // "MsSql" is the type name and "SQL Server" the provider name, and both resolve to the same
    // helper class.
    EXPECT_EQ(TDBObjectFactory::NewDBHelper("MsSql")->GetClassName(), "TMsSqlDBHelper");
    EXPECT_EQ(db2->GetClassName(), "TDB2DBHelper");
}

TEST_F(DBHelperTest, QuotesNamesUnlessAlreadyQuoted) {
    // SQL Server wraps a name in brackets and doubles each inner closing bracket, so "a]b" becomes
    // "[a]]b]". A name already in brackets is kept as it is. DB2 wraps a name in double quotes and
    // doubles each inner quote. A name already in quotes is kept only when its inner quotes come
    // in doubled pairs: "a""b" stays, while "a"b" is quoted again with all three quotes doubled.
    const struct {
        std::string name;
        std::string mssql;
        std::string db2;
    } cases[] = {
        {"Orders", "[Orders]", "\"Orders\""},
        {"Order Details", "[Order Details]", "\"Order Details\""},
        {"[Orders]", "[Orders]", "\"[Orders]\""},
        {"\"Orders\"", "[\"Orders\"]", "\"Orders\""},
        {"a\"b", "[a\"b]", "\"a\"\"b\""},
        {"a]b", "[a]]b]", "\"a]b\""},
        // An inner quote is doubled: it can never end the name early.
        {"say \"hi\"", "[say \"hi\"]", "\"say \"\"hi\"\"\""},
        {"O'Brien's \"T\"", "[O'Brien's \"T\"]", "\"O'Brien's \"\"T\"\"\""},
        {"\"a\"\"b\"", "[\"a\"\"b\"]", "\"a\"\"b\""},
        {"\"a\"b\"", "[\"a\"b\"]", "\"\"\"a\"\"b\"\"\""},
    };
    // The field and table variants must give exactly what QuoteName gives for every case.
    for (const auto& c : cases) {
        EXPECT_EQ(mssql->QuoteName(c.name), c.mssql);
        EXPECT_EQ(db2->QuoteName(c.name), c.db2);
        EXPECT_EQ(mssql->QuoteFieldName(c.name), c.mssql);
        EXPECT_EQ(db2->QuoteTableName(c.name), c.db2);
    }
}

TEST_F(DBHelperTest, QualifiedNamesAndNameLists) {
    // Blanks around the schema and the name are trimmed, and a schema that is empty or only blanks
    // drops both itself and its dot.
    EXPECT_EQ(mssql->QualifiedName(" dbo ", " Orders "), "[dbo].[Orders]");
    EXPECT_EQ(mssql->QualifiedName("  ", "Orders"), "[Orders]");
    EXPECT_EQ(db2->QualifiedName("ADMIN", "ORDERS"), "\"ADMIN\".\"ORDERS\"");
    EXPECT_EQ(db2->QualifiedName("", "ORDERS"), "\"ORDERS\"");
    // Names are joined by bare commas, a name already in brackets is not wrapped again, and an
    // empty list yields an empty string.
    EXPECT_EQ(mssql->QuoteNames({"a", "b c", "[d]"}), "[a],[b c],[d]");
    EXPECT_EQ(db2->QuoteNames({}), "");
}

// Every apostrophe is doubled, and no surrounding quotes are added.
TEST_F(DBHelperTest, EscapesEveryApostrophe) {
    EXPECT_EQ(mssql->EscapeString("O'Brien's"), "O''Brien''s");
    EXPECT_EQ(db2->EscapeString("''"), "''''");
}

TEST_F(DBHelperTest, DialectTextsAndCapabilities) {
    EXPECT_EQ(mssql->GetCurrentTimeSql(), "select getdate()");
    EXPECT_EQ(db2->GetCurrentTimeSql(), "select current time from (values 1) as test");
    // SQL Server wraps a parameter in convert(type,:name), while DB2 returns the bare parameter
    // whatever the type.
    EXPECT_EQ(mssql->GetParamExpression("p_A_0", "datetime"), "convert(datetime,:p_A_0)");
    EXPECT_EQ(mssql->GetLobParamExpression("p_B_1", "varbinary(max)"), "convert(varbinary(max),:p_B_1)");
    EXPECT_EQ(db2->GetParamExpression("p_A_0", "TIMESTAMP"), ":p_A_0");
    EXPECT_EQ(db2->GetLobParamExpression("p_A_0", "BLOB"), ":p_A_0");
    EXPECT_FALSE(mssql->NeedsStringToDateFunction());
    EXPECT_EQ(mssql->GetStringToDateFunction(TFieldType::ftDateTime), "");
    EXPECT_TRUE(db2->NeedsStringToDateFunction());
    EXPECT_EQ(db2->GetStringToDateFunction(TFieldType::ftDateTime), "TIMESTAMP_FORMAT");
    EXPECT_EQ(mssql->GetBlobTypesText(), "IMAGE, VARBINARY(MAX)");
    EXPECT_EQ(mssql->GetClobTypesText(), "[N]TEXT, [N]VARCHAR(MAX)");
    EXPECT_EQ(db2->GetBlobTypesText(), "BLOB");
    EXPECT_EQ(db2->GetClobTypesText(), "CLOB");
    // Both dialects use transactions, commit every 1000 rows and have no date keyword.
    for (const auto* helper : {mssql.get(), db2.get()}) {
        EXPECT_TRUE(helper->UseTransactions());
        EXPECT_EQ(helper->CommitInterval(), 1000);
        EXPECT_EQ(helper->GetDateKeyword(), "");
    }
}

TEST_F(DBHelperTest, LimitsRowsInEachDialect) {
    // SQL Server puts "top N" right after "select", while DB2 appends a fetch-first clause.
    EXPECT_EQ(mssql->LimitRows("select * from [dbo].[T]", 10), "select top 10 * from [dbo].[T]");
    EXPECT_EQ(db2->LimitRows("select * from \"T\"", 10), "select * from \"T\" fetch first 10 rows only");
    // Only the lower-case spelling is a "select" to SQL Server's helper; a
    // statement without one is left alone rather than cut.
    EXPECT_EQ(mssql->LimitRows("SELECT * FROM T", 5), "SELECT * FROM T");
}

TEST_F(DBHelperTest, SqlServerUpsertIsIfNotExistsInsertElseUpdate) {
    // The update sets every field, the key included, and the statement's lines are joined by CRLF
    // with a tab before insert and update.
    EXPECT_EQ(mssql->GetUpsertSql("dbo", "T", {":p0", "'x'", "3"}, {"id", "name", "qty"}, "id"),
              "if not exists (select 1 from [dbo].[T] where [id]=:p0)\r\n"
              "\tinsert into [dbo].[T] ([id],[name],[qty]) values (:p0,'x',3)\r\n"
              "else\r\n"
              "\tupdate [dbo].[T] set [id]=:p0,[name]='x',[qty]=3 where [id]=:p0");
}

TEST_F(DBHelperTest, DB2UpsertIsMerge) {
    // The values form one row aliased as merge and are matched on the key column. As in SQL
    // Server, the update also assigns the key column.
    EXPECT_EQ(db2->GetUpsertSql("S", "T", {":p0", ":p1"}, {"ID", "NAME"}, "NAME"),
              "MERGE INTO \"S\".\"T\" AS tab\r\n"
              "USING (VALUES\r\n"
              "\t(:p0,:p1)\r\n"
              ") AS merge (\"ID\",\"NAME\")\r\n"
              "ON tab.\"NAME\" = merge.\"NAME\"\r\n"
              "WHEN MATCHED THEN\r\n"
              "\tUPDATE SET tab.\"ID\"=merge.\"ID\",tab.\"NAME\"=merge.\"NAME\"\r\n"
              "WHEN NOT MATCHED THEN\r\n"
              "\tINSERT (\"ID\",\"NAME\")\r\n"
              "\tVALUES (merge.\"ID\",merge.\"NAME\")");
}

TEST_F(DBHelperTest, UpsertWithoutItsKeyAmongTheFieldsIsRefused) {
    for (const auto* helper : {mssql.get(), db2.get()}) {
        EXPECT_THROW(helper->GetUpsertSql("S", "T", {"1"}, {"A"}, "B"), Error);
        // Here the key is among the fields, yet one value is given for two fields, and that call
        // is refused as well.
        EXPECT_THROW(helper->GetUpsertSql("S", "T", {"1"}, {"A", "B"}, "A"), Error);
    }
}

// The helper claims to need a string-to-date function but does not supply one, so the call reaches
// TDBHelper's own GetStringToDateFunction.
class TNeedsFunctionHelper : public TDBHelper {
public:
    std::string GetClassName() const override { return "TNeedsFunctionHelper"; }
    std::string GetUpsertSql(const std::string&, const std::string&, const std::vector<std::string>&,
                             const std::vector<std::string>&, const std::string&) const override {
        return {};
    }
    bool NeedsStringToDateFunction() const override { return true; }
};

// The error names the class through GetClassName, so it points at the dialect that failed to
// override the function.
TEST(DBHelper, DialectThatNeedsADateFunctionMustSupplyIt) {
    EXPECT_EQ(test::MessageOf([] { TNeedsFunctionHelper().GetStringToDateFunction(TFieldType::ftDate); }),
              "Class: TNeedsFunctionHelper Should implement GetStringToDateFunction");
}

// Version 6010000 disables record counts and 11050000 allows them. A failing version query also
// counts as supported, while the SQL Server helper supports counts in every case.
TEST_F(DBHelperTest, DB2RecordCountDependsOnTheServerVersion) {
    const struct {
        std::vector<std::string> version;  // none: the query fails
        bool supported;
    } cases[] = {{{"6010000"}, false}, {{"11050000"}, true}, {{}, true}};
    for (const auto& c : cases) {
        // A fake is installed per case, so one case's failWhen or results cannot reach the next.
        auto provider = test::FakeProvider::Install("DB2");
        if (c.version.empty()) {
            provider->failWhen = "sysversions";
        } else {
            provider->results["select VERSIONNUMBER from sysibm.sysversions"] = c.version;
        }
        Connection connection;
        connection.SetProviderName("DB2");
        connection.Open();
        EXPECT_EQ(db2->SupportsRecordCount(connection), c.supported);
        EXPECT_TRUE(mssql->SupportsRecordCount(connection));
    }
}

// Count wraps the statement in a select count(1) subquery, and a failing count query yields -1
// instead of an exception.
TEST(DB2RecordCounter, CountsWithACountQueryAndReportsFailureAsUnknown) {
    auto provider = test::FakeProvider::Install("DB2");
    provider->results["select count(1) from (select * from T)"] = {"42"};
    Connection connection;
    connection.SetProviderName("DB2");
    connection.Open();
    TDB2RecordCounter counter;
    counter.SetConnection(&connection);
    EXPECT_EQ(counter.Count("select * from T"), 42);
    provider->failWhen = "count(1)";
    EXPECT_EQ(counter.Count("select * from T"), -1);
    // Counting never asked for the server version, so the version stays empty and is not taken for
    // version 6.
    EXPECT_FALSE(counter.IsVersion6());
    EXPECT_EQ(counter.Version(), "");
}

}  // namespace
}  // namespace tabvane
