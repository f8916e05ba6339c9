// What one load sends to the source: every statement that reads the
// source's rows or counts them, in order. On a real server each of them
// can be a scan of a big table or query, so a load counts its source once
// and opens it no more often than it needs.
#include "e2e/SessionRun.h"
#include "session/QuerySourceOptions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tabvane {
namespace {

using test::Fixture;
using test::FixtureValue;
using test::Lines;

constexpr char kQuery[] = "select ID, Name from dbo.Big where ID > 0";

struct LoadCase {
    const char* name;
    const char* convertType;  // "QueryToTable" or "TableToTable"
    bool rowWindow;           // rows 51 to 150 only
    Lines sourceReads;        // the source's statements that name dbo.Big, in order
    int loaded;
};

std::ostream& operator<<(std::ostream& out, const LoadCase& load) { return out << load.name; }

class SourceStatementsTest : public test::SessionRunFixture, public testing::WithParamInterface<LoadCase> {
protected:
    SourceStatementsTest() : SessionRunFixture(Sources(), Fixture()) {}

    static Fixture Sources() {
        Fixture fixture;
        fixture.AddTable("dbo", "Big").Columns("ID int not null, Name nvarchar(20)").Rows(300, [](int i) {
            return std::vector<FixtureValue>{i, "n" + std::to_string(i)};
        });
        return fixture;
    }

    std::unique_ptr<TConvertSession> NewLoad(const LoadCase& load) {
        sides_.target.Execute("create table DB2INST1.BIG (ID INTEGER NOT NULL, NAME VARCHAR(20))");
        std::unique_ptr<TConvertSession> session;
        if (std::string(load.convertType) == "TableToTable") {
            session = TableToTable("Big", "BIG", "Append", {"ID", "NAME"});
        } else {
            session = sides_.NewSession("QueryToTable");
            dynamic_cast<TQuerySourceOptions&>(session->SourceSet().Source()).SetQueryText(kQuery);
            TTableDestOptions& dest = TableDest(*session);
            dest.SetDestTableName("BIG");
            dest.SetLoadTypeName("Append");
            dest.AfterLoad();
            dest.AddField({"ID", "", ""});
            dest.AddField({"NAME", "", ""});
        }
        if (load.rowWindow) {
            session->RowsSelect().LoadRowsType = "Part";
            session->RowsSelect().LoadRows = 100;
            session->RowsSelect().SkipRows = 50;
        }
        return session;
    }

    // The statements that read or count dbo.Big.
    Lines SourceReads() const {
        Lines reads;
        for (const std::string& statement : sides_.source.Statements()) {
            if (statement.find("dbo.Big") != std::string::npos || statement.find("[Big]") != std::string::npos) {
                reads.push_back(statement);
            }
        }
        return reads;
    }
};

TEST_P(SourceStatementsTest, SendsEachSourceReadOnce) {
    const LoadCase& load = GetParam();
    for (const char* mode : {"one_by_one", "auto"}) {
        SCOPED_TRACE(mode);
        UseWriteMode(mode);
        auto session = NewLoad(load);
        ASSERT_EQ(Run(*session, mode + std::string(".ulq")), ExitStatus::Success);
        EXPECT_EQ(SourceReads(), load.sourceReads);
        const auto rows = test::RowsOf(sides_.target, "DB2INST1", "BIG");
        ASSERT_EQ(static_cast<int>(rows.size()), load.loaded);
        EXPECT_EQ(rows.front(), (Lines{load.rowWindow ? "51" : "1", load.rowWindow ? "n51" : "n1"}));
        EXPECT_THAT(logLines_, testing::Contains("Total Convert Records: " + std::to_string(load.loaded)));
        sides_.target.Execute("drop table DB2INST1.BIG");
    }
}

// The sample of a loaded session file, the sample the load prepares with
// (the query's sample also gives its columns' shapes; a table's shapes
// come from a statement that reads no row), then the one count of the
// load's progress total, before the load itself reads (SQL Server takes no
// count beside an open result). A row window reads the same: it skips rows
// while reading.
const Lines kQueryReads = {kQuery, kQuery, std::string("select count(*) from (") + kQuery + ") t", kQuery};
const Lines kTableReads = {"select top 10 * from [dbo].[Big]", "select top 10 * from [dbo].[Big]",
                           "select * from [dbo].[Big] where 1=0",
                           "select count(*) from (select [ID],[Name] from [dbo].[Big]) t",
                           "select [ID],[Name] from [dbo].[Big]"};

INSTANTIATE_TEST_SUITE_P(
    Loads, SourceStatementsTest,
    testing::Values(LoadCase{"QueryToTable", "QueryToTable", false, kQueryReads, 300},
                    LoadCase{"QueryToTableWithRowWindow", "QueryToTable", true, kQueryReads, 100},
                    LoadCase{"TableToTable", "TableToTable", false, kTableReads, 300},
                    LoadCase{"TableToTableWithRowWindow", "TableToTable", true, kTableReads, 100}),
    [](const testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tabvane
