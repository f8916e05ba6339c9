/*
 * MatchFieldFormat asks IsEnabled, IsDateField and GetParser in turn, then calls the virtual
 * DetectFieldFormat. The base version returns the parser's spelled column format, and the file
 * matcher overrides it to filter the raw detection.
 */
#include "values/DateFormatMatcher.h"

#include "platform/Text.h"
#include "values/DateFormatCatalog.h"

namespace tabvane {

std::string TDateFormatMatcher::DetectFieldFormat(int column, const DateSampleRows& rows) {
    TDateFormatParser* parser = GetParser();
    return parser ? parser->DetectColumnDateFormat(rows, column) : std::string();
}

bool TDateFormatMatcher::IsDateField(const std::string&) const { return false; }

std::string TDateFormatMatcher::MatchFieldFormat(const std::string& fieldName, int column, const DateSampleRows& rows) {
    if (!IsEnabled() || !IsDateField(fieldName) || !GetParser()) return {};
    return DetectFieldFormat(column, rows);
}

std::vector<std::string> TDateFormatMatcher::GetFormatNames() const {
    TDateFormatParser* parser = GetParser();
    return parser ? parser->GetFormatNames() : std::vector<std::string>();
}

std::string TFileDateFormatMatcher::DetectFieldFormat(int column, const DateSampleRows& rows) {
    TDateFormatParser* parser = GetParser();
    if (!parser) return {};
    const std::string format = parser->DetectColumnFormatRaw(rows, column);
    const std::string upper = UpperCase(format);
    // The raw result is compared upper-cased, so "CANNOT DETECT" and every "Excel …" name give
    // nothing. "yyyymm" is compared exactly as the detector spells it.
    if (upper == kCannotDetectRaw || upper.find("EXCEL") != std::string::npos || format == "yyyymm") return {};
    return parser->ConvertFormatName(format);
}

}  // namespace tabvane
