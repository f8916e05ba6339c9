#pragma once

#include "session/DataConvertModel.h"

#include <optional>
#include <string>

namespace tabvane {

// Which rows a session converts: all, or a window of LoadRows rows after
// SkipRows rows ("Part", any letter case).
class TConvertRowsSelectOptions : public TDataConvertModel {
public:
    std::string LoadRowsType;  // "All", "Part" or empty (all rows)
    int LoadRows = 0;
    int SkipRows = 0;

    static constexpr const char* kClassName = "TConvertRowsSelectOptions";

    std::string ClassName() const override { return kClassName; }
    // Keys "LoadRowsType", "LoadRows", "SkipRows" (integers default 0).
    void SaveToFile(IniSection& section) const override;
    void LoadFromFile(const IniSection& section) override;
    bool SameAs(const TDataConvertModel& other) const override;
    bool IsPart() const;
};

// The error limit and log file of a session, and how many of its items
// run at once.
class TConvertMiscOptions : public TDataConvertModel {
public:
    int ErrorsToAllow = 0;  // failed rows an item tolerates; 0 or less: any number
    std::string LogFile;    // empty for none
    // Items run at once (1 to kMostParallelItems); none: as config.ini says.
    std::optional<int> ParallelItems;

    static constexpr const char* kClassName = "TConvertMiscOptions";

    std::string ClassName() const override { return kClassName; }
    // Keys "ErrorsToAllow" (50 when missing), "LogFile" and, when it has a
    // value, "ParallelItems". A ParallelItems that is not a whole number
    // from 1 to kMostParallelItems is refused with an error naming the
    // file, the key and the value.
    void SaveToFile(IniSection& section) const override;
    void LoadFromFile(const IniSection& section) override;
    bool SameAs(const TDataConvertModel& other) const override;
};

// How many items of the session run at once when nothing overrides it: its
// own ParallelItems, else config.ini's [DBWrite] ParallelItems.
int SessionParallelItems(const TConvertMiscOptions& misc);

// The log file the window proposes: the application-data folder +
// "yyyymmdd.log" of today.
std::string ProposedLogFileName();

}  // namespace tabvane
