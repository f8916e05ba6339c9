/*
 * Turns date format names into regular expressions. SplitFormatName cuts a name into pieces using
 * the token table, and Translate joins the expression of each piece from PieceExpression between
 * "^" and "$". DetectionExpression and BuildDateLayout both go through Translate, each with a
 * Translation. The Translation picks two-digit month and day forms, sets how many dots stay
 * wildcards, and decides whether the result is a layout. In a layout every date part forms one
 * capturing group, listed in order in DateLayout::groups. A few names skip translation and use
 * fixed expressions.
 */
#include "values/DateFormatTokens.h"

#include "platform/Text.h"

#include <array>

namespace tabvane {
namespace {

constexpr const char* kYear4 = "(\\d{4})";
constexpr const char* kYear2 = "(\\d{2})";
// The plain month and day forms allow an optional leading zero. The "2" forms require exactly two
// digits, so a run of digits with no separators splits at fixed widths.
constexpr const char* kMonthNumber = "(1[0-2]|0?[0-9])";
constexpr const char* kMonthNumber2 = "(1[0-2]|0[0-9])";
// Any run of characters that are not digits, whitespace, '-' or backslash, so regional
// abbreviations match too; ReadDateParts turns them into numbers through the translator.
constexpr const char* kMonthName = "([^\\d\\s\\-\\\\]*)";
constexpr const char* kDay = "([1|2][0-9]|3[0-1]|0?[0-9])";
constexpr const char* kDay2 = "([1|2][0-9]|3[0-1]|0[0-9])";
constexpr const char* kHour = "(2[0-4]|1[0-9]|0?[0-9])";
constexpr const char* kMinute = "([0-5]?[0-9])";
constexpr const char* kSecond = "(0?[0-9]|[1-5][0-9])";
// Any run of non-digit, non-blank characters, so regional designators as well as "AM" and "PM"
// match.
constexpr const char* kAmPm = "([^\\d\\s]*)";
// One blank in a name matches one or more whitespace characters in the value.
constexpr const char* kBlank = "\\s+";

// Names written without separators between month and day: their month and
// day take exactly two digits.
constexpr std::array<const char*, 5> kTwoDigitNames = {"yyyymmddhh24miss", "yyyymmdd hh24:mi:ss", "yymmdd", "yyyymm",
                                                       "yyyy-mm"};

constexpr const char* kYyyymmdd = "yyyymmdd";
// The year must begin with 19 or 20, so an arbitrary eight-digit number such as 12345678 is not
// detected as this format.
constexpr const char* kYyyymmddExpression = "^(19|20)(\\d{2})(1[0-2]|0[0-9])([1|2][0-9]|3[0-1]|0[0-9])$";
constexpr const char* kDottedFraction = "yyyy.mm.dd hh24:mi:ss.fff";
constexpr const char* kIsoDate = "ISODate";
// Detection of an ISODate value checks only its prefix; the layout from BuildDateLayout checks the
// whole wrapper.
constexpr const char* kIsoDateExpression = "^ISODATE";
constexpr const char* kShortDayFirst = "dd-mm-yy hh24:mi";
// This fixed expression checks the second field as a month and the third as a day. BuildDateLayout
// has no special case for this name and translates it as day, month, two-digit year.
constexpr const char* kShortDayFirstExpression =
    "^(\\d{2})-(1[0-2]|0?[0-9])-([1|2][0-9]|3[0-1]|0?[0-9])\\s+(2[0-4]|1[0-9]|0?[0-9]):([0-5]?[0-9])$";

// One entry of the token table: the text tried at the current position and the part it stands for.
struct Token {
    const char* text;
    DatePart part;
};
// Longest first where one token begins another.
constexpr std::array<Token, 17> kTokens = {{
    {"yyyy", DatePart::Year4},
    {"hh24", DatePart::Hour},
    {"hh12", DatePart::Hour},
    {"mon", DatePart::MonthName},
    {"TZR", DatePart::ZoneOffset},
    {"GMT", DatePart::ZoneName},
    {"UTC", DatePart::ZoneName},
    {"yy", DatePart::Year2},
    {"mm", DatePart::MonthNumber},
    {"dd", DatePart::Day},
    {"dy", DatePart::DayName},
    {"hh", DatePart::Hour},
    {"mi", DatePart::Minute},
    {"ss", DatePart::Second},
    {"AM", DatePart::AmPm},
    {" ", DatePart::Blank},
    {"", DatePart::Literal},  // end marker
}};

// Names listed in kTwoDigitNames get kMonthNumber2 and kDay2 instead of the forms with an optional
// zero.
bool IsTwoDigitName(std::string_view name) {
    for (const char* twoDigit : kTwoDigitNames) {
        if (SameText(name, twoDigit)) return true;
    }
    return false;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Puts a backslash before each regex metacharacter so a literal piece matches only itself: "."
// becomes "\.", while "/" stays "/".
std::string EscapedLiteral(const std::string& text) {
    static constexpr std::string_view kSpecial = "\\^$.|?*+()[]{}";
    std::string result;
    for (char c : text) {
        if (kSpecial.find(c) != std::string_view::npos) result += '\\';
        result += c;
    }
    return result;
}

// A single capturing group of exactly the given number of digits: 3 gives "(\d{3})".
std::string FractionExpression(int digits) {
    if (digits == 1) return "(\\d)";
    return "(\\d{" + std::to_string(digits) + "})";
}

// PieceExpression counts unescapedDots down as it uses them. Translate therefore takes the
// Translation by value, so each translation starts from the caller's count.
struct Translation {
    bool twoDigit = false;
    bool layout = false;
    int unescapedDots = 0;  // how many "." pieces stay unescaped
};

// Parts whose expression ends in digits; in a layout, a zone offset right after one of them must
// carry its sign.
bool ReadsDigits(DatePart part) {
    switch (part) {
        case DatePart::Year4:
        case DatePart::Year2:
        case DatePart::MonthNumber:
        case DatePart::Day:
        case DatePart::Hour:
        case DatePart::Minute:
        case DatePart::Second:
        case DatePart::Fraction: return true;
        default: return false;
    }
}

// The expression of one piece. For a layout every date part is exactly one
// group, and a zone part takes the blank before it into its group.
std::string PieceExpression(const FormatPiece& piece, Translation& how, const FormatPiece* previous) {
    // Translate skips a blank before a zone in a layout, so the zone expression puts kBlank inside
    // its own group.
    const bool blankBefore = previous && previous->part == DatePart::Blank;
    switch (piece.part) {
        case DatePart::Year4: return kYear4;
        case DatePart::Year2: return kYear2;
        case DatePart::MonthNumber: return how.twoDigit ? kMonthNumber2 : kMonthNumber;
        case DatePart::MonthName: return kMonthName;
        case DatePart::Day: return how.twoDigit ? kDay2 : kDay;
        // Only a layout captures the day name, so that every date part has a group; ReadDateParts
        // ignores its text.
        case DatePart::DayName: return how.layout ? "(\\w{3})" : "\\w{3}";
        case DatePart::Hour: return kHour;
        case DatePart::Minute: return kMinute;
        case DatePart::Second: return kSecond;
        case DatePart::Fraction: return FractionExpression(piece.digits);
        case DatePart::AmPm: return kAmPm;
        case DatePart::ZoneOffset:
            if (how.layout) {
                // A layout also reads "Z" as a zone: ISODate values carry it.
                // Right after digits an offset needs its sign, or the last
                // digits of a value without a zone would pass for one.
                const bool needsSign = previous && ReadsDigits(previous->part);
                // For "ss TZR" the previous piece is the blank, so the group starts
                // "(\s+(?:[+|-]?" with an optional sign. For "ss.fffTZR" the previous piece is the
                // fraction, so the sign is required.
                return std::string("(") + (blankBefore ? kBlank : "") + "(?:[+|-]" + (needsSign ? "" : "?") +
                       "(?:2[0-4]|1[0-9]|0?[0-9]):?(?:[0-5]?[0-9])?|Z))";
            }
            // Detection needs no group of its own here; a blank before the offset stays a separate
            // kBlank piece.
            return std::string("[+|-]?") + kHour + ":?" + "([0-5]?[0-9])?";
        case DatePart::ZoneName:
            // The zone name is written upper-case, matching the upper-cased value that detection
            // reads.
            return std::string("(") + (how.layout && blankBefore ? kBlank : "") + UpperCase(piece.text) + ")";
        case DatePart::Blank: return kBlank;
        case DatePart::Literal:
            // Only the first unescapedDots "." pieces become wildcards. For "yyyy.mm.dd
            // hh24:mi:ss.fff" with 2, both date dots match any character and the dot before the
            // fraction stays escaped.
            if (piece.text == "." && how.unescapedDots > 0) {
                --how.unescapedDots;
                return ".";
            }
            return EscapedLiteral(piece.text);
    }
    return {};
}

// With groups given, every piece that is neither a blank nor a literal is recorded. In a layout
// these are exactly the capturing groups, so groups[i] names group i + 1.
std::string Translate(std::string_view name, Translation how, std::vector<DatePart>* groups) {
    const std::vector<FormatPiece> pieces = SplitFormatName(name);
    std::string expression = "^";
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const FormatPiece& piece = pieces[i];
        const bool zoneNext = i + 1 < pieces.size() && IsZonePart(pieces[i + 1].part);
        // In a layout the blank before a zone belongs to the zone's group.
        if (how.layout && piece.part == DatePart::Blank && zoneNext) continue;
        // The previous piece is passed even when it is the skipped blank, which is how a zone
        // learns to take that blank into its group.
        expression += PieceExpression(piece, how, i > 0 ? &pieces[i - 1] : nullptr);
        if (groups && piece.part != DatePart::Blank && piece.part != DatePart::Literal) {
            groups->push_back(piece.part);
        }
    }
    return expression + "$";
}

}  // namespace

// Built once, on the first call; TokenNameOfExpression returns the first entry in this order whose
// expression matches.
const std::vector<TokenExpression>& TokenExpressions() {
    static const std::vector<TokenExpression> expressions = {
        {"YEAR_4_REG", kYear4},        {"YEAR_2_REG", kYear2},
        {"MONTH_D_REG", kMonthNumber}, {"MONTH_D_2_REG", kMonthNumber2},
        {"MONTH_W_REG", kMonthName},   {"DAY_REG", kDay},
        {"DAY_2_REG", kDay2},          {"HOUR_REG", kHour},
        {"MINUTE_REG", kMinute},       {"SECOND_REG", kSecond},
        {"F3_REG", "(\\d{3})"},        {"F6_REG", "(\\d{6})"},
        {"F7_REG", "(\\d{7})"},        {"F9_REG", "(\\d{9})"},
    };
    return expressions;
}

// Linear search by exact string equality; any text that equals no entry gives an empty name.
std::string TokenNameOfExpression(std::string_view expression) {
    for (const TokenExpression& token : TokenExpressions()) {
        if (expression == token.expression) return token.name;
    }
    return {};
}

bool IsZonePart(DatePart part) { return part == DatePart::ZoneOffset || part == DatePart::ZoneName; }

// Scans left to right. At each position it tries a fraction run first, then the token table in
// order, and otherwise takes one character as a literal, so every character of the name lands in
// exactly one piece.
std::vector<FormatPiece> SplitFormatName(std::string_view name) {
    std::vector<FormatPiece> pieces;
    std::size_t i = 0;
    while (i < name.size()) {
        const std::string_view rest = name.substr(i);
        // A run of "f" is one fraction; "FF" followed by digits is the
        // database spelling of a run of that many.
        if (rest.front() == 'f' || rest.front() == 'F') {
            std::size_t run = 0;
            while (run < rest.size() && (rest[run] == 'f' || rest[run] == 'F')) ++run;
            // Only a run of exactly two f's takes a digit count. "FF3" gives 3 digits with text
            // "FF3", and "fff" gives 3. "FFF9" gives a run of 3, and the "9" then becomes a
            // literal.
            std::size_t digitsEnd = run;
            while (run == 2 && digitsEnd < rest.size() && IsDigit(rest[digitsEnd])) ++digitsEnd;
            int digits = static_cast<int>(run);
            if (digitsEnd > run) digits = std::stoi(std::string(rest.substr(run, digitsEnd - run)));
            // A count outside 1 to 12 falls through to the token table. No token begins with "f",
            // so that character becomes a literal and the scan resumes at the next one.
            if (digits > 0 && digits <= 12) {
                pieces.push_back({DatePart::Fraction, std::string(rest.substr(0, digitsEnd)), digits});
                i += digitsEnd;
                continue;
            }
        }
        bool found = false;
        for (const Token& token : kTokens) {
            const std::string_view text = token.text;
            // The empty end marker stops the search before any entry after it.
            if (text.empty()) break;
            if (rest.size() >= text.size() && SameText(rest.substr(0, text.size()), text)) {
                // The piece keeps the text in its written case; PieceExpression upper-cases it for
                // zone names.
                pieces.push_back({token.part, std::string(rest.substr(0, text.size()))});
                i += text.size();
                found = true;
                break;
            }
        }
        if (!found) {
            pieces.push_back({DatePart::Literal, std::string(1, name[i])});
            ++i;
        }
    }
    return pieces;
}

// The three fixed names are picked by exact, case-sensitive comparison. Every other name,
// including the dotted-fraction one, is translated with layout off.
std::string DetectionExpression(std::string_view formatName) {
    if (formatName == kYyyymmdd) return kYyyymmddExpression;
    if (formatName == kIsoDate) return kIsoDateExpression;
    if (formatName == kShortDayFirst) return kShortDayFirstExpression;
    Translation how;
    how.twoDigit = IsTwoDigitName(formatName);
    how.unescapedDots = formatName == kDottedFraction ? 2 : 0;
    return Translate(formatName, how, nullptr);
}

DateLayout BuildDateLayout(std::string_view formatName) {
    DateLayout layout;
    if (SameText(formatName, kYyyymmdd)) {
        // The 19 or 20 prefix sits in a non-capturing group inside group 1, so "20200315" gives
        // the groups 2020, 03 and 15.
        layout.pattern = "^((?:19|20)\\d{2})" + std::string(kMonthNumber2) + kDay2 + "$";
        layout.groups = {DatePart::Year4, DatePart::MonthNumber, DatePart::Day};
        return layout;
    }
    if (SameText(formatName, kIsoDate)) {
        const DateLayout inner = BuildDateLayout(kIsoDateInnerFormat);
        // Builds the inner layout and strips its first and last characters ("^" and "$") to place
        // it inside the ISODATE("...") wrapper. The wrapper adds no groups, so the inner groups
        // carry over unchanged.
        layout.pattern = "^ISODATE\\(\"" + inner.pattern.substr(1, inner.pattern.size() - 2) + "\"\\)$";
        layout.groups = inner.groups;
        return layout;
    }
    Translation how;
    how.layout = true;
    how.twoDigit = IsTwoDigitName(formatName);
    how.unescapedDots = SameText(formatName, kDottedFraction) ? 2 : 0;
    layout.pattern = Translate(formatName, how, &layout.groups);
    return layout;
}

}  // namespace tabvane
