#include "session/RowsAndMiscOptions.h"

#include "factory/AppSettings.h"
#include "platform/Clock.h"
#include "platform/Folders.h"
#include "platform/IniFile.h"
#include "platform/Text.h"

#include <cstdio>
#include <limits>

namespace tabvane {
namespace {

constexpr int kDefaultErrorsToAllow = 50;

int ClampToInt(std::int64_t value) {
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

}  // namespace

void TConvertRowsSelectOptions::SaveToFile(const std::string& fileName, const std::string& section) const {
    IniFile file(fileName);
    file.WriteString(section, "LoadRowsType", LoadRowsType);
    file.WriteInteger(section, "LoadRows", LoadRows);
    file.WriteInteger(section, "SkipRows", SkipRows);
}

void TConvertRowsSelectOptions::LoadFromFile(const std::string& fileName, const std::string& section) {
    const IniFile file(fileName);
    LoadRowsType = file.ReadString(section, "LoadRowsType");
    LoadRows = ClampToInt(file.ReadInteger(section, "LoadRows", 0));
    SkipRows = ClampToInt(file.ReadInteger(section, "SkipRows", 0));
}

bool TConvertRowsSelectOptions::SameAs(const TDataConvertModel& other) const {
    const auto* rows = dynamic_cast<const TConvertRowsSelectOptions*>(&other);
    return rows && rows->LoadRowsType == LoadRowsType && rows->LoadRows == LoadRows && rows->SkipRows == SkipRows;
}

bool TConvertRowsSelectOptions::IsPart() const { return LowerCase(LoadRowsType) == "part"; }

void TConvertMiscOptions::SaveToFile(const std::string& fileName, const std::string& section) const {
    IniFile file(fileName);
    file.WriteInteger(section, "ErrorsToAllow", ErrorsToAllow);
    file.WriteString(section, "LogFile", LogFile);
}

void TConvertMiscOptions::LoadFromFile(const std::string& fileName, const std::string& section) {
    const IniFile file(fileName);
    ErrorsToAllow = ClampToInt(file.ReadInteger(section, "ErrorsToAllow", kDefaultErrorsToAllow));
    LogFile = file.ReadString(section, "LogFile");
}

bool TConvertMiscOptions::SameAs(const TDataConvertModel& other) const {
    const auto* misc = dynamic_cast<const TConvertMiscOptions*>(&other);
    return misc && misc->ErrorsToAllow == ErrorsToAllow && misc->LogFile == LogFile;
}

std::string ProposedLogFileName() {
    const LocalDateTime today = ToLocalDateTime(Now());
    char name[32];
    std::snprintf(name, sizeof name, "%04d%02d%02d.log", today.year, today.month, today.day);
    return AppDataFolder(kProductName) + name;
}

}  // namespace tabvane
