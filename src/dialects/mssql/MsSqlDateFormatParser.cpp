/*
 * Adapts the generic date format parser to SQL Server as the receiving database. Format names are
 * respelled, and values of the listed forms are rebuilt as year-month-day text with a matching new
 * format. The base parser drives the steps: RewriteValue changes the current value and format,
 * then PostProcessValue runs the clean-up steps on that result.
 */
#include "dialects/mssql/MsSqlDateFormatParser.h"

#include "platform/Text.h"
#include "values/DateTimeValue.h"

namespace tabvane {

std::string TMsSqlDateFormatParser::ConvertFormatName(const std::string& name) const {
    // "hh24" is replaced before "f" is, and every "f" becomes "n": "hh24:mi:ss.fff" becomes
    // "hh:mi:ss.nnn".
    return ReplaceAll(ReplaceAll(name, "hh24", "hh"), "f", "n");
}

std::vector<std::string> TMsSqlDateFormatParser::InitRewriteFormats() const {
    return {
        "dd/mm/yyyy",
        "dd.mm.yyyy",
        "dd-mm-yyyy",
        "dd.mm.yyyy.",
        "yy.mm.dd",
        "yy/mm/dd",
        "dd/mm/yy",
        "dd.mm.yy",
        "dd-mm-yy",
        "mm/dd/yy",
        "mm-dd-yy",
        "mm.dd.yyyy hh24.mi.ss",
        "dd.mm.yyyy hh24:mi:ss",
        "yyyy_mm_dd_hh24:mi:ss",
        "yyyy_mm_dd hh24:mi:ss",
        "yyyy_mm_dd hh24_mi_ss",
        "yyyy mm dd hh24:mi:ss",
        "dd.mm.yyyy. hh24:mi:ss",
        "dd/mm/yyyy hh24.mi",
        "dd-mm-yy hh24:mi",
        "yyyymmddhh24miss",
        "yyyymm",
        "yyyy-mm",
        "yyyy:mm:dd",
        "yyyy:mm:dd hh24:mi:ss",
        "yyyy:mm:dd hh24:mi:ssTZR",
        "yyyy-mm-dd-hh24.mi.ss.ffffff",
        "yyyy/mm/dd AM hh:mi:ss",
        "dd/mm/yyyy hh:mi:ss AM",
        "mm/dd/yy hh:mi AM",
        "mm/dd/yy hh:mi:ss AM",
        "mm/dd/yy hh24:mi:ss",
        "dd mon yy",
        "dd-mon-yy",
        "dd mon yyyy",
        "dd mon yyyy hh24:mi:ss:fff",
        "dy, dd mon yyyy",
        "dy, dd mon yyyy hh24:mi:ss TZR",
        "dy mon dd yyyy hh24:mi:ss GMTTZR",
        "dy mon dd hh24:mi:ss TZR yyyy",
        "dd/mon/yyyy:hh24:mi:ss TZR",
        "yyyy-mm-dd hh24:mi:ss UTC",
    };
}

void TMsSqlDateFormatParser::RewriteValue() {
    const auto parts = ReadValueParts(CurrentValue(), CurrentFormat());
    // When the value does not fit its form, both the value and the format stay as they were.
    if (!parts) return;
    const DateTimeValue& v = parts->value;
    std::string text = FormatDate(v);
    std::string format = "yyyy-mm-dd";
    if (parts->hasTime) {
        const std::string time = FormatTime(v);  // hh:mi:ss
        // Keeps only "hh:mi" of the time text: from 14:05:09 this adds " 14:05".
        text += " " + time.substr(0, 5);
        format += " hh24:mi";
        // Seconds are added only when the form has them: "31.12.2023 14:05:09" in "dd.mm.yyyy
        // hh24:mi:ss" ends as "2023-12-31 14:05:09" with format "yyyy-mm-dd hh24:mi:ss".
        if (parts->hasSecond) {
            text += time.substr(5);
            format += ":ss";
        }
        if (parts->fractionDigits > 0) {
            // At most nine fraction digits are kept. "ffffff" gives six, and the format gains
            // ".ffffff".
            const int digits = parts->fractionDigits < 9 ? parts->fractionDigits : 9;
            text += FractionText(v.nanosecond, digits);
            format += "." + std::string(static_cast<std::size_t>(digits), 'f');
        }
    }
    CurrentValue() = text;
    // The value is in another form now; the clean-up steps see that form.
    SetCurrentFormat(format);
}

void TMsSqlDateFormatParser::PostProcessValue() {
    // MonthNameToNumber runs after TranslateMonthName, so it sees month names already translated.
    TranslateMonthName();
    MonthNameToNumber();
    TranslateAmPm();
    StripISODate();
    StripTimeZone();
    StripDayName();
}

}  // namespace tabvane
