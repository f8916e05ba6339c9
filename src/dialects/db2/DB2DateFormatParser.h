#pragma once

#include "values/DateFormatParser.h"

namespace tabvane {

// The date format parser of DB2: format names in DB2's spelling
// ("YYYY-MM-DD HH24:MI:SS.FF6"), format strings for TIMESTAMP_FORMAT, and
// value texts that TIMESTAMP_FORMAT reads under them. DB2 reads no time
// zones, no "T" between date and time, no "Z" and no "_", so the value and
// the format string both lose them in the same places.
class TDB2DateFormatParser : public TDateFormatParser {
public:
    static constexpr const char* kClassName = "TDB2DateFormatParser";

    // Runs of n lower-case "f" become "FF" + n, then the whole name is
    // upper-cased: "yyyy-mm-dd hh24:mi:ss.ffffff" → "YYYY-MM-DD HH24:MI:SS.FF6".
    std::string ConvertFormatName(const std::string& name) const override;
    // The format argument of TIMESTAMP_FORMAT: ISODate's inner format for
    // ISODate; the DB2 spelling; Excel names as "YYYY-MM-DD HH24:MI:SS",
    // "YYYY-MM-DD", "HH24:MI:SS"; time zones (TZR, GMT, UTC, with the
    // blank before them) removed; the "T" between day and hour as a blank;
    // one trailing "Z" removed; "_" as "-"; beside HH24 no AM/PM (DB2
    // takes both for the hour and refuses the pair).
    std::string GetDBDateFormat(const std::string& name) const override;

protected:
    // A 24-hour format with a meridian ("hh24:mi:ss AM"): DB2 refuses the
    // pair, so such values are rewritten as 24-hour times without it.
    std::vector<std::string> InitRewriteFormats() const override;
    void RewriteValue() override;
    // TranslateAmPm, TranslateMonthName, StripISODate, StripTimeZone,
    // ReplaceFirstT, StripTrailingZ, then "_" as "-" for formats with "_".
    void PostProcessValue() override;
};

}  // namespace tabvane
