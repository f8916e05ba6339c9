#include "values/DateFormatDetector.h"

#include "log/Regex.h"
#include "platform/Text.h"
#include "values/DateFormatCatalog.h"
#include "values/DateParts.h"

namespace tabvane {
namespace {

std::string WithoutEnclosing(std::string text, char quote) {
    if (text.size() >= 2 && text.front() == quote && text.back() == quote) return text.substr(1, text.size() - 2);
    return text;
}

// A value the expression accepts but whose parts make no date under the
// format ("13.11.00" as yy.mm.dd) belongs to a later format.
bool IsPossibleIn(const DateFormatEntry& entry, const std::string& subject) {
    static const TDateLocaleTranslator english(EnglishSystemLocale());
    const auto match = entry.layoutRegex.Match(subject);
    return match && IsPossibleDateTime(ReadDateParts(*match, entry.layout, english));
}

}  // namespace

std::vector<std::pair<std::string, std::string>> TDateFormatDetector::Patterns() const {
    std::vector<std::pair<std::string, std::string>> patterns;
    for (const DateFormatEntry& entry : DateFormatCatalog()) patterns.emplace_back(entry.expression, entry.name);
    return patterns;
}

std::string TDateFormatDetector::DetectValueFormat(std::string_view value) const {
    // A text that is no UTF-8 is no date; the expressions cannot read it.
    if (!IsValidUtf8(value)) return kCannotDetect;
    const std::string subject = WithoutEnclosing(WithoutEnclosing(UpperCase(Trim(value)), '"'), '\'');
    for (const DateFormatEntry& entry : DateFormatCatalog()) {
        if (entry.detector.IsMatch(subject) && IsPossibleIn(entry, subject)) return entry.name;
    }
    static const Regex excelTime("^0\\.(\\d*)$");
    static const Regex excelDateTime("^(\\d{1,5})\\.(\\d*)$");
    static const Regex excelDate("^(\\d{1,5})$");
    if (excelTime.IsMatch(value)) return kExcelTime;
    if (excelDateTime.IsMatch(value)) return kExcelDateTime;
    if (excelDate.IsMatch(value)) return kExcelDate;
    return kCannotDetect;
}

}  // namespace tabvane
