/*
 * Checks how a finished run is reported. RunReportJson turns a RunReport and its items into one
 * JSON document, WriteRunReport puts that text at a path only once it is whole, and RunReportPath
 * picks the path. The tests build reports from fixed instants through At and the shared TwoItems
 * report. They read the JSON back through the test reader and compare fields, nulls and exact
 * number texts.
 */
#include "app/RunReport.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "support/JsonReader.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace tabvane {
namespace {

using test::JsonValue;

// Offsets one fixed base instant by the given milliseconds, so every stamp in these tests is
// reproducible and the gaps between stamps are exact.
SystemTime At(std::int64_t milliseconds) {
    return SystemTime(std::chrono::milliseconds(1700000000000LL + milliseconds));
}

// A report of two items, one of them with every text a name may hold.
RunReport TwoItems() {
    RunReport report;
    report.version = "1.2.3";
    report.started = At(0);
    // 61234 ms after started, so the ended stamp below lies one minute and 1.234 seconds later,
    // down to the milliseconds the JSON prints.
    report.ended = At(61234);
    report.exitStatus = 2;
    report.stoppedBy = "SIGTERM";
    // The embedded quotes check JSON escaping; the same path is expected again inside the orders
    // item.
    report.logFile = "/var/log/night \"1\".log";
    RunReport::Item orders;
    orders.session = "/home/me/orders.uld";
    orders.result.kind = "TableToTable";
    orders.result.source = "DB: Sales, Table: dbo.Orders";
    orders.result.destination = "DB: SALESDB, Table: DB2INST1.ORDERS";
    orders.result.writeMode = "values_array";
    orders.result.status = "Partly";
    // In order: read, committed, rejected and lost, as the JSON keys checked below show.
    orders.result.counts = {1234, 1200, 30, 4};
    orders.result.badFile = "/home/me/Documents/Tabvane/orders_bad.csv";
    orders.result.elapsedMs = 12345;
    // The JSON shows 1210 both as expected (10 plus the 1200) and as found, so matches is true;
    // the empty last text comes out as a null problem.
    orders.result.countCheck = DestinationCount{"\"DB2INST1\".\"ORDERS\"", 10, 1200, 1210, ""};
    RunReport::Item query;
    query.session = "C:\\odd\\path.ulq";
    query.result.kind = "QueryToTable";
    // Quotes, a backslash, CR LF, a tab and a control byte must all survive escaping and come back
    // unchanged.
    query.result.source = "select 'a\"b', '\\' from t\r\nwhere x = '\t\x01'";
    // A non-ASCII table name must come back byte for byte.
    query.result.destination = "DB: SALESDB, Table: DB2INST1.Größe";
    // No write mode, bad file or count check is set on this item; the test expects each to appear
    // as a JSON null.
    query.result.status = "Failed";
    query.result.elapsedMs = 5;
    report.items = {orders, query};
    return report;
}

TEST(RunReport, IsOneJsonDocumentWithTheRunAndEveryItem) {
    const JsonValue json = test::ReadJson(RunReportJson(TwoItems()));
    EXPECT_EQ(json["program"].String(), "tabvane");
    EXPECT_EQ(json["version"].String(), "1.2.3");
    EXPECT_EQ(json["started"].String(), "2023-11-14T22:13:20.000Z");
    EXPECT_EQ(json["ended"].String(), "2023-11-14T22:14:21.234Z");
    EXPECT_EQ(json["exit_status"].Integer(), 2);
    EXPECT_EQ(json["stopped_by"].String(), "SIGTERM");
    EXPECT_EQ(json["log_file"].String(), "/var/log/night \"1\".log");
    // Never set on the report, so its default shows as zero.
    EXPECT_EQ(json["log_lines_lost"].Integer(), 0);
    ASSERT_EQ(json["items"].items.size(), 2u);

    const JsonValue& orders = json["items"][0];
    EXPECT_EQ(orders["session"].String(), "/home/me/orders.uld");
    EXPECT_EQ(orders["kind"].String(), "TableToTable");
    EXPECT_EQ(orders["source"].String(), "DB: Sales, Table: dbo.Orders");
    EXPECT_EQ(orders["destination"].String(), "DB: SALESDB, Table: DB2INST1.ORDERS");
    EXPECT_EQ(orders["write_mode"].String(), "values_array");
    EXPECT_EQ(orders["status"].String(), "Partly");
    EXPECT_EQ(orders["read"].Integer(), 1234);
    EXPECT_EQ(orders["committed"].Integer(), 1200);
    EXPECT_EQ(orders["rejected"].Integer(), 30);
    EXPECT_EQ(orders["lost"].Integer(), 4);
    EXPECT_EQ(orders["bad_file"].String(), "/home/me/Documents/Tabvane/orders_bad.csv");
    // The run's log file, repeated inside each item.
    EXPECT_EQ(orders["log_file"].String(), "/var/log/night \"1\".log");
    // Compared as raw text: 12345 ms must print as exactly 12.345, with three decimals.
    EXPECT_EQ(orders["seconds"].text, "12.345");
    EXPECT_EQ(orders["count_check"]["table"].String(), "\"DB2INST1\".\"ORDERS\"");
    EXPECT_EQ(orders["count_check"]["expected"].Integer(), 1210);
    EXPECT_EQ(orders["count_check"]["found"].Integer(), 1210);
    EXPECT_TRUE(orders["count_check"]["matches"].boolean);
    EXPECT_TRUE(orders["count_check"]["problem"].IsNull());

    const JsonValue& query = json["items"][1];
    EXPECT_EQ(query["session"].String(), "C:\\odd\\path.ulq");
    EXPECT_EQ(query["source"].String(), "select 'a\"b', '\\' from t\r\nwhere x = '\t\x01'");
    EXPECT_EQ(query["destination"].String(), "DB: SALESDB, Table: DB2INST1.Größe");
    EXPECT_TRUE(query["write_mode"].IsNull());
    EXPECT_TRUE(query["bad_file"].IsNull());
    EXPECT_TRUE(query["count_check"].IsNull());
    // 5 ms keeps its leading zeros: 0.005.
    EXPECT_EQ(query["seconds"].text, "0.005");
}

TEST(RunReport, ARunWithoutItemsOrLogFileSaysSo) {
    RunReport report;
    report.version = "1.2.3";
    report.exitStatus = 1;
    const JsonValue json = test::ReadJson(RunReportJson(report));
    // An empty item list is still an array, and empty texts become null rather than empty strings.
    EXPECT_TRUE(json["items"].items.empty());
    EXPECT_TRUE(json["stopped_by"].IsNull());
    EXPECT_TRUE(json["log_file"].IsNull()) << "the log went to standard error";
    EXPECT_EQ(json["exit_status"].Integer(), 1);
}

// A reader never finds half a report: it is written beside and renamed.
TEST(RunReport, TakesItsNameOnlyWhenWhole) {
    test::TempFolder folder;
    const std::string path = folder.File("reports/run.json");
    // An earlier report already stands at the path, so the write must replace it.
    test::WriteAll(path, "the report of an earlier run");
    WriteRunReport(TwoItems(), path);
    // The file holds exactly the JSON text followed by CR LF.
    EXPECT_EQ(test::ReadAll(path), RunReportJson(TwoItems()) + "\r\n");
    std::vector<std::string> names;
    // Listing the folder proves that the file written beside the target was renamed into place and
    // not left behind.
    for (const auto& entry : std::filesystem::directory_iterator(folder.File("reports"))) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{"run.json"}) << "no temporary file stays";

    // A plain file stands where a folder is needed, so the write cannot succeed; the failure
    // surfaces as IoError.
    test::WriteAll(folder.File("a file"), "in the folder's place");
    EXPECT_THROW(WriteRunReport(TwoItems(), folder.File("a file/run.json")), IoError);
}

TEST(RunReport, ThePathIsTheArgumentElseANewFileInTheSettingsFolder) {
    // An explicit path wins over the folder.
    EXPECT_EQ(RunReportPath("/tmp/r.json", "/reports", At(0)), "/tmp/r.json");
    // With neither a path nor a folder there is no report path.
    EXPECT_EQ(RunReportPath("", "", At(0)), "");
    // The folder's trailing slash is not doubled in the made name.
    const std::string made = RunReportPath("", "/reports/", At(0));
    const LocalDateTime local = ToLocalDateTime(At(0));
    // The name uses local time to the second plus the process id, in the format rebuilt here.
    char expected[96];
    std::snprintf(expected, sizeof expected, "/reports/tabvane-%04d%02d%02d-%02d%02d%02d-%d.json", local.year,
                  local.month, local.day, local.hour, local.minute, local.second, static_cast<int>(::getpid()));
    EXPECT_EQ(made, expected);
}

}  // namespace
}  // namespace tabvane
