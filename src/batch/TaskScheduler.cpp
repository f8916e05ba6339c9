/*
 * Keeps the program's tasks in the user's crontab as line pairs: a marker comment with the task
 * name, then the cron entry. Register validates the task, reads the whole crontab, rewrites it in
 * memory with WithTask and writes it back. List reads the crontab the same way and parses the
 * pairs with TasksOf. WithTask and TasksOf do no I/O.
 */
#include "batch/TaskScheduler.h"

#include "batch/BatchOptions.h"
#include "log/StringHelpers.h"
#include "platform/Error.h"
#include "platform/Process.h"
#include "platform/Text.h"

#include <sstream>

namespace tabvane {
namespace {

// WithTask and TasksOf both match this exact prefix, so a change would leave tasks already
// registered unrecognised.
constexpr char kMarker[] = "# tabvane task: ";

// An empty text gives no lines, and a trailing newline adds no empty last line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    std::string line;
    while (std::getline(stream, line)) lines.push_back(line);
    return lines;
}

// The script path of an entry written by CronEntry.
std::string ScriptOf(const std::string& entry) {
    // Takes the first single-quoted text, turning each '\'' into one quote and stopping at the
    // next lone quote: 30 2 * * 1-5 '/x/it'\''s.sh' gives /x/it's.sh. With no quote it returns the
    // whole trimmed entry, schedule included.
    const auto quote = entry.find('\'');
    if (quote == std::string::npos) return Trim(entry);
    std::string path;
    for (std::size_t i = quote + 1; i < entry.size(); ++i) {
        if (entry.compare(i, 4, "'\\''") == 0) {
            path += '\'';
            i += 3;
        } else if (entry[i] == '\'') {
            break;
        } else {
            path += entry[i];
        }
    }
    return path;
}

}  // namespace

std::string CheckScheduledTask(const ScheduledTask& task) {
    if (Trim(task.name).empty()) return "Please enter a task name.";
    const std::string all = task.name + task.schedule + task.script;
    // A line break would split a marker or entry and break the marker-then-entry pairing.
    if (all.find_first_of("\r\n") != std::string::npos) return "A task name, schedule or script must be one line.";
    std::istringstream fields(task.schedule);
    int count = 0;
    // Fields are counted by whitespace, so "@daily" counts 1 and is refused.
    for (std::string field; fields >> field;) ++count;
    if (count != 5) {
        return "The schedule \"" + task.schedule +
               "\" needs five fields: minute, hour, day of month, month, day of week (e.g. \"30 2 * * 1-5\").";
    }
    if (task.script.empty()) return "Please enter the script to run.";
    return {};
}

std::string CronEntry(const ScheduledTask& task) { return Trim(task.schedule) + " " + ShellQuote(task.script); }

std::string CrontabScheduler::WithTask(const std::string& crontab, const ScheduledTask& task) {
    const std::vector<std::string> lines = Lines(crontab);
    std::string result;
    // The name is trimmed, so " nightly" and "nightly" replace each other.
    const std::string marker = kMarker + Trim(task.name);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Each marker of this name is dropped together with the following line. The fresh pair is
        // then appended, so a replaced task moves to the end.
        if (lines[i] == marker) {
            ++i;  // the entry under the marker goes with it
            continue;
        }
        result += lines[i] + "\n";
    }
    return result + marker + "\n" + CronEntry(task) + "\n";
}

std::vector<ScheduledTask> CrontabScheduler::TasksOf(const std::string& crontab) {
    std::vector<ScheduledTask> tasks;
    const std::vector<std::string> lines = Lines(crontab);
    // A marker on the last line has no entry and is skipped.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        if (!StartsWith(lines[i], kMarker)) continue;
        const std::string& entry = lines[i + 1];
        std::istringstream fields(entry);
        std::string schedule, field;
        for (int f = 0; f < 5 && fields >> field; ++f) schedule += (f ? " " : "") + field;
        tasks.push_back({lines[i].substr(std::string(kMarker).size()), schedule, ScriptOf(entry)});
    }
    return tasks;
}

std::string CrontabScheduler::ReadCrontab() {
    const ProcessResult listed = RunProcess({"crontab", "-l"});
    if (listed.exitCode == 0) return listed.output;
    // "no crontab for <user>" is an empty crontab, not an error.
    if (listed.exitCode == 1 && ContainsText(listed.output, "no crontab")) return {};
    // Any other failure, including exit code 1 without that text, is raised.
    throw Error("Cannot read the crontab: " + Trim(listed.output));
}

void CrontabScheduler::Register(const ScheduledTask& task) {
    const std::string problem = CheckScheduledTask(task);
    // Validation comes before any crontab I/O, so an invalid task leaves the crontab untouched.
    if (!problem.empty()) throw Error(problem);
    const ProcessResult written = RunProcess({"crontab", "-"}, WithTask(ReadCrontab(), task));
    if (written.exitCode != 0) throw Error("Cannot write the crontab: " + Trim(written.output));
}

std::vector<ScheduledTask> CrontabScheduler::List() { return TasksOf(ReadCrontab()); }

}  // namespace tabvane
