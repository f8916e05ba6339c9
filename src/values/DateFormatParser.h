#pragma once

#include "factory/TypeRegistry.h"
#include "log/NameValueList.h"
#include "log/Regex.h"
#include "values/DateFormatDetector.h"
#include "values/DateFormatTokens.h"
#include "values/DateLocaleTranslator.h"
#include "values/DateParts.h"
#include "values/DateTimeValue.h"
#include "values/ExcelDate.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace tabvane {

// Rows of sample values, each row a list of value texts in source column
// order (the first rows of a source).
using DateSampleRows = std::vector<std::vector<std::string>>;

// Turns date format names into what a database needs: reads a date-time
// out of a value text by its format name, rewrites a value text into the
// form the database's own text-to-date function accepts, and gives the
// database's spelling of a format name and its format string. The base
// class is the generic parser; subclasses for a database are created by
// name ("U<type>DateFormatParser.T<type>DateFormatParser", NewDateFormatParser)
// and override the virtual operations.
//
// Not thread-safe: ConvertDateValue keeps working state. Every regular
// expression is compiled once (the format list once per process, the
// layout of any other format name once per parser), so converting values
// of a column costs no compilation.
class TDateFormatParser : public TObject {
public:
    static constexpr const char* kClassName = "TDateFormatParser";

    TDateFormatParser();
    ~TDateFormatParser() override;
    TDateFormatParser(const TDateFormatParser&) = delete;
    TDateFormatParser& operator=(const TDateFormatParser&) = delete;

    // The database spelling (ConvertFormatName) of every listed format =
    // the format name, in detection order.
    const NameValueList& DBFormatNames();
    // Formats whose values the subclass rewrites itself.
    const std::vector<std::string>& RewriteFormats();
    // The names offered to the user: "Auto Detect", then the database
    // spellings in detection order.
    const std::vector<std::string>& GetFormatNames();
    // ConvertFormatName("yyyy-mm-dd hh24:mi:ss").
    std::string GetDefaultFormat() const;
    // Forgets which formats were found to carry regional month names or
    // AM/PM designators.
    void ClearCaches();

    // ClearCaches, then the format name of one value, "Excel Date", "Excel
    // Time", "Excel DateTime" or "Cannot Detect" (TDateFormatDetector).
    std::string DetectValueFormat(const std::string& value);
    // The format of a sample column in the database's spelling: decided by
    // the last sample that is neither empty nor "N/A" (any case); the
    // default format when there is none, when it cannot be detected, or
    // when the column does not exist.
    std::string DetectColumnDateFormat(const DateSampleRows& rows, int column);
    // The format of a sample column as detected, decided by the last
    // non-empty sample, or "CANNOT DETECT".
    std::string DetectColumnFormatRaw(const DateSampleRows& rows, int column);

    // The database's spelling of a format name. Base: unchanged.
    virtual std::string ConvertFormatName(const std::string& name) const;
    // ConvertFormatName(DetectValueFormat(value)), or the default format
    // when the value cannot be detected.
    virtual std::string DetectAndConvertFormat(const std::string& value);
    // The format string for the database's text-to-date function. Base:
    // the name unchanged.
    virtual std::string GetDBDateFormat(const std::string& name) const;

    // Prepares a value text for the database's own conversion function
    // under a format name (a listed name, its database spelling, "detect
    // per record", an Excel name, or any other name). Never raises for a
    // value that does not fit its format: such a value passes through and
    // the database reports that row. Raises Error only for an Excel serial
    // beyond the date range.
    std::string ConvertDateValue(const std::string& value, const std::string& formatName);

    // For "detect per record": the value read by the format detected for it
    // alone (an Excel serial by its Excel format), written in the one
    // layout kDetectedValueLayout. Raises Error naming the value when no
    // format reads it, so that its record fails instead of loading a
    // wrong date.
    std::string RewriteInDetectedLayout(const std::string& value);

    // Reads the date-time of a value by its format name (compared without
    // regard to case; a name outside the list is read by its own tokens).
    // Parts are read in the order of the name's tokens: the calendar year,
    // a 0-23 hour (12 AM is 0, PM adds 12 below 12), the fraction to the
    // nanosecond; day names and zones are ignored. A value that does not
    // fit, or a name without date or time tokens, gives 1900-01-01
    // 00:00:00. Raises Error "'<value>' is not a valid date and time for
    // the format '<name>'" for impossible parts (month 13, hour 25, an
    // unknown month name).
    DateTimeValue ParseDate(const std::string& value, const std::string& formatName);

protected:
    // Fills RewriteFormats. Base: none.
    virtual std::vector<std::string> InitRewriteFormats() const;
    // Rewrites CurrentValue for a format in RewriteFormats. Base: nothing.
    virtual void RewriteValue();
    // The clean-up steps applied to CurrentValue. Base: none.
    virtual void PostProcessValue();

    // Working state of one ConvertDateValue call.
    const std::string& CurrentFormat() const { return plan_->format; }
    std::string& CurrentValue() { return currentValue_; }
    // Makes name the current format (RewriteValue does after putting the
    // value into another form).
    void SetCurrentFormat(const std::string& name);

    // The clean-up steps, each acting on CurrentValue under CurrentFormat.
    // Time zones (TZR, GMT, UTC, and ISODate's) are removed where the
    // format places them, with the blanks before them.
    void StripTimeZone();
    void StripISODate();
    // Only the "T" between the date and the time (a digit on each side).
    void ReplaceFirstT();
    // One trailing "Z" (or "z" after a digit).
    void StripTrailingZ();
    void StripDayName();
    void TranslateAmPm();
    void TranslateMonthName();
    void MonthNameToNumber();

    // The parts of a value by the layout of a format; none when the value
    // does not fit the layout or a part is impossible.
    std::optional<DateParts> ReadValueParts(const std::string& value, const std::string& formatName);

private:
    struct CompiledLayout {
        DateLayout layout;
        Regex regex;
    };
    struct LayoutRef {
        const DateLayout* layout = nullptr;
        const Regex* regex = nullptr;
    };
    // What ConvertDateValue needs to know about a format, worked out once.
    struct FormatPlan {
        std::string format;
        bool rewrite = false;
        std::optional<ExcelFormat> excel;
        bool hasAm = false, hasMonth = false, hasZone = false, hasIsoDate = false, hasDayName = false,
             hasDayNameComma = false;
        LayoutRef zoneLayout;
    };

    void EnsureLists();
    const FormatPlan& PlanOf(const std::string& format);
    const FormatPlan& PlanOfRequested(const std::string& requested);
    LayoutRef LayoutOf(const std::string& formatName);
    enum class PartsError { None, NoMatch, Impossible };
    std::optional<DateParts> ReadParts(const std::string& value, LayoutRef layout, PartsError& error) const;

    TDateFormatDetector detector_;
    TDateLocaleTranslator translator_;
    std::string decimalSeparator_;
    bool listsReady_ = false;
    NameValueList dbFormatNames_;
    std::vector<std::string> rewriteFormats_;
    std::vector<std::string> formatNames_;
    std::unordered_set<std::string> monthNameFormats_;
    std::unordered_set<std::string> amPmFormats_;
    std::unordered_map<std::string, FormatPlan> plans_;  // by format name; nodes never move
    std::unordered_map<std::string, const FormatPlan*> requestedPlans_;
    std::unordered_map<std::string, std::unique_ptr<CompiledLayout>> ownLayouts_;
    const FormatPlan* plan_ = nullptr;
    std::string currentValue_;
};

// A new date format parser of a database type ("DB2", "MsSql", "SQL
// Server"), created by its registered name (role "DateFormatParser").
// Raises Error "Can not find class type: ..." when the type registered none.
std::unique_ptr<TDateFormatParser> NewDateFormatParser(const std::string& dbType);

}  // namespace tabvane
