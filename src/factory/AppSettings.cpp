#include "factory/AppSettings.h"

#include "platform/Folders.h"
#include "platform/IniFile.h"
#include "platform/RegistryStore.h"
#include "platform/Text.h"

#include <charconv>

namespace tabvane {
namespace {

constexpr long long kDefaultReadBuffer = 50;
constexpr long long kMaxReadBuffer = 65535;

AppSettings& Settings() {
    static AppSettings settings;
    return settings;
}

}  // namespace

int AppSettings::RowsPerFetch() const {
    return (readBuffer <= 0 || readBuffer > kMaxReadBuffer) ? static_cast<int>(kDefaultReadBuffer)
                                                           : static_cast<int>(readBuffer);
}

std::string ConfigFilePath() { return AppDataFolder(kProductName) + "config.ini"; }

AppSettings ReadSettingsFile(const std::string& path) {
    AppSettings settings;
    const IniFile file(path);
    settings.defaultFieldType = file.ReadString("DBImport", "DefaultFieldType");
    settings.readBuffer = file.ReadInteger("DBRead", "ReadBuffer", kDefaultReadBuffer);
    if (settings.readBuffer == kDefaultReadBuffer) {
        settings.readBuffer = file.ReadInteger("Unload", "ReadBuffer", kDefaultReadBuffer);
    }
    settings.sqlServerConnectionTemplate = file.ReadString("ODBC", "SQLServer");
    settings.db2ConnectionTemplate = file.ReadString("ODBC", "DB2");
    return settings;
}

void LoadAppSettings() {
    AppSettings settings = ReadSettingsFile(ConfigFilePath());
    settings.notShowLaunch = ParseBooleanText(ReadRegString(kProductRegistryKey, "NotShowLaunch"));
    SetAppSettings(settings);
}

const AppSettings& CurrentAppSettings() { return Settings(); }

void SetAppSettings(const AppSettings& settings) { Settings() = settings; }

bool ParseBooleanText(const std::string& text) {
    const std::string trimmed = Trim(text);
    if (SameText(trimmed, "true")) return true;
    long long value = 0;
    const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    return error == std::errc() && end == trimmed.data() + trimmed.size() && value != 0;
}

}  // namespace tabvane
