/*
 * Translates regional month abbreviations and AM/PM designators from a SystemLocale into English.
 * The constructor stores the names and computes longestFirst_, the order ToEnglishMonthNames
 * replaces them in. MonthNamesToNumbers builds on that by lower-casing the result and turning
 * English abbreviations into numbers. Every replacement touches only the first occurrence of a
 * name.
 */
#include "values/DateLocaleTranslator.h"

#include "platform/Text.h"

#include <algorithm>

namespace tabvane {
namespace {

std::string ReplaceFirst(std::string_view text, std::string_view from, std::string_view to) {
    std::string result(text);
    // An empty from would match at position 0; returning the text unchanged keeps an empty
    // regional name from inserting text.
    if (from.empty()) return result;
    const auto hit = result.find(from);
    if (hit != std::string::npos) result.replace(hit, from.size(), to);
    return result;
}

bool Contains(std::string_view text, std::string_view part) {
    // An empty part counts as absent, so an empty locale name never reports a hit.
    return !part.empty() && text.find(part) != std::string_view::npos;
}

}  // namespace

TDateLocaleTranslator::TDateLocaleTranslator() : TDateLocaleTranslator(CurrentSystemLocale()) {}

TDateLocaleTranslator::TDateLocaleTranslator(const SystemLocale& locale)
    : amPmNames_{locale.amDesignator, locale.pmDesignator}, monthNames_(locale.shortMonthNames) {
    // Longer names first, else calendar order: "11月" must not be read as
    // "1" followed by "1月".
    for (std::size_t i = 0; i < monthNames_.size(); ++i) longestFirst_[i] = i;
    // stable_sort keeps calendar order among names of equal length. size() counts bytes, so
    // multi-byte names are ranked by their encoded length.
    std::stable_sort(longestFirst_.begin(), longestFirst_.end(),
                     [this](std::size_t a, std::size_t b) { return monthNames_[a].size() > monthNames_[b].size(); });
}

const std::array<std::string, 12>& TDateLocaleTranslator::EnglishMonths() {
    static const std::array<std::string, 12> months = {"jan", "feb", "mar", "apr", "may", "jun",
                                                       "jul", "aug", "sep", "oct", "nov", "dec"};
    return months;
}

bool TDateLocaleTranslator::HasLocaleAmPm(std::string_view text) const {
    return Contains(text, amPmNames_[0]) || Contains(text, amPmNames_[1]);
}

std::string TDateLocaleTranslator::ToEnglishAmPm(std::string_view text) const {
    return ReplaceFirst(ReplaceFirst(text, amPmNames_[0], "AM"), amPmNames_[1], "PM");
}

bool TDateLocaleTranslator::HasLocaleMonthName(std::string_view text) const {
    for (const std::string& month : monthNames_) {
        if (Contains(text, month)) return true;
    }
    return false;
}

std::string TDateLocaleTranslator::ToEnglishMonthNames(std::string_view text) const {
    std::string result(text);
    // Each month is replaced once, in longest-first order, so "11月" is consumed before "1月" could
    // match inside it.
    for (std::size_t i : longestFirst_) result = ReplaceFirst(result, monthNames_[i], EnglishMonths()[i]);
    return result;
}

std::string TDateLocaleTranslator::MonthNamesToNumbers(std::string_view text) const {
    // "15-Mar-2020" is lower-cased to "15-mar-2020", then "mar" at index 2 becomes "3".
    std::string result = LowerCase(ToEnglishMonthNames(text));
    for (std::size_t i = 0; i < EnglishMonths().size(); ++i) {
        result = ReplaceFirst(result, EnglishMonths()[i], std::to_string(i + 1));
    }
    return result;
}

}  // namespace tabvane
