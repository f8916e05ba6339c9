/*
 * Reads, writes and compares two groups of session options, the row window and the error limit,
 * log file and parallel item count, each as keys of one INI section. LoadFromFile clamps integers
 * to int and replaces every field, so nothing from an earlier load survives. SameAs gives false
 * for any model of another class. Two free helpers give the parallel item count that applies and
 * today's proposed log file name.
 */
#include "session/RowsAndMiscOptions.h"

#include "factory/AppSettings.h"
#include "platform/Clock.h"
#include "platform/DateTimeDigits.h"
#include "platform/Error.h"
#include "platform/Folders.h"
#include "platform/IniDocument.h"
#include "platform/Text.h"

#include <limits>

namespace tabvane {
namespace {

constexpr int kDefaultErrorsToAllow = 50;

// Saturates instead of wrapping: a stored 3000000000 becomes 2147483647, and -3000000000 becomes
// the int minimum.
int ClampToInt(std::int64_t value) {
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

}  // namespace

void TConvertRowsSelectOptions::SaveToFile(IniSection& section) const {
    section.WriteString("LoadRowsType", LoadRowsType);
    section.WriteInteger("LoadRows", LoadRows);
    section.WriteInteger("SkipRows", SkipRows);
}

void TConvertRowsSelectOptions::LoadFromFile(const IniSection& section) {
    LoadRowsType = section.ReadString("LoadRowsType");
    // A missing key reads as 0, so a section without it selects no window size.
    LoadRows = ClampToInt(section.ReadInteger("LoadRows", 0));
    SkipRows = ClampToInt(section.ReadInteger("SkipRows", 0));
}

bool TConvertRowsSelectOptions::SameAs(const TDataConvertModel& other) const {
    const auto* rows = dynamic_cast<const TConvertRowsSelectOptions*>(&other);
    return rows && rows->LoadRowsType == LoadRowsType && rows->LoadRows == LoadRows && rows->SkipRows == SkipRows;
}

// Compares after lower-casing, so "PART" and "Part" both count; "All", empty or any other text
// means all rows.
bool TConvertRowsSelectOptions::IsPart() const { return LowerCase(LoadRowsType) == "part"; }

void TConvertMiscOptions::SaveToFile(IniSection& section) const {
    section.WriteInteger("ErrorsToAllow", ErrorsToAllow);
    section.WriteString("LogFile", LogFile);
    if (ParallelItems) section.WriteInteger("ParallelItems", *ParallelItems);
}

void TConvertMiscOptions::LoadFromFile(const IniSection& section) {
    // ErrorsToAllow falls back to 50 only when the key is absent; a stored 0 stays 0.
    ErrorsToAllow = ClampToInt(section.ReadInteger("ErrorsToAllow", kDefaultErrorsToAllow));
    LogFile = section.ReadString("LogFile");
    // Cleared first so a section without the key leaves no value from before, and the config.ini
    // setting then applies.
    ParallelItems.reset();
    if (const std::optional<std::string> parallel = section.ReadValue("ParallelItems")) {
        ParallelItems = ParseParallelItems(*parallel);
        // A present but unparsable value is an error rather than being ignored, unlike the missing
        // key.
        if (!ParallelItems) {
            throw Error("The session file " + section.Path() + " has [" + section.Name() + "] ParallelItems=" +
                        *parallel + ": not a whole number from 1 to " + std::to_string(kMostParallelItems) + ".");
        }
    }
}

bool TConvertMiscOptions::SameAs(const TDataConvertModel& other) const {
    const auto* misc = dynamic_cast<const TConvertMiscOptions*>(&other);
    return misc && misc->ErrorsToAllow == ErrorsToAllow && misc->LogFile == LogFile &&
           misc->ParallelItems == ParallelItems;
}

int SessionParallelItems(const TConvertMiscOptions& misc) {
    // value_or evaluates CurrentAppSettings() even when the session has its own value.
    return misc.ParallelItems.value_or(CurrentAppSettings().parallelItems);
}

std::string ProposedLogFileName() {
    const LocalDateTime today = ToLocalDateTime(Now());
    std::string name = AppDataFolder(kProductName);
    // The compact date is appended directly onto the folder text, and ".log" follows.
    AppendCompactDate(name, today.year, today.month, today.day);
    return name + ".log";
}

}  // namespace tabvane
