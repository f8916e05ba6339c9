/*
 * Turns generic date format names into format strings for DB2's TIMESTAMP_FORMAT and prepares
 * value texts to match them. GetDBDateFormat strips zones, the ISO "T", a trailing "Z" and "_"
 * from the format, and PostProcessValue strips the same pieces from each value, so the two stay
 * aligned. Values in a 24-hour format that carries a meridian are first rewritten by RewriteValue.
 */
#include "dialects/db2/DB2DateFormatParser.h"

#include "platform/Text.h"
#include "values/DateFormatTokens.h"
#include "values/DateTimeValue.h"

namespace tabvane {

std::string TDB2DateFormatParser::ConvertFormatName(const std::string& name) const {
    // Runs longer than twelve split into runs of twelve and the rest, as
    // DB2 knows FF1 to FF12.
    std::string result;
    // Only lower-case "f" starts a run; other characters are copied. Fourteen "f" give "FF12FF2".
    for (std::size_t i = 0; i < name.size();) {
        if (name[i] != 'f') {
            result += name[i++];
            continue;
        }
        std::size_t run = 0;
        while (i + run < name.size() && name[i + run] == 'f') ++run;
        i += run;
        for (; run > 12; run -= 12) result += "FF12";
        result += "FF" + std::to_string(run);
    }
    return UpperCase(result);
}

std::string TDB2DateFormatParser::GetDBDateFormat(const std::string& name) const {
    std::string format = ConvertFormatName(ContainsText(name, "ISODATE") ? std::string(kIsoDateInnerFormat) : name);
    // "EXCEL DATETIME" must go before "EXCEL DATE", or the shorter name would match its start and
    // leave "TIME" behind.
    format = ReplaceAll(format, "EXCEL DATETIME", "YYYY-MM-DD HH24:MI:SS");
    format = ReplaceAll(format, "EXCEL DATE", "YYYY-MM-DD");
    format = ReplaceAll(format, "EXCEL TIME", "HH24:MI:SS");
    // The values lose their zones (StripTimeZone), so the format does too.
    for (const char* zone : {" TZR", "TZR", " GMT", "GMT", " UTC", "UTC"}) format = ReplaceAll(format, zone, "");
    const auto isoT = format.find("DDTHH");
    // Only the first "DDTHH" is changed: "YYYY-MM-DDTHH24" becomes "YYYY-MM-DD HH24".
    if (isoT != std::string::npos) format[isoT + 2] = ' ';
    if (EndsWith(format, "Z")) format.pop_back();
    if (format.find("HH24") != std::string::npos) {
        // Each form with a leading blank comes before the bare form, so the blank goes with it.
        for (const char* meridian : {" A.M.", "A.M.", " P.M.", "P.M.", " AM", "AM", " PM", "PM"}) {
            format = ReplaceAll(format, meridian, "");
        }
    }
    return ReplaceAll(format, "_", "-");
}

std::vector<std::string> TDB2DateFormatParser::InitRewriteFormats() const { return {"hh24:mi:ss AM"}; }

void TDB2DateFormatParser::RewriteValue() {
    const auto parts = ReadValueParts(CurrentValue(), CurrentFormat());
    // A value that cannot be read under its format is left, with its format, unchanged.
    if (!parts) return;
    CurrentValue() = FormatTime(parts->value);
    SetCurrentFormat("hh24:mi:ss");
}

void TDB2DateFormatParser::PostProcessValue() {
    TranslateAmPm();
    TranslateMonthName();
    StripISODate();
    StripTimeZone();
    ReplaceFirstT();
    StripTrailingZ();
    // "_" is no separator to TIMESTAMP_FORMAT; the format string uses "-".
    if (CurrentFormat().find('_') != std::string::npos) CurrentValue() = ReplaceAll(CurrentValue(), "_", "-");
}

}  // namespace tabvane
