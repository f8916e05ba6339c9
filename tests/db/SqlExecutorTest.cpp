/*
 * Checks TUniSqlExecutor against a FakeProvider standing in for DB2, which records each statement
 * it receives and can be made to fail one through failWhen. Covered are splitting and order,
 * stopping at the first failure with the provider's message, debug logging of the script, and
 * Execute without a connection.
 */
#include "access/Connection.h"
#include "db/FakeProvider.h"
#include "db/UniSqlExecutor.h"
#include "log/Logger.h"
#include "platform/Error.h"

#include "support/TestHelpers.h"

#include <gtest/gtest.h>

namespace tabvane {
namespace {

class SqlExecutorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Installed before Open, so the connection opens against the fake.
        provider = test::FakeProvider::Install("DB2");
        connection.SetProviderName("DB2");
        connection.Open();
        executor.SetConnection(&connection);
    }
    std::shared_ptr<test::FakeProvider> provider;
    Connection connection;
    TUniSqlExecutor executor;
};

TEST_F(SqlExecutorTest, RunsEveryStatementInOrder) {
    EXPECT_TRUE(executor.Execute("insert into a values (1);\ninsert into b values ('x;y');\n"));
    // The semicolon inside 'x;y' does not split, the final semicolon and newline give no empty
    // statement, and statements arrive without their semicolons.
    EXPECT_EQ(provider->statements,
              (std::vector<std::string>{"insert into a values (1)", "insert into b values ('x;y')"}));
    EXPECT_TRUE(executor.Success());
}

TEST_F(SqlExecutorTest, FailingStatementStopsTheScriptWithItsMessage) {
    provider->failWhen = "missing";
    provider->failMessage = "SQL0204N  \"MISSING\" is an undefined name.";
    try {
        executor.Execute("insert into a values (1); insert into missing values (2); insert into c values (3)");
        FAIL() << "no error";
    } catch (const Error& error) {
        EXPECT_STREQ(error.what(), "SQL0204N  \"MISSING\" is an undefined name.");
    }
    // The third statement never reaches the provider.
    EXPECT_EQ(provider->statements,
              (std::vector<std::string>{"insert into a values (1)", "insert into missing values (2)"}));
    EXPECT_FALSE(executor.Success());

    provider->failWhen.clear();
    EXPECT_TRUE(executor.Execute("delete from a"));  // the next script starts afresh
}

TEST_F(SqlExecutorTest, LogsTheScriptAtDebugLevel) {
    test::RecordingAppender log;
    GetGlobalLogger().AddAppender(log);
    executor.Execute("delete from a");
    GetGlobalLogger().RemoveAppender(log);
    // The script is logged once, prefixed by its level and a tab.
    EXPECT_EQ(log.lines, std::vector<std::string>{"[debug]\tdelete from a"});
}

TEST(SqlExecutor, WithoutAConnectionNothingRuns) {
    TUniSqlExecutor executor;
    EXPECT_THROW(executor.Execute("delete from a"), Error);
}

}  // namespace
}  // namespace tabvane
