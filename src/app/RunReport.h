#pragma once

#include "engine/ItemResult.h"
#include "platform/Clock.h"

#include <string>
#include <vector>

namespace tabvane {

// What a command-line run did, for a scheduler or a pipeline that reads it
// instead of parsing the log: written as one JSON document when the run
// ends, whatever the ending (README, "The run report", names its fields).
struct RunReport {
    struct Item {
        std::string session;  // the session file that holds the item
        ItemResult result;
    };

    std::string version;
    SystemTime started;
    SystemTime ended;
    int exitStatus = 0;
    std::string stoppedBy;  // the signal that stopped the run ("SIGTERM"); empty when none did
    std::string logFile;    // empty: the log went to standard error
    int logLinesLost = 0;
    std::vector<Item> items;
};

// The report as a JSON document (UTF-8, two blanks of indent); times in
// UTC, "2024-03-05T10:11:12.345Z".
std::string RunReportJson(const RunReport& report);

// Writes the report (ended by CR LF, as every text file of the program) to
// path through a new file beside it that is renamed over it, so that a
// reader finds the whole report or none. Raises IoError naming the file.
void WriteRunReport(const RunReport& report, const std::string& path);

// Where a run writes its report: the report= argument when given;
// otherwise, when the settings name a folder, a file of the run's own in it
// ("tabvane-20240305-101112-<process id>.json", the local time the run
// started); otherwise nowhere (empty).
std::string RunReportPath(const std::string& argument, const std::string& folder, SystemTime started);

}  // namespace tabvane
