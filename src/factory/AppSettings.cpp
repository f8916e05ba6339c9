/*
 * Reads the per-user settings from config.ini and the registry into one process-wide AppSettings,
 * which CurrentAppSettings hands out. Until LoadAppSettings runs, callers see the struct's
 * defaults. A bad ParallelItems value is recorded in ignoredValues instead of raising an error.
 */
#include "factory/AppSettings.h"

#include "log/NameValueList.h"
#include "platform/Folders.h"
#include "platform/IniDocument.h"
#include "platform/RegistryStore.h"
#include "platform/Text.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace tabvane {
namespace {

constexpr long long kDefaultReadBuffer = 50;
constexpr long long kMaxReadBuffer = 65535;

// A function-local static: it is built on first use, and SetAppSettings overwrites it by copying.
AppSettings& Settings() {
    static AppSettings settings;
    return settings;
}

}  // namespace

// The range check comes before the narrowing cast, so the cast cannot overflow. For example, 0 or
// 70000 gives 50, and 200 gives 200.
int AppSettings::RowsPerFetch() const {
    return (readBuffer <= 0 || readBuffer > kMaxReadBuffer) ? static_cast<int>(kDefaultReadBuffer)
                                                           : static_cast<int>(readBuffer);
}

std::optional<int> ParseParallelItems(const std::string& text) {
    const std::string trimmed = Trim(text);
    // Allowing at most two characters keeps the count at 99 or less, so it cannot overflow. For
    // example, " 16 " gives 16, "007" is refused, and "17" fails the range check below.
    if (trimmed.empty() || trimmed.size() > 2) return std::nullopt;
    int count = 0;
    for (char c : trimmed) {
        if (c < '0' || c > '9') return std::nullopt;
        count = count * 10 + (c - '0');
    }
    if (count < 1 || count > kMostParallelItems) return std::nullopt;
    return count;
}

std::string ConfigFilePath() { return AppDataFolder(kProductName) + "config.ini"; }

AppSettings ReadSettingsFile(const std::string& path) {
    AppSettings settings;
    const IniDocument file(path);
    settings.defaultFieldType = file.ReadString("DBImport", "DefaultFieldType");
    settings.readBuffer = file.ReadInteger("DBRead", "ReadBuffer", kDefaultReadBuffer);
    // [Unload] is consulted whenever [DBRead] yields exactly 50, whether that value was missing or
    // written out as 50.
    if (settings.readBuffer == kDefaultReadBuffer) {
        settings.readBuffer = file.ReadInteger("Unload", "ReadBuffer", kDefaultReadBuffer);
    }
    const std::string readAhead = Trim(file.ReadString("DBRead", "ReadAhead"));
    // Anything except "0" or "false" (letter case ignored) turns it on, an empty value included.
    settings.readAhead = readAhead != "0" && !SameText(readAhead, "false");
    settings.sqlServerConnectionTemplate = file.ReadString("ODBC", "SQLServer");
    settings.db2ConnectionTemplate = file.ReadString("ODBC", "DB2");
    settings.writeMode = file.ReadString("DBWrite", "WriteMode", "auto");
    const std::string verify = Trim(file.ReadString("DBWrite", "VerifyCounts"));
    settings.verifyCounts = verify != "0" && !SameText(verify, "false");
    const std::string writeBehind = Trim(file.ReadString("DBWrite", "WriteBehind"));
    settings.writeBehind = writeBehind != "0" && !SameText(writeBehind, "false");
    const std::optional<std::string> parallel = file.ReadValue("DBWrite", "ParallelItems");
    // A missing or blank value keeps the default of 1 without a message.
    if (parallel && !Trim(*parallel).empty()) {
        if (const std::optional<int> count = ParseParallelItems(*parallel)) {
            settings.parallelItems = *count;
        } else {
            settings.ignoredValues.push_back("config.ini: [DBWrite] ParallelItems=" + *parallel +
                                             " is not a whole number from 1 to " +
                                             std::to_string(kMostParallelItems) + "; items run one at a time.");
        }
    }
    settings.reportFolder = Trim(file.ReadString("Report", "Folder"));
    // Zero or negative values mean no limit, and values above the largest int are clamped to it.
    const std::int64_t timeout = file.ReadInteger("ODBC", "StatementTimeout", 0);
    settings.statementTimeoutSeconds =
        timeout <= 0 ? 0 : static_cast<int>(std::min<std::int64_t>(timeout, std::numeric_limits<int>::max()));
    return settings;
}

bool ReadNotShowLaunch() { return ParseFlagText(ReadRegString(kProductRegistryKey, "NotShowLaunch")); }

void WriteNotShowLaunch(bool notShowLaunch) {
    WriteRegString(kProductRegistryKey, "NotShowLaunch", notShowLaunch ? "-1" : "0");
}

void LoadAppSettings() {
    AppSettings settings = ReadSettingsFile(ConfigFilePath());
    settings.notShowLaunch = ReadNotShowLaunch();
    SetAppSettings(settings);
}

const AppSettings& CurrentAppSettings() { return Settings(); }

void SetAppSettings(const AppSettings& settings) { Settings() = settings; }

}  // namespace tabvane
