#pragma once

#include "values/DateFormatParser.h"

namespace tabvane {

// The date format parser for SQL Server as the database that receives the
// values: SQL Server's spelling of format names, and values of forms SQL
// Server cannot read put into year-month-day order.
class TMsSqlDateFormatParser : public TDateFormatParser {
public:
    static constexpr const char* kClassName = "TMsSqlDateFormatParser";

    // Every "hh24" as "hh", then every "f" as "n".
    std::string ConvertFormatName(const std::string& name) const override;

protected:
    // The 42 forms that are rewritten.
    std::vector<std::string> InitRewriteFormats() const override;
    // A value of a rewritten form that fits it becomes "yyyy-mm-dd", with
    // " hh:mi", ":ss" and ".fraction" as far as the form has a time: the
    // calendar year, a 24-hour hour, month names as numbers, day "01" for
    // year-month forms, day names and zones dropped. A value that does not
    // fit its form passes on unchanged.
    void RewriteValue() override;
    // TranslateMonthName, MonthNameToNumber, TranslateAmPm, StripISODate,
    // StripTimeZone, StripDayName.
    void PostProcessValue() override;
};

}  // namespace tabvane
