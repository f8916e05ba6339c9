#include "batch/TaskScheduler.h"

#include <gtest/gtest.h>

namespace tabvane {
namespace {

TEST(CrontabScheduler, AddsReplacesAndListsItsOwnEntriesOnly) {
    const std::string existing = "MAILTO=admin\n0 * * * * /usr/bin/backup\n";
    const ScheduledTask nightly{"Nightly orders", "30 2 * * 1-5", "/home/u/Tabvane/orders.sh"};
    std::string crontab = CrontabScheduler::WithTask(existing, nightly);
    EXPECT_EQ(crontab, existing + "# tabvane task: Nightly orders\n30 2 * * 1-5 '/home/u/Tabvane/orders.sh'\n");
    const ScheduledTask moved{"Nightly orders", "0 3 * * *", "/home/u/it's here.sh"};
    crontab = CrontabScheduler::WithTask(crontab, moved);
    crontab = CrontabScheduler::WithTask(crontab, {"Weekly", "0 4 * * 0", "/w.sh"});
    const auto tasks = CrontabScheduler::TasksOf(crontab);
    ASSERT_EQ(tasks.size(), 2u);
    EXPECT_EQ(tasks[0].name, "Nightly orders");
    EXPECT_EQ(tasks[0].schedule, "0 3 * * *");
    EXPECT_EQ(tasks[0].script, "/home/u/it's here.sh");
    EXPECT_EQ(tasks[1].name, "Weekly");
    EXPECT_EQ(crontab.substr(0, existing.size()), existing) << "other entries stay";
}

TEST(CrontabScheduler, RefusesTasksItCannotWrite) {
    EXPECT_NE(CheckScheduledTask({"", "* * * * *", "/a.sh"}), "");
    EXPECT_NE(CheckScheduledTask({"x", "* * *", "/a.sh"}), "");
    EXPECT_NE(CheckScheduledTask({"x\ny", "* * * * *", "/a.sh"}), "");
    EXPECT_EQ(CheckScheduledTask({"x", "*/5 * * * *", "/a.sh"}), "");
}

}  // namespace
}  // namespace tabvane
