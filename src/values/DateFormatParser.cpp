/*
 * Implements the generic date format parser. It builds the per-database lists lazily from the
 * shared catalog, detects the format of single values and sample columns, and prepares value texts
 * for the database. ConvertDateValue picks a FormatPlan, cached per format and per requested name.
 * It then either lets the subclass rewrite the value or converts an Excel serial, and always ends
 * with PostProcessValue. The protected clean-up steps act on currentValue_ under plan_, so they
 * only have meaning inside that call. ReadParts is the common reader behind ParseDate,
 * ReadValueParts and RewriteInDetectedLayout.
 */
#include "values/DateFormatParser.h"

#include "platform/Error.h"
#include "platform/Text.h"
#include "values/DateFormatCatalog.h"

#include <algorithm>

namespace tabvane {
namespace {

// ASCII digits only; bytes of multi-byte UTF-8 characters never count.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The position of the first occurrence of part in text, letters compared
// without regard to case; npos when none.
std::size_t FindText(std::string_view text, std::string_view part) {
    // Folds only ASCII A-Z by adding 32, so "isodate(\"" is found for the opening "ISODate(\"". An
    // empty part is found at 0.
    const auto hit = std::search(text.begin(), text.end(), part.begin(), part.end(), [](char a, char b) {
        return (a >= 'A' && a <= 'Z' ? a + 32 : a) == (b >= 'A' && b <= 'Z' ? b + 32 : b);
    });
    return hit == text.end() ? std::string_view::npos : static_cast<std::size_t>(hit - text.begin());
}

}  // namespace

// The separator is taken from the current system locale, with "." when the locale gives none; only
// Excel serial conversion uses it.
TDateFormatParser::TDateFormatParser()
    : decimalSeparator_(CurrentSystemLocale().decimalSeparator.empty() ? "." : CurrentSystemLocale().decimalSeparator) {
}

TDateFormatParser::~TDateFormatParser() = default;

// The lists depend on the virtual ConvertFormatName and InitRewriteFormats
// of the subclass, so they are made on first use rather than in the
// constructor.
void TDateFormatParser::EnsureLists() {
    if (listsReady_) return;
    // The flag is never reset, so the lists reflect the subclass's ConvertFormatName and
    // InitRewriteFormats as of first use.
    listsReady_ = true;
    for (const DateFormatEntry& entry : DateFormatCatalog())
        dbFormatNames_.Add(ConvertFormatName(entry.name), entry.name);
    rewriteFormats_ = InitRewriteFormats();
    formatNames_.push_back(kAutoDetectChoice);
    for (std::size_t i = 0; i < dbFormatNames_.Count(); ++i) formatNames_.push_back(dbFormatNames_.Name(i));
}

const NameValueList& TDateFormatParser::DBFormatNames() {
    EnsureLists();
    return dbFormatNames_;
}

const std::vector<std::string>& TDateFormatParser::RewriteFormats() {
    EnsureLists();
    return rewriteFormats_;
}

const std::vector<std::string>& TDateFormatParser::GetFormatNames() {
    EnsureLists();
    return formatNames_;
}

std::string TDateFormatParser::GetDefaultFormat() const { return ConvertFormatName(kDefaultFormatName); }

void TDateFormatParser::ClearCaches() {
    monthNameFormats_.clear();
    amPmFormats_.clear();
}

std::string TDateFormatParser::DetectValueFormat(const std::string& value) {
    // Runs on every detection, so under "detect per record" the month and AM/PM caches last only
    // for the value just detected.
    ClearCaches();
    return detector_.DetectValueFormat(value);
}

std::string TDateFormatParser::DetectColumnDateFormat(const DateSampleRows& rows, int column) {
    std::string result = GetDefaultFormat();
    // Only the first row's width is checked against the column; shorter later rows are skipped in
    // the loop.
    if (rows.empty() || column < 0 || rows.front().size() < static_cast<std::size_t>(column) + 1) return result;
    for (const auto& row : rows) {
        if (static_cast<std::size_t>(column) >= row.size()) continue;
        const std::string& entry = row[column];
        if (entry.empty() || SameText(entry, "N/A")) continue;
        // Each usable sample overwrites the result, so the last one decides: samples "2020-01-02"
        // then "03/04/2020" give "mm/dd/yyyy".
        result = DetectValueFormat(entry);
    }
    if (SameText(result, kCannotDetect)) result = GetDefaultFormat();
    // The default is already in the database spelling; any other result, Excel names included, is
    // converted here.
    return result != GetDefaultFormat() ? ConvertFormatName(result) : result;
}

std::string TDateFormatParser::DetectColumnFormatRaw(const DateSampleRows& rows, int column) {
    // The upper-case form differs from the detector's "Cannot Detect"; callers compare it
    // upper-cased. "N/A" is not skipped here.
    std::string result = kCannotDetectRaw;
    if (rows.empty() || column < 0 || rows.front().size() < static_cast<std::size_t>(column) + 1) return result;
    for (const auto& row : rows) {
        if (static_cast<std::size_t>(column) >= row.size() || row[column].empty()) continue;
        result = DetectValueFormat(row[column]);
    }
    return result;
}

std::string TDateFormatParser::ConvertFormatName(const std::string& name) const { return name; }

std::string TDateFormatParser::DetectAndConvertFormat(const std::string& value) {
    const std::string result = ConvertFormatName(DetectValueFormat(value));
    // Upper-casing lets a subclass spelling of "Cannot Detect" in any case fall back to the
    // default.
    return UpperCase(result) == kCannotDetectRaw ? GetDefaultFormat() : result;
}

std::string TDateFormatParser::GetDBDateFormat(const std::string& name) const { return name; }

std::vector<std::string> TDateFormatParser::InitRewriteFormats() const { return {}; }
void TDateFormatParser::RewriteValue() {}
void TDateFormatParser::PostProcessValue() {}

std::string TDateFormatParser::ConvertDateValue(const std::string& value, const std::string& formatName) {
    // The value is stored before the empty check, so CurrentValue matches the input even then. An
    // empty value leaves plan_ as the previous call set it.
    currentValue_ = value;
    if (value.empty()) return value;
    EnsureLists();
    if (SameText(formatName, kDetectPerRecordFormat)) {
        // Per-record detection picks a plan for each value; any other name goes through the
        // per-name cache.
        plan_ = &PlanOf(DetectValueFormat(value));
    } else {
        plan_ = &PlanOfRequested(formatName);
    }
    // A rewrite format takes precedence over an Excel one. An Excel conversion that yields nothing
    // keeps the text unchanged.
    if (plan_->rewrite) {
        RewriteValue();
    } else if (plan_->excel) {
        if (auto text = ConvertExcelSerial(currentValue_, *plan_->excel, decimalSeparator_)) currentValue_ = *text;
    }
    // Runs after a rewrite too, so subclass clean-up always sees the final text.
    PostProcessValue();
    return currentValue_;
}

void TDateFormatParser::SetCurrentFormat(const std::string& name) { plan_ = &PlanOf(name); }

// A database spelling stands for its format name; the answer is kept per
// requested name, as a column converts all its values under one name.
const TDateFormatParser::FormatPlan& TDateFormatParser::PlanOfRequested(const std::string& requested) {
    // Keyed by the exact requested string, so "YYYY-MM-DD" and "yyyy-mm-dd" get separate entries
    // that point at plans.
    const auto known = requestedPlans_.find(requested);
    if (known != requestedPlans_.end()) return *known->second;
    const long index = dbFormatNames_.IndexOfName(requested);
    // A requested name that is no known spelling is used as a format name itself.
    const FormatPlan& plan = PlanOf(index >= 0 ? dbFormatNames_.ValueAt(index) : requested);
    // The stored pointer stays valid because elements of an unordered_map keep their address
    // across rehashing.
    requestedPlans_.emplace(requested, &plan);
    return plan;
}

const TDateFormatParser::FormatPlan& TDateFormatParser::PlanOf(const std::string& format) {
    const auto known = plans_.find(format);
    if (known != plans_.end()) return known->second;
    FormatPlan plan;
    plan.format = format;
    // A format is rewritten when RewriteFormats holds it, compared without regard to case.
    plan.rewrite = std::any_of(rewriteFormats_.begin(), rewriteFormats_.end(),
                               [&](const std::string& name) { return SameText(name, format); });
    plan.excel = ExcelFormatOf(format);
    // "AM" is matched case-sensitively and "MON" in any case. For example, "mon dd yyyy hh:miAM"
    // sets both flags, while "dd/mon/yyyy:hh24:mi:ss TZR" sets only hasMonth.
    plan.hasAm = format.find("AM") != std::string::npos;
    plan.hasMonth = UpperCase(format).find("MON") != std::string::npos;
    plan.hasIsoDate = ContainsText(format, "ISODate");
    // "dy, dd mon yyyy" sets both day-name flags; "dy mon dd yyyy …" sets only hasDayName.
    plan.hasDayName = format.find("dy") != std::string::npos;
    plan.hasDayNameComma = format.find("dy,") != std::string::npos;
    // For ISODate, the zone pieces are looked for in kIsoDateInnerFormat rather than in the word
    // "ISODate".
    const std::string layoutName = plan.hasIsoDate ? std::string(kIsoDateInnerFormat) : format;
    // Excel formats are never split, so hasZone stays false for them.
    if (!plan.excel) {
        for (const FormatPiece& piece : SplitFormatName(layoutName))
            plan.hasZone = plan.hasZone || IsZonePart(piece.part);
    }
    if (plan.hasZone) plan.zoneLayout = LayoutOf(layoutName);
    // Returns a reference to the stored node, which PlanOfRequested and plan_ keep.
    return plans_.emplace(format, std::move(plan)).first->second;
}

TDateFormatParser::LayoutRef TDateFormatParser::LayoutOf(const std::string& formatName) {
    // Listed names reuse the catalog's compiled layout; any other name is compiled once per parser
    // under its lower-cased key.
    if (const DateFormatEntry* entry = FindDateFormat(formatName)) return {&entry->layout, &entry->layoutRegex};
    const std::string key = LowerCase(formatName);
    auto known = ownLayouts_.find(key);
    if (known == ownLayouts_.end()) {
        std::unique_ptr<CompiledLayout> compiled;
        DateLayout layout = BuildDateLayout(formatName);
        try {
            Regex regex(layout.pattern, {.caseless = true});
            compiled = std::make_unique<CompiledLayout>(CompiledLayout{std::move(layout), std::move(regex)});
        } catch (const Error&) {
            // A name whose pieces make no valid expression has no layout;
            // its values are passed on as they are.
        }
        // A failed compilation is stored as null, so it is not retried and LayoutOf returns an
        // empty reference.
        known = ownLayouts_.emplace(key, std::move(compiled)).first;
    }
    if (!known->second) return {};
    return {&known->second->layout, &known->second->regex};
}

std::optional<DateParts> TDateFormatParser::ReadParts(const std::string& value, LayoutRef layout,
                                                      PartsError& error) const {
    // Preset so that every early return reports NoMatch.
    error = PartsError::NoMatch;
    if (!layout.regex || !IsValidUtf8(value)) return std::nullopt;
    // Regional month names may hold digits ("3月"), which the month name
    // expression refuses; the English ones never do.
    const bool monthName = std::find(layout.layout->groups.begin(), layout.layout->groups.end(), DatePart::MonthName) !=
                           layout.layout->groups.end();
    // Regional names are translated to English only when the layout has a month-name group.
    const auto match = layout.regex->Match(monthName ? translator_.ToEnglishMonthNames(value) : value);
    if (!match) return std::nullopt;
    DateParts parts = ReadDateParts(*match, *layout.layout, translator_);
    // An unknown month name leaves monthKnown false, so it counts as impossible just like month
    // 13.
    if (!parts.monthKnown || !IsValidDateTime(parts.value)) {
        error = PartsError::Impossible;
        return std::nullopt;
    }
    error = PartsError::None;
    return parts;
}

std::optional<DateParts> TDateFormatParser::ReadValueParts(const std::string& value, const std::string& formatName) {
    PartsError error;
    return ReadParts(value, LayoutOf(formatName), error);
}

std::string TDateFormatParser::RewriteInDetectedLayout(const std::string& value) {
    std::string text = Trim(value);
    std::string format = DetectValueFormat(text);
    if (const auto excel = ExcelFormatOf(format)) {
        // A serial is turned into date text and that text is detected again, so the reading below
        // uses a calendar format.
        if (const auto serial = ConvertExcelSerial(text, *excel, decimalSeparator_)) {
            text = *serial;
            format = DetectValueFormat(text);
        }
    }
    PartsError error = PartsError::NoMatch;
    std::optional<DateParts> parts;
    // A value that cannot be detected keeps parts empty and reaches the throw.
    if (!SameText(format, kCannotDetect)) parts = ReadParts(text, LayoutOf(format), error);
    if (!parts) {
        throw Error("'" + value + "' is not a date and time in any format that \"" + kDetectPerRecordFormat +
                    "\" knows, so the record cannot be loaded.");
    }
    // Always six fraction digits, matching kDetectedValueLayout.
    return FormatDateTime(parts->value, kLoadedFractionDigits);
}

DateTimeValue TDateFormatParser::ParseDate(const std::string& value, const std::string& formatName) {
    PartsError error;
    const auto parts = ReadParts(value, LayoutOf(formatName), error);
    // Only impossible parts raise; a value that does not match gives the default DateTimeValue.
    if (error == PartsError::Impossible) {
        throw Error("'" + value + "' is not a valid date and time for the format '" + formatName + "'");
    }
    return parts ? parts->value : DateTimeValue{};
}

void TDateFormatParser::StripTimeZone() {
    if (!plan_->hasZone) return;
    const LayoutRef layout = plan_->zoneLayout;
    std::optional<RegexMatch> match;
    if (layout.regex && IsValidUtf8(currentValue_)) match = layout.regex->Match(currentValue_);
    if (match) {
        // Remove the zone groups right to left so earlier offsets hold.
        for (std::size_t i = layout.layout->groups.size(); i-- > 0;) {
            // Skips groups that are not zones and optional zone groups that matched nothing.
            if (!IsZonePart(layout.layout->groups[i]) || !match->Matched(i + 1)) continue;
            currentValue_.erase(match->Start(i + 1), match->End(i + 1) - match->Start(i + 1));
        }
        currentValue_ = Trim(currentValue_);
        return;
    }
    // A value outside the layout keeps its text, but a trailing zone name
    // still goes.
    for (const char* zone : {"GMT", "UTC"}) {
        // "12:00:00 UTC" becomes "12:00:00"; the cut is made at the first occurrence of the zone
        // text.
        if (EndsWith(currentValue_, zone)) currentValue_ = Trim(currentValue_.substr(0, currentValue_.find(zone)));
    }
}

void TDateFormatParser::StripISODate() {
    if (!plan_->hasIsoDate) return;
    static constexpr std::string_view kOpening = "ISODate(\"";
    const std::size_t opening = FindText(currentValue_, kOpening);
    // Without the opening, or later without the closing "\")", the value is left unchanged.
    if (opening == std::string::npos) return;
    const std::size_t start = opening + kOpening.size();
    const std::size_t closing = currentValue_.find("\")", start);
    if (closing == std::string::npos) return;
    // ISODate("2020-01-02T03:04:05Z") becomes 2020-01-02T03:04:05Z, leaving the T and Z to the
    // other steps.
    currentValue_ = currentValue_.substr(start, closing - start);
}

void TDateFormatParser::ReplaceFirstT() {
    // Runs for every value: a plain scan, not a search for a set of letters.
    for (std::size_t i = 1; i + 1 < currentValue_.size(); ++i) {
        const char c = currentValue_[i];
        if ((c == 'T' || c == 't') && IsDigit(currentValue_[i - 1]) && IsDigit(currentValue_[i + 1])) {
            currentValue_[i] = ' ';
            return;
        }
    }
}

void TDateFormatParser::StripTrailingZ() {
    const std::size_t n = currentValue_.size();
    if (n == 0) return;
    // An upper-case Z always goes; a lower-case one goes only after a digit, so a value ending in
    // a word keeps its last letter.
    if (currentValue_[n - 1] == 'Z' || (currentValue_[n - 1] == 'z' && n >= 2 && IsDigit(currentValue_[n - 2]))) {
        currentValue_.pop_back();
    }
}

void TDateFormatParser::StripDayName() {
    if (!plan_->hasDayName) return;
    // "Tue, 02 Jan 2020" keeps "02 Jan 2020" under a comma format; other day-name formats cut at
    // the first blank.
    const char separator = plan_->hasDayNameComma ? ',' : ' ';
    const std::size_t hit = currentValue_.find(separator);
    if (hit != std::string::npos) currentValue_ = Trim(currentValue_.substr(hit + 1));
}

void TDateFormatParser::TranslateAmPm() {
    const std::string& format = plan_->format;
    bool translate = amPmFormats_.contains(format);
    // Once one value of a format shows regional AM/PM, every later value under that format is
    // translated until ClearCaches, even values that show none.
    if (!translate && plan_->hasAm && translator_.HasLocaleAmPm(currentValue_)) {
        amPmFormats_.insert(format);
        translate = true;
    }
    if (translate) currentValue_ = translator_.ToEnglishAmPm(currentValue_);
}

void TDateFormatParser::TranslateMonthName() {
    const std::string& format = plan_->format;
    bool translate = monthNameFormats_.contains(format);
    // Month names follow the same rule: after one regional name is seen, translation continues for
    // that format until ClearCaches.
    if (!translate && plan_->hasMonth && translator_.HasLocaleMonthName(currentValue_)) {
        monthNameFormats_.insert(format);
        translate = true;
    }
    if (translate) currentValue_ = translator_.ToEnglishMonthNames(currentValue_);
}

void TDateFormatParser::MonthNameToNumber() {
    // Converts month names whenever the format has a month-name piece, whether or not a
    // translation step ran.
    if (plan_->hasMonth) currentValue_ = translator_.MonthNamesToNumbers(currentValue_);
}

std::unique_ptr<TDateFormatParser> NewDateFormatParser(const std::string& dbType) {
    // The class name is built from the database type and the role "DateFormatParser".
    return CreateAs<TDateFormatParser>(QualifiedRoleClassName(dbType, "DateFormatParser"));
}

}  // namespace tabvane
