// Each item of a run's report names its own source and destination table,
// whatever kind of session ran it, one item at a time or several at once,
// and also when the item failed before it was pointed at its tables: a
// DBA reading the report can tell which table each row of counts belongs
// to. Command-line runs in process on the emulated sides.
#include "app/DBConvertCmdLineProcessor.h"
#include "e2e/EmulatorLogons.h"
#include "session/EmulatedSides.h"
#include "session/SetSessions.h"
#include "session/QuerySourceOptions.h"
#include "session/TableDestOptions.h"
#include "session/TableSourceOptions.h"
#include "support/FixedClock.h"
#include "support/JsonReader.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace tabvane {
namespace {

using test::ReadAll;
using Names = std::vector<std::string>;
// An item's "source" and "destination" as the report gives them.
using ItemNames = std::pair<std::string, std::string>;

const Names kTables = {"S1", "S2", "S3"};

// dbo.S1..S3 of three rows each.
test::Fixture Source() {
    test::Fixture fixture;
    for (const std::string& table : kTables) {
        fixture.AddTable("dbo", table).Columns("ID int not null, Name nvarchar(30)").Rows(3, [&](int i) {
            return std::vector<test::FixtureValue>{i, table + "-" + std::to_string(i)};
        });
    }
    return fixture;
}

// DB2INST1.S1..S3, and SIMILAR for the tables of a similar-tables session.
test::Fixture Target() {
    test::Fixture fixture;
    for (const std::string& table : Names{"S1", "S2", "S3", "SIMILAR"}) {
        fixture.AddTable("DB2INST1", table).Columns("ID INTEGER NOT NULL, NAME VARCHAR(20)");
    }
    return fixture;
}

ItemNames Named(const std::string& source, const std::string& dest) {
    return {"DB: SourceDb, Table: dbo." + source, "DB: TARGETDB, Table: DB2INST1." + dest};
}

class ReportNamesTest : public testing::Test {
protected:
    ReportNamesTest() : sides_(Source(), Target()) {}

    // dbo.<table> into DB2INST1.<table>.
    std::string OneTable(const std::string& table) {
        auto session = sides_.NewSession("TableToTable");
        auto& source = dynamic_cast<TTableSourceOptions&>(session->SourceSet().Source());
        source.SetSchemaName("dbo");
        source.SetItemName(table);
        MapFields(*session, table);
        return Saved(*session, table + ".uld");
    }

    // A query of dbo.S1 into DB2INST1.S1.
    std::string Query() {
        auto session = sides_.NewSession("QueryToTable");
        dynamic_cast<TQuerySourceOptions&>(session->SourceSet().Source()).SetQueryText("select ID, Name from dbo.S1");
        MapFields(*session, "S1");
        return Saved(*session, "query.ulq");
    }

    // Tables To Tables: each table into the one of its name; a table
    // without a field map fails when it is selected.
    std::string TablesToTables(const Names& tables, const std::string& name, const std::string& unmapped = {}) {
        auto session = ChoiceOf("TableSetToTableSet", tables);
        test::LoadIntoSchema(*session, "DB2INST1", "Append");
        test::MapEachTable(*session, tables, unmapped);
        return Saved(*session, name);
    }

    // Similar Tables To 1 Table: the tables into DB2INST1.SIMILAR.
    std::string SimilarTables(const Names& tables) {
        auto session = ChoiceOf("TableSetToTable", tables);
        TSourceOptions& source = session->SourceSet().Source();
        source.MapColumns = true;
        source.AddColumn(0, "ID");
        source.AddColumn(1, "Name");
        MapFields(*session, "SIMILAR");
        return Saved(*session, "similar.uls");
    }

    // A workspace of the session files, in order.
    std::string Workspace(const Names& files) {
        std::string lines;
        for (const std::string& file : files) lines += file + "\r\n";
        const std::string workspace = sides_.home.File("all.ulw");
        test::WriteAll(workspace, lines);
        return workspace;
    }

    // The report's items of a command-line run of what ("session=FILE",
    // or "workspace=FILE" with the session whose logon serves it).
    std::vector<ItemNames> Reported(Names what, const std::string& parallel) {
        for (const std::string& table : Names{"S1", "S2", "S3", "SIMILAR"}) {
            sides_.target.Execute("delete from DB2INST1." + table);
        }
        sides_.sourceFactory.GetConnection().Close();
        sides_.destFactory.GetConnection().Close();
        what.push_back("logfile=" + sides_.home.File("run.log"));
        what.push_back("report=" + report_);
        what.push_back("parallel=" + parallel);
        TDBConvertCmdLineProcessor processor(std::move(what), &sides_.sourceFactory, &sides_.destFactory,
                                             &sides_.sessions, console_);
        consoleText_.str("");
        processor.Execute();
        summaryNames_ = SummaryNames(consoleText_.str());
        const test::JsonValue report = test::ReadJson(ReadAll(report_));
        std::vector<ItemNames> names;
        for (const test::JsonValue& item : report["items"].items) {
            names.emplace_back(item["source"].String(), item["destination"].String());
        }
        return names;
    }

    test::EmulatedSides sides_;
    Names summaryNames_;  // the first column of the last run's summary on the terminal

private:
    static Names SummaryNames(const std::string& console) {
        Names names;
        const std::size_t header = console.find("Item  Status");
        if (header == std::string::npos) return names;
        std::istringstream rows(console.substr(console.find('\n', header) + 1));
        for (std::string row; std::getline(rows, row) && !row.starts_with("Log: ");) {
            names.push_back(row.substr(0, row.find(' ')));
        }
        return names;
    }

    std::unique_ptr<TConvertSession> ChoiceOf(const std::string& convertType, const Names& tables) {
        auto session = sides_.NewSession(convertType);
        test::ChooseSourceTables(*session, "dbo", tables);
        return session;
    }

    // The destination DB2INST1.<table>, ID and NAME filled in turn.
    static void MapFields(TConvertSession& session, const std::string& table) {
        auto& dest = dynamic_cast<TTableDestOptions&>(session.DestSet().Dest());
        dest.SetSchemaName("DB2INST1");
        dest.SetDestTableName(table);
        dest.SetLoadTypeName("Append");
        dest.AfterLoad();
        dest.AddField({"ID", "", ""});
        dest.AddField({"NAME", "", ""});
    }

    std::string Saved(TConvertSession& session, const std::string& name) {
        const std::string file = sides_.home.File(name);
        session.SaveToFile(file);
        test::WriteEmulatorLogonSections(file, sides_.home.File("unused.log"), sides_.home.File("unused.sh"));
        return file;
    }

    ScopedClock clock_ = test::FixedClock();
    std::string report_ = sides_.home.File("run.json");
    std::ostringstream consoleText_;
    TConsole console_{consoleText_, true};  // a terminal: the run ends with its summary
};

TEST_F(ReportNamesTest, EachItemNamesItsOwnSourceAndDestinationTable) {
    const std::vector<ItemNames> eachTable = {Named("S1", "S1"), Named("S2", "S2"), Named("S3", "S3")};
    const std::string workspace =
        Workspace({TablesToTables({"S1"}, "S1.ula"), OneTable("S2"), TablesToTables({"S3"}, "S3.ula")});
    struct Case {
        const char* name;
        Names what;
        std::vector<ItemNames> items;
    };
    const std::vector<Case> cases = {
        {"one table", {"session=" + OneTable("S1")}, {Named("S1", "S1")}},
        {"a query", {"session=" + Query()}, {{"select ID, Name from dbo.S1", Named("S1", "S1").second}}},
        {"Tables To Tables", {"session=" + TablesToTables(kTables, "set.ula")}, eachTable},
        {"Similar Tables To 1 Table",
         {"session=" + SimilarTables(kTables)},
         {Named("S1", "SIMILAR"), Named("S2", "SIMILAR"), Named("S3", "SIMILAR")}},
        {"a workspace", {"workspace=" + workspace, "session=" + sides_.home.File("S2.uld")}, eachTable},
    };
    for (const Case& c : cases) {
        for (const char* parallel : {"1", "2"}) {
            SCOPED_TRACE(std::string(c.name) + ", parallel=" + parallel);
            EXPECT_EQ(Reported(c.what, parallel), c.items);
        }
    }
}

// An item that fails while it is selected (its source table is gone, or it
// has no field map) names the tables it was to have, not those the item
// before it left the session pointing at; so does the run's summary.
TEST_F(ReportNamesTest, AnItemThatFailedBeforeItsTablesWereSelectedNamesItsOwn) {
    struct Case {
        const char* name;
        std::string session;
        std::vector<ItemNames> items;
    };
    const std::vector<Case> cases = {
        {"Tables To Tables",
         TablesToTables({"S1", "Gone", "S2", "S3"}, "failing.ula", "S3"),
         {Named("S1", "S1"), Named("Gone", "Gone"), Named("S2", "S2"), Named("S3", "S3")}},
        {"Similar Tables To 1 Table",
         SimilarTables({"S1", "Gone", "S2", "S3"}),
         {Named("S1", "SIMILAR"), Named("Gone", "SIMILAR"), Named("S2", "SIMILAR"), Named("S3", "SIMILAR")}},
    };
    for (const Case& c : cases) {
        for (const char* parallel : {"1", "2"}) {
            SCOPED_TRACE(std::string(c.name) + ", parallel=" + parallel);
            EXPECT_EQ(Reported({"session=" + c.session}, parallel), c.items);
            EXPECT_EQ(summaryNames_, (Names{"S1", "Gone", "S2", "S3"}));
        }
    }
}

}  // namespace
}  // namespace tabvane
