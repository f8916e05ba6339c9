#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tabvane {

// The per-user settings read once at start-up: the settings file
// config.ini in the "Tabvane" application-data folder (never written by
// the program) and the start-dialog flag of the registry.
struct AppSettings {
    // [DBImport] DefaultFieldType: when not empty, the destination column
    // type that table creation uses in place of its own choice.
    std::string defaultFieldType;
    // [DBRead] ReadBuffer, or [Unload] ReadBuffer when the first is exactly
    // 50; as read, before RowsPerFetch's correction.
    long long readBuffer = 50;
    // [DBRead] ReadAhead: database sources are read on a thread of their
    // own ahead of the writing; "0" or "false" reads and writes in turn.
    bool readAhead = true;
    // [ODBC] SQLServer and DB2: connection-string templates of the drivers;
    // empty means the detected default.
    std::string sqlServerConnectionTemplate;
    std::string db2ConnectionTemplate;
    // [ODBC] StatementTimeout: seconds a statement may run on either side
    // before it is cancelled with an error; 0 (missing, zero, negative or
    // not a whole number) for no limit.
    int statementTimeoutSeconds = 0;
    // [DBWrite] WriteMode: how database writers send records: "auto" (the
    // default), "one_by_one", "values_array" or "batch_operate"; see
    // engine/WriteMode.h for what each name gives.
    std::string writeMode = "auto";
    // [DBWrite] VerifyCounts: count the destination table after a load to
    // check it holds what the load committed (see TUniDBWriter); "0" or
    // "false" turns the check off, anything else (or nothing) leaves it on.
    bool verifyCounts = true;
    // [DBWrite] WriteBehind: the write modes that send several records at
    // once send a full batch on a thread of their own while the next one is
    // converted; "0" or "false" converts and sends in turn.
    bool writeBehind = true;
    // [DBWrite] ParallelItems: how many items of a Tables To Tables session
    // run at once, each on connections of its own; 1 (the default) runs them
    // one after another. A value that is not
    // a whole number from 1 to kMostParallelItems reads as 1 and is named in
    // ignoredValues.
    int parallelItems = 1;
    // [Report] Folder: where a command-line run without report= writes its
    // report (a file of its own per run); empty (the default): no report.
    std::string reportFolder;
    // Registry "Software\Orvindel\Tabvane" NotShowLaunch: true hides the
    // start dialog.
    bool notShowLaunch = false;
    // Values of the settings file that could not be used, one line each,
    // saying what is used instead (a run logs them when it starts).
    std::vector<std::string> ignoredValues;

    // Rows fetched per round trip by database readers: readBuffer, or 50
    // when it is ≤ 0 or > 65535.
    int RowsPerFetch() const;
};

constexpr int kMostParallelItems = 16;

// A count of items to run at once as text gives it: a whole number from 1
// to kMostParallelItems (blanks around it allowed); none otherwise.
std::optional<int> ParseParallelItems(const std::string& text);

constexpr char kProductName[] = "Tabvane";
constexpr char kProductRegistryKey[] = "Software\\Orvindel\\Tabvane";

// The path of config.ini: AppDataFolder("Tabvane") + "config.ini".
std::string ConfigFilePath();

// Reads the settings from a settings file; a missing file gives defaults.
AppSettings ReadSettingsFile(const std::string& path);

// The start-dialog flag of the registry ("Software\Orvindel\Tabvane"
// NotShowLaunch): missing or unreadable text is false (and a missing value
// is created empty). Written as "-1" for true, "0" for false.
bool ReadNotShowLaunch();
void WriteNotShowLaunch(bool notShowLaunch);

// Reads config.ini and the registry flag ("NotShowLaunch" is created empty
// on first start) into the process-wide settings.
void LoadAppSettings();

// The process-wide settings (defaults until LoadAppSettings).
const AppSettings& CurrentAppSettings();
// Replaces the process-wide settings (start-up and tests).
void SetAppSettings(const AppSettings& settings);

}  // namespace tabvane
