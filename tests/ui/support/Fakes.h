#pragma once

#include "batch/TaskScheduler.h"
#include "session/SessionSaver.h"
#include "uilogic/ConvertLauncher.h"

#include <string>
#include <utility>
#include <vector>

namespace tabvane::test {

// A launcher that records what it is asked to open.
class RecordingLauncher : public TConvertLauncher {
public:
    void Launch(const std::string& convertType, const std::string& sessionFile) override {
        launched.emplace_back(convertType, sessionFile);
    }
    std::vector<std::pair<std::string, std::string>> launched;
};

// A scheduler that keeps its tasks in memory.
class RecordingScheduler : public TaskScheduler {
public:
    void Register(const ScheduledTask& task) override { tasks.push_back(task); }
    std::vector<ScheduledTask> List() override { return tasks; }
    std::vector<ScheduledTask> tasks;
};

// A batch file maker that records the session files it was given.
class RecordingBatchFileMaker : public ISessionBatchFileMaker {
public:
    void MakeBatchFile(const std::string& sessionFile) override { sessionFiles.push_back(sessionFile); }
    std::vector<std::string> sessionFiles;
};

}  // namespace tabvane::test
