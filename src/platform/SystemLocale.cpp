/*
 * Collects month, day and AM/PM names, the decimal separator and a language name from the
 * environment's locale once and caches them, unless an override installed by ScopedSystemLocale is
 * present, which wins. Overrides nest: each scope keeps the override it replaced and puts it back
 * when destroyed. Also formats the kernel's uname facts.
 */
#include "platform/SystemLocale.h"

#include <clocale>
#include <langinfo.h>
#include <locale.h>
#include <sys/utsname.h>

namespace tabvane {
namespace {

// A function-local static, so it exists before any ScopedSystemLocale uses it; empty means no
// override.
std::optional<SystemLocale>& Override() {
    static std::optional<SystemLocale> override;
    return override;
}

std::string Info(nl_item item, locale_t locale) {
    const char* text = ::nl_langinfo_l(item, locale);
    return text ? std::string(text) : std::string();
}

SystemLocale ReadEnvironmentLocale() {
    // Built from the environment variables without touching the process's global locale; a locale
    // that cannot be made gives the English facts.
    locale_t locale = ::newlocale(LC_ALL_MASK, "", static_cast<locale_t>(nullptr));
    if (!locale) return EnglishSystemLocale();
    SystemLocale result;
    const nl_item shortMonths[12] = {ABMON_1, ABMON_2, ABMON_3, ABMON_4, ABMON_5, ABMON_6,
                                     ABMON_7, ABMON_8, ABMON_9, ABMON_10, ABMON_11, ABMON_12};
    const nl_item longMonths[12] = {MON_1, MON_2, MON_3, MON_4, MON_5, MON_6,
                                    MON_7, MON_8, MON_9, MON_10, MON_11, MON_12};
    // ABDAY_1 and DAY_1 name Sunday, matching the struct's Sunday-first order.
    const nl_item shortDays[7] = {ABDAY_1, ABDAY_2, ABDAY_3, ABDAY_4, ABDAY_5, ABDAY_6, ABDAY_7};
    const nl_item longDays[7] = {DAY_1, DAY_2, DAY_3, DAY_4, DAY_5, DAY_6, DAY_7};
    for (int i = 0; i < 12; ++i) {
        result.shortMonthNames[i] = Info(shortMonths[i], locale);
        result.longMonthNames[i] = Info(longMonths[i], locale);
    }
    for (int i = 0; i < 7; ++i) {
        result.shortDayNames[i] = Info(shortDays[i], locale);
        result.longDayNames[i] = Info(longDays[i], locale);
    }
    result.amDesignator = Info(AM_STR, locale);
    result.pmDesignator = Info(PM_STR, locale);
    result.decimalSeparator = Info(RADIXCHAR, locale);
    if (result.decimalSeparator.empty()) result.decimalSeparator = ".";
    const std::string language = Info(_NL_IDENTIFICATION_LANGUAGE, locale);
    const std::string territory = Info(_NL_IDENTIFICATION_TERRITORY, locale);
    const std::string name = Info(_NL_IDENTIFICATION_TITLE, locale);
    ::freelocale(locale);
    // The C and POSIX locales describe themselves with a standard's title
    // rather than a language; they are English.
    if (language.empty() || name.find("ISO/IEC") != std::string::npos) {
        result.languageName = "English";
    } else if (territory.empty() || territory == "ISO") {
        result.languageName = language;
    } else {
        result.languageName = language + " (" + territory + ")";
    }
    return result;
}

}  // namespace

SystemLocale EnglishSystemLocale() {
    return SystemLocale{
        "English",
        ".",
        {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"},
        {"January", "February", "March", "April", "May", "June", "July", "August", "September", "October",
         "November", "December"},
        {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"},
        {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"},
        "AM",
        "PM",
    };
}

const SystemLocale& CurrentSystemLocale() {
    if (Override()) return *Override();
    // Read on the first call that finds no override and never again, so later changes to the
    // environment are not seen.
    static const SystemLocale environmentLocale = ReadEnvironmentLocale();
    return environmentLocale;
}

// previous_ holds whatever override was in place, possibly none.
ScopedSystemLocale::ScopedSystemLocale(SystemLocale locale) : previous_(Override()) {
    Override() = std::move(locale);
}

ScopedSystemLocale::~ScopedSystemLocale() { Override() = std::move(previous_); }

std::string OperatingSystemDescription() {
    utsname info{};
    if (::uname(&info) != 0) return "Linux";
    const std::string machine = info.machine;
    // Any machine name containing "64" counts as 64-bit: "x86_64" and "aarch64" do, while "i686"
    // gives 32-bit.
    const bool is64 = machine.find("64") != std::string::npos;
    return std::string(info.sysname) + " " + info.release + " " + info.version + " (" + machine + ", " +
           (is64 ? "64-bit" : "32-bit") + ")";
}

}  // namespace tabvane
