/*
 * Checks three pieces of run reporting against a scripted clock: how durations are formatted,
 * which lines the log outputer writes for a clean item and for a failed one, and how progress
 * steps and status texts are derived. The clock is replaced through ScopedClock, so every elapsed
 * time and stamp depends only on the instants the tests set.
 */
#include "engine/Outputer.h"
#include "engine/ProgressMonitor.h"
#include "platform/Clock.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace tabvane {
namespace {

TEST(Duration, FormatsAndCarriesRoundedUnits) {
    struct Case {
        std::int64_t ms;
        const char* text;
    };
    // The cases show halves going to the even second (500 ms gives 0, 1500 and 2500 give 2, 3500
    // gives 4), a rounded 59.6 s carrying into the minute, hours not wrapping past 99, and a
    // negative span showing as zero.
    const Case cases[] = {
        {0, "00:00:00"},         {3725400, "01:02:05"},      {2500, "00:00:02"},  {3500, "00:00:04"},
        {59600, "00:01:00"},     {3599600, "01:00:00"},      {500, "00:00:00"},   {1500, "00:00:02"},
        {360000000, "100:00:00"}, {-5, "00:00:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatDuration(c.ms), c.text) << c.ms;
}

// A fixed instant plus an offset, so the stamps and elapsed times in the expected texts never vary
// between runs.
SystemTime At(int seconds) {
    return std::chrono::system_clock::from_time_t(1700000000) + std::chrono::seconds(seconds);
}

TEST(LogConvertOutputer, CleanAndFailedItemLines) {
    test::TempHome home;
    SystemTime now = At(0);
    // The clock reads the local now by reference, so each assignment below moves time for Start,
    // Finish and the stamps.
    ScopedClock clock([&] { return now; });
    TConvertStatus status;
    TLogConvertOutputer outputer;
    outputer.SetLogFile(home.File("run.log"));
    outputer.SetStatus(status);
    outputer.Attach();

    status.SourceDescription = "From Table: dbo.Orders";
    status.DestDescription = "To Table: \"DB2ADMIN\".\"ORDERS\"";
    status.TotalRows = 3;
    status.Start();
    status.Succeeded = 3;
    now = At(65);
    status.Finish();

    status.Start();
    status.LastError = "Write Data Error, at:  Row 2";
    status.RaiseError();
    status.StopReason = "Maxinum error count (1) exceeded. ";
    status.RaiseLimitReached();
    status.Succeeded = 1;
    status.ErrorCount = 2;
    status.Finish();

    // Every expected line carries the stamp of the final instant, At(65), so the first item's
    // lines are not stamped at its Start.
    const std::string stamp = "[" + LogTimestamp(now) + "] ";
    EXPECT_EQ(test::ReadAll(home.File("run.log")),
              stamp + "From Table: dbo.Orders\r\n" + stamp + "To Table: \"DB2ADMIN\".\"ORDERS\"\r\n" + stamp +
                  "3 records    Elapsed: 00:01:05\r\n" + stamp + "Write Data Error, at:  Row 2\r\n" + stamp +
                  "Maxinum error count (1) exceeded. \r\n" + stamp + "From Table: dbo.Orders\r\n" + stamp +
                  "To Table: \"DB2ADMIN\".\"ORDERS\"\r\n" + stamp + "1 records    Elapsed: 00:00:00.  2 rows can not convert.\r\n");
}

TEST(Progress, StepsAndTexts) {
    // 250 gives 3, so the step is rounded up from a hundredth of the total; 20000 still gives 100,
    // so the step is capped, and an unknown total (-1) gives 1.
    EXPECT_EQ(progress::StepForTotal(50), 1);
    EXPECT_EQ(progress::StepForTotal(250), 3);
    EXPECT_EQ(progress::StepForTotal(10000), 100);
    EXPECT_EQ(progress::StepForTotal(20000), 100);
    EXPECT_EQ(progress::StepForTotal(-1), 1);
    EXPECT_EQ(progress::PercentText(42, 100), "42 %");
    // 1200 records in 12 s is 100 a second, so the 3800 left take 38 s; with an unknown total the
    // text shows "> 7" and no remaining time.
    EXPECT_EQ(progress::StatusText(1200, 5000, "records", 12000),
              "1200 records / 5000 records    Elapsed: 00:00:12    Remaining: 00:00:38");
    EXPECT_EQ(progress::StatusText(7, -1, "records", 1000),
              "7 records / > 7 records    Elapsed: 00:00:01    Remaining: 00:00:00");
}

}  // namespace
}  // namespace tabvane
