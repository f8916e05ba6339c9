#pragma once

#include <array>
#include <optional>
#include <string>

namespace tabvane {

// The facts of the user's default locale that the program shows or uses to
// read regional texts (month names, AM/PM designators). Texts meant for a
// database or for SQL never use these: they always use ".".
struct SystemLocale {
    std::string languageName;      // "English (United States)"
    std::string decimalSeparator;  // "." or ","
    std::array<std::string, 12> shortMonthNames;  // "Jan" ...
    std::array<std::string, 12> longMonthNames;   // "January" ...
    std::array<std::string, 7> shortDayNames;     // "Sun" ... (Sunday first)
    std::array<std::string, 7> longDayNames;      // "Sunday" ...
    std::string amDesignator;  // may be empty
    std::string pmDesignator;  // may be empty
};

// The locale of the environment (LC_ALL, LC_TIME, LANG ...), read once; or
// the override a test installed.
const SystemLocale& CurrentSystemLocale();

// The fixed English facts of the "C" locale.
SystemLocale EnglishSystemLocale();

// Replaces the locale for the life of the object (tests).
class ScopedSystemLocale {
public:
    explicit ScopedSystemLocale(SystemLocale locale);
    ~ScopedSystemLocale();
    ScopedSystemLocale(const ScopedSystemLocale&) = delete;
    ScopedSystemLocale& operator=(const ScopedSystemLocale&) = delete;

private:
    std::optional<SystemLocale> previous_;
};

// The operating system's description: name, release, version and machine,
// for example "Linux 6.1.0-18-amd64 #1 SMP Debian (x86_64, 64-bit)".
std::string OperatingSystemDescription();

}  // namespace tabvane
