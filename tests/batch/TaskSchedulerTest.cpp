/*
 * Checks the crontab text editing behind scheduled tasks and the check that refuses tasks it could
 * not write. It also checks that TLogonBatchFileCreator writes a script and hands it to a
 * scheduler. FakeScheduler stands in for the system scheduler by keeping whatever is registered.
 */
#include "batch/TaskScheduler.h"

#include <gtest/gtest.h>

namespace tabvane {
namespace {

TEST(CrontabScheduler, AddsReplacesAndListsItsOwnEntriesOnly) {
    const std::string existing = "MAILTO=admin\n0 * * * * /usr/bin/backup\n";
    const ScheduledTask nightly{"Nightly orders", "30 2 * * 1-5", "/home/u/Tabvane/orders.sh"};
    std::string crontab = CrontabScheduler::WithTask(existing, nightly);
    // Each task becomes a marker comment carrying its name, then the schedule and the
    // single-quoted script path, appended after the existing lines.
    EXPECT_EQ(crontab, existing + "# tabvane task: Nightly orders\n30 2 * * 1-5 '/home/u/Tabvane/orders.sh'\n");
    const ScheduledTask moved{"Nightly orders", "0 3 * * *", "/home/u/it's here.sh"};
    // Same name, so this replaces the nightly entry instead of adding a second one.
    crontab = CrontabScheduler::WithTask(crontab, moved);
    crontab = CrontabScheduler::WithTask(crontab, {"Weekly", "0 4 * * 0", "/w.sh"});
    // Only entries with the marker are listed, in crontab order; the MAILTO and backup lines are
    // not tasks.
    const auto tasks = CrontabScheduler::TasksOf(crontab);
    ASSERT_EQ(tasks.size(), 2u);
    EXPECT_EQ(tasks[0].name, "Nightly orders");
    EXPECT_EQ(tasks[0].schedule, "0 3 * * *");
    EXPECT_EQ(tasks[0].script, "/home/u/it's here.sh");
    EXPECT_EQ(tasks[1].name, "Weekly");
    EXPECT_EQ(crontab.substr(0, existing.size()), existing) << "other entries stay";
}

TEST(CrontabScheduler, RefusesTasksItCannotWrite) {
    // A non-empty text means refusal: no name, fewer than five schedule fields, or a line break in
    // the name.
    EXPECT_NE(CheckScheduledTask({"", "* * * * *", "/a.sh"}), "");
    EXPECT_NE(CheckScheduledTask({"x", "* * *", "/a.sh"}), "");
    EXPECT_NE(CheckScheduledTask({"x\ny", "* * * * *", "/a.sh"}), "");
    EXPECT_EQ(CheckScheduledTask({"x", "*/5 * * * *", "/a.sh"}), "");
}

}  // namespace
}  // namespace tabvane

namespace tabvane {
namespace {

// Keeps what it is asked to register.
class FakeScheduler : public TaskScheduler {
public:
    void Register(const ScheduledTask& task) override { tasks.push_back(task); }
    std::vector<ScheduledTask> List() override { return tasks; }
    // Every registered task, in registration order.
    std::vector<ScheduledTask> tasks;
};

}  // namespace
}  // namespace tabvane

#include "batch/LogonBatchOptions.h"
#include "support/TempFolder.h"

namespace tabvane {
namespace {

TEST(LogonBatchFileCreator, ProposesNamesAndSchedulesTheWrittenScript) {
    test::TempFolder folder;
    TLogonBatchFileCreator creator;
    creator.Program = "/opt/tabvane/bin/tabvane";
    test::WriteAll(folder.File("orders.uld"), "[Load]\r\nConvertType=TableToTable\r\n");
    TLogonBatchOptions options = creator.OptionsFor(folder.File("orders.uld"));
    EXPECT_EQ(options.Program, "/opt/tabvane/bin/tabvane");
    EXPECT_EQ(options.LogFile, folder.File("orders.log"));
    EXPECT_EQ(options.BatchFile, folder.File("orders.sh"));
    FakeScheduler scheduler;
    // The task is given no script; the creator fills in the batch file it wrote.
    ASSERT_TRUE(creator.CreateAndSchedule(options, {"Nightly orders", "30 2 * * *", ""}, scheduler));
    ASSERT_EQ(scheduler.tasks.size(), 1u);
    EXPECT_EQ(scheduler.tasks[0].script, folder.File("orders.sh"));
    EXPECT_FALSE(test::ReadAll(folder.File("orders.sh")).empty());
    options.BatchFile.clear();
    EXPECT_FALSE(creator.CreateAndSchedule(options, {"x", "* * * * *", ""}, scheduler));
    EXPECT_EQ(options.LastError, "Please enter batch file name.");
    EXPECT_EQ(scheduler.tasks.size(), 1u) << "nothing scheduled for a refused script";
}

}  // namespace
}  // namespace tabvane
