/*
 * Checks the run progress display against a console that writes to a string and a clock the test
 * sets by hand. Tests feed events in the order a run sends them: ItemStarted, ItemProgress,
 * ItemConverted, ItemFinished, ItemCounted, then ShowSummary. They compare either the exact
 * console text or the ItemSummary records the display keeps. Whether the console is a terminal
 * decides if live lines and the summary are printed at all. The last test runs a run log and the
 * console outputer over one conversion status, which splits its events into console lines and
 * display items.
 */
#include "engine/ConsoleConvertOutputer.h"
#include "engine/RunProgressDisplay.h"
#include "log/Console.h"
#include "log/RunLog.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <sstream>

namespace tabvane {
namespace {

// Prefix written before each redrawn status line; Drawn() splits the output on it, so only text
// that follows this exact sequence counts as a drawn line.
constexpr char kRedraw[] = "\r\x1b[K";

// A console on a string, a display on it, and a clock the test moves.
struct DisplayRig {
    // Members are built in declaration order, so stream exists before the console takes it and the
    // console before the display; the flag tells the console whether it is a terminal.
    explicit DisplayRig(bool terminal) : console(stream, terminal), display(console) {}

    // Offsets are counted from the same base that now starts at, so At(2000) means two seconds
    // after the rig was built.
    void At(int milliseconds) { now = std::chrono::system_clock::from_time_t(1700000000) + std::chrono::milliseconds(milliseconds); }

    // The status lines drawn so far, in order.
    std::vector<std::string> Drawn() const {
        std::vector<std::string> lines;
        const std::string text = stream.str();
        // Each search starts one past the previous match, so redraws that follow each other are
        // all found.
        for (std::size_t at = text.find(kRedraw); at != std::string::npos; at = text.find(kRedraw, at + 1)) {
            const std::size_t start = at + std::string(kRedraw).size();
            // A line runs from the prefix to the next CR or LF; when neither follows, npos minus
            // start makes substr take the rest of the text.
            lines.push_back(text.substr(start, text.find_first_of("\r\n", start) - start));
        }
        return lines;
    }

    SystemTime now = std::chrono::system_clock::from_time_t(1700000000);
    // The clock reads now through this lambda, so every At() call changes the time the display
    // sees.
    ScopedClock clock{[this] { return now; }};
    std::ostringstream stream;
    TConsole console;
    TRunProgressDisplay display;
};

// The loop sends 200 events, 5 rows every 10 ms up to 1000 rows at 2000 ms, and one more follows
// at the same time: 201 in all, but at most one redraw per 100 ms plus the start line gives 21.
TEST(RunProgressDisplay, LiveLineShowsRowsRateAndTimesAtMostTenTimesASecond) {
    DisplayRig rig(true);
    rig.display.ItemStarted("dbo.Orders", 5000);
    for (int ms = 10, done = 5; ms <= 2000; ms += 10, done += 5) {
        rig.At(ms);
        rig.display.ItemProgress(done);
    }
    rig.At(2000);
    // Same time and count as the loop's last event, so it adds no line: 1000 of 5000 is 20 %, 1000
    // rows in 2 s is 500 rows/s, and 4000 rows left at that rate is 8 s.
    rig.display.ItemProgress(1000);
    const std::vector<std::string> drawn = rig.Drawn();
    ASSERT_EQ(drawn.size(), 21u) << "the start and one line per 100 ms, of 201 progress events";
    EXPECT_EQ(drawn.front(), "dbo.Orders  0 / 5000 rows  0 %  elapsed 00:00:00");
    EXPECT_EQ(drawn.back(), "dbo.Orders  1000 / 5000 rows  20 %  500 rows/s  elapsed 00:00:02  left 00:00:08");

    rig.At(9000);
    // 4997 converted plus 3 rejected is the full 5000 read; 5000 rows in 9 s is 555.6, shown as
    // 556, and a finished item shows no time left.
    rig.display.ItemConverted(4997, 3, 5000, "/docs/orders_bad.csv");
    EXPECT_EQ(rig.Drawn().back(), "dbo.Orders  5000 / 5000 rows  100 %  556 rows/s  elapsed 00:00:09");
    EXPECT_EQ(rig.stream.str().back(), '\n') << "the ended item's line stays";
}

TEST(RunProgressDisplay, UnknownTotalShowsNoPercentAndNoTimeLeft) {
    DisplayRig rig(true);
    // Total -1 stands for an unknown total; the CR LF and the indent in the name collapse to one
    // space on the line.
    rig.display.ItemStarted("select id,\r\n  name from orders", -1);
    rig.At(1000);
    rig.display.ItemProgress(300);
    EXPECT_EQ(rig.Drawn().back(), "select id, name from orders  300 rows  300 rows/s  elapsed 00:00:01");
}

// A run of three items: one clean, one that rejected rows, one that
// failed before converting; the summary names the log and the bad file.
void RunThreeItems(DisplayRig& rig) {
    // Customers is converted at 1 s, so its time is 00:00:01; Orders runs from 1 s to 3 s, so
    // 00:00:02; Lines never starts and shows 00:00:00.
    rig.display.ItemStarted("dbo.Customers", 2500);
    rig.At(1000);
    rig.display.ItemConverted(2500, 0, 2500, "");
    rig.display.ItemFinished("Customers", "Success", 0);
    // The four counts are read, committed, rejected and lost, in the order of the table's columns.
    rig.display.ItemCounted({2500, 2500, 0, 0});
    // The name is longer than the item column, so the table cuts it to 40 characters ending in
    // "...".
    rig.display.ItemStarted("dbo.Orders with a very long name that the table has to cut short", 100);
    rig.At(3000);
    rig.display.ItemConverted(97, 3, 100, "/docs/Tabvane/orders_bad.csv");
    rig.display.ItemFinished("Orders", "Partly", 3);
    rig.display.ItemCounted({100, 97, 3, 0});
    // Lines has no ItemStarted, so the table uses the name from ItemFinished; the others keep the
    // name they were started with.
    rig.display.ItemFinished("Lines", "Failed", 7);
    rig.display.ItemCounted({1500, 1000, 0, 500});
    rig.display.ShowSummary("/var/log/nightly.log");
}

TEST(RunProgressDisplay, SummaryTableOfTheItemsWithLogAndBadFiles) {
    DisplayRig rig(true);
    RunThreeItems(rig);
    const std::string text = rig.stream.str();
    // Starts at the table header, so the live lines drawn before it are left out.
    const std::string table = text.substr(text.find("Item "));
    EXPECT_EQ(table,
              "Item                                      Status        Read  Committed  Rejected    Lost  Time\n"
              "dbo.Customers                             Success       2500       2500         0       0  00:00:01\n"
              "dbo.Orders with a very long name that...  Partly         100         97         3       0  00:00:02\n"
              "Lines                                     Failed        1500       1000         0     500  00:00:00\n"
              "Log: /var/log/nightly.log\n"
              "Bad file: /docs/Tabvane/orders_bad.csv\n");
    ASSERT_EQ(rig.display.Items().size(), 3u);
    EXPECT_EQ(rig.display.Items()[1].rejected, 3);
}

TEST(RunProgressDisplay, WithoutATerminalNothingIsShownButTheItemsAreKept) {
    // Without a terminal neither live lines nor the plain summary are written, yet every item is
    // still recorded.
    DisplayRig rig(false);
    RunThreeItems(rig);
    EXPECT_EQ(rig.stream.str(), "");
    EXPECT_EQ(rig.display.Items().size(), 3u);
}

// A run that must say what got in (a signal stopped it, the log could not
// be written) shows the summary on any console, below its headline.
TEST(RunProgressDisplay, AHeadlineShowsTheSummaryWithoutATerminalToo) {
    DisplayRig rig(false);
    rig.display.ItemStarted("dbo.Orders", 100);
    rig.display.ItemConverted(40, 2, 100, "/docs/orders_bad.csv");
    rig.display.ItemFinished("Orders", "Partly", 2);
    rig.display.ItemCounted({42, 40, 2, 0});
    rig.display.ShowSummary("/var/log/run.log", "Stopped by SIGTERM.");
    // The item column shrinks to its longest name: "dbo.Orders" plus two spaces of gap.
    EXPECT_EQ(rig.stream.str(),
              "Stopped by SIGTERM.\n"
              "Item        Status        Read  Committed  Rejected    Lost  Time\n"
              "dbo.Orders  Partly          42         40         2       0  00:00:00\n"
              "Log: /var/log/run.log\n"
              "Bad file: /docs/orders_bad.csv\n");
}

TEST(RunProgressDisplay, ARunWithoutItemsSaysSoAndWhereTheLogWent) {
    DisplayRig rig(true);
    // An empty log path is reported as standard error, and a run with no items prints a sentence
    // instead of a table.
    rig.display.ShowSummary("");
    EXPECT_EQ(rig.stream.str(), "No item ran.\nLog: standard error\n");
}

TEST(ConsoleConvertOutputer, LinesGoToTheConsoleWithoutALogFileAndEventsToTheDisplay) {
    DisplayRig rig(false);
    TConvertStatus status;
    // With an empty file name the run log writes its lines to the rig's console.
    TRunLog log("", rig.console);
    TConsoleConvertOutputer outputer(log, rig.display);
    outputer.SetStatus(status);
    // The status is given to the outputer before Attach; the Start, RaiseError and Finish calls
    // that follow raise the events that become console lines and display items.
    outputer.Attach();
    status.ItemName = "dbo.Orders";
    status.TotalRows = 2;
    status.Start();
    status.LastError = "Write Data Error, at:  Row 2";
    status.RaiseError();
    status.Succeeded = 1;
    status.ErrorCount = 1;
    status.BadFile = "/docs/orders_bad.csv";
    // Finish logs one line built from Succeeded and ErrorCount, and the display item takes the bad
    // file set just before.
    status.Finish();
    // Source and status go to the item that Finish created, while its name stays the ItemName
    // "dbo.Orders".
    outputer.SetItemSource("Orders");
    outputer.SetItemStatus("Partly");
    outputer.Output("Total Convert Records: 1");

    // Every log line carries the clock's time in brackets; the clock never moves here, so all
    // three lines share one stamp.
    const std::string stamp = "[" + LogTimestamp(rig.now) + "] ";
    EXPECT_EQ(rig.stream.str(), stamp + "Write Data Error, at:  Row 2\n" + stamp +
                                    "1 records    Elapsed: 00:00:00.  1 rows can not convert.\n" + stamp +
                                    "Total Convert Records: 1\n");
    ASSERT_EQ(rig.display.Items().size(), 1u);
    const ItemSummary& item = rig.display.Items()[0];
    EXPECT_EQ(item.name, "dbo.Orders");
    EXPECT_EQ(item.status, "Partly");
    EXPECT_EQ(item.converted, 1);
    EXPECT_EQ(item.rejected, 1);
    EXPECT_EQ(item.badFile, "/docs/orders_bad.csv");
}

}  // namespace
}  // namespace tabvane
