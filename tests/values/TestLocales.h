#pragma once

#include "platform/SystemLocale.h"

namespace tabvane::test {

// Regional settings for tests: German month names ("Mär") without AM/PM
// designators and with a decimal comma; Chinese month names that hold
// digits ("3月") and the designators "上午" and "下午".
inline SystemLocale GermanLocale() {
    SystemLocale locale = EnglishSystemLocale();
    locale.languageName = "German";
    locale.decimalSeparator = ",";
    locale.shortMonthNames = {"Jan", "Feb", "Mär", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
    locale.amDesignator = "";
    locale.pmDesignator = "";
    return locale;
}

inline SystemLocale ChineseLocale() {
    SystemLocale locale = EnglishSystemLocale();
    locale.languageName = "Chinese";
    locale.shortMonthNames = {"1月", "2月", "3月", "4月", "5月", "6月", "7月", "8月", "9月", "10月", "11月", "12月"};
    locale.amDesignator = "上午";
    locale.pmDesignator = "下午";
    return locale;
}

}  // namespace tabvane::test
