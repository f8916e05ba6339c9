#pragma once

#include "platform/SystemLocale.h"

#include <array>
#include <string>
#include <string_view>

namespace tabvane {

// Translates the user's regional month abbreviations and morning/afternoon
// designators in date texts into English ones, which the databases' own
// conversion functions read. Empty regional names (many locales have no
// AM/PM designators) are ignored: they occur in no text.
class TDateLocaleTranslator {
public:
    // Reads the names of the current system locale.
    TDateLocaleTranslator();
    explicit TDateLocaleTranslator(const SystemLocale& locale);

    const std::array<std::string, 2>& AmPmNames() const { return amPmNames_; }
    const std::array<std::string, 12>& MonthNames() const { return monthNames_; }
    static const std::array<std::string, 12>& EnglishMonths();  // "jan" ... "dec"

    // The text contains the regional morning or afternoon designator.
    bool HasLocaleAmPm(std::string_view text) const;
    // The first morning designator replaced by "AM", then the first
    // afternoon designator by "PM" (case-sensitive).
    std::string ToEnglishAmPm(std::string_view text) const;

    // The text contains a regional month abbreviation (case-sensitive).
    bool HasLocaleMonthName(std::string_view text) const;
    // For each month, its first regional abbreviation replaced by the
    // English one ("jan" ...): longer names first (so "11月" is not taken
    // for "1" and "1月"), names of one length in calendar order.
    std::string ToEnglishMonthNames(std::string_view text) const;
    // ToEnglishMonthNames, then lower-cased, and for each month the first
    // English abbreviation replaced by its number: "15-Mar-2020" becomes
    // "15-3-2020".
    std::string MonthNamesToNumbers(std::string_view text) const;

private:
    std::array<std::string, 2> amPmNames_;
    std::array<std::string, 12> monthNames_;
    std::array<std::size_t, 12> longestFirst_{};
};

}  // namespace tabvane
