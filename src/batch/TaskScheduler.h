#pragma once

#include <memory>
#include <string>
#include <vector>

namespace tabvane {

// A run script registered to run at times of a schedule.
struct ScheduledTask {
    std::string name;      // one line, no line breaks
    std::string schedule;  // five cron fields: "30 2 * * 1-5"
    std::string script;    // the script's full path
};

// Registers run scripts with the system's scheduler and lists the ones
// this program registered. Raises Error with the scheduler's message.
class TaskScheduler {
public:
    virtual ~TaskScheduler() = default;
    // Adds the task, or replaces the program's task of the same name.
    virtual void Register(const ScheduledTask& task) = 0;
    virtual std::vector<ScheduledTask> List() = 0;
};

// The user's crontab, read with "crontab -l" and written with "crontab -".
// Each task is a marker comment "# tabvane task: <name>" followed by its
// entry; every other line of the crontab is kept as it is.
class CrontabScheduler : public TaskScheduler {
public:
    void Register(const ScheduledTask& task) override;
    std::vector<ScheduledTask> List() override;

    // The crontab text with the task added or replaced (no I/O).
    static std::string WithTask(const std::string& crontab, const ScheduledTask& task);
    static std::vector<ScheduledTask> TasksOf(const std::string& crontab);

private:
    std::string ReadCrontab();
};

// The cron entry of a task: schedule + " " + the quoted script path.
std::string CronEntry(const ScheduledTask& task);
// Error text, or "" when the task can be registered: a name and five
// schedule fields are needed, without line breaks.
std::string CheckScheduledTask(const ScheduledTask& task);

}  // namespace tabvane
