/*
 * Checks when the date format matcher proposes a database format string for a field from sample
 * rows. The base matcher proposes only through a subclass whose IsEnabled and IsDateField both
 * accept, and only when it has a parser. TFileDateFormatMatcher needs no such subclass, but it
 * proposes only for forms it can tell apart.
 */
#include "values/DateFormatMatcher.h"

#include "dialects/db2/DB2DateFormatParser.h"

#include <gtest/gtest.h>

namespace tabvane {
namespace {

// A matcher that takes every field whose name ends in "_AT" as a date.
class TTestMatcher : public TDateFormatMatcher {
public:
    using TDateFormatMatcher::TDateFormatMatcher;
    bool IsEnabled() const override { return true; }
    bool IsDateField(const std::string& name) const override { return name.ends_with("_AT"); }
};

TEST(DateFormatMatcher, ProposesFormatsOnlyWhenEnabledForDateFields) {
    TDB2DateFormatParser parser;
    const DateSampleRows rows = {{"x", "2024-03-05T10:11:12Z"}};
    EXPECT_EQ(TDateFormatMatcher(&parser).MatchFieldFormat("CREATED_AT", 1, rows), "");
    EXPECT_EQ(TDateFormatMatcher().GetFormatNames().size(), 0u);
    // Without a parser no names are offered; with one, the matcher offers the parser's 86, the
    // same count DateFormatParserTest expects of the parser itself.
    EXPECT_EQ(TDateFormatMatcher(&parser).GetFormatNames().size(), 86u);

    TTestMatcher matcher(&parser);
    EXPECT_EQ(matcher.MatchFieldFormat("CREATED_AT", 1, rows), "YYYY-MM-DDTHH24:MI:SSZ");
    EXPECT_EQ(matcher.MatchFieldFormat("NAME", 1, rows), "");
    // Column 0 gives the default format in the database spelling rather than an empty proposal.
    EXPECT_EQ(matcher.MatchFieldFormat("CREATED_AT", 0, rows), "YYYY-MM-DD HH24:MI:SS");  // "x" is no date
    EXPECT_EQ(TTestMatcher(nullptr).MatchFieldFormat("CREATED_AT", 1, rows), "");
}

TEST(FileDateFormatMatcher, ProposesNothingForSerialsSixDigitMonthsAndUnknownForms) {
    TDB2DateFormatParser parser;
    TFileDateFormatMatcher matcher(&parser);
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"2024-03-05", "YYYY-MM-DD"},
        {"240305", "YYMMDD"},
        {"202403", ""},
        {"43831", ""},
        {"43831.5", ""},
        {"soon", ""},
        {"", ""},
    };
    // Each value is a one-column row read at column 0: six-digit year-month text and serials get
    // no proposal, while six-digit YYMMDD text does.
    for (const auto& [value, proposal] : cases) {
        EXPECT_EQ(matcher.MatchFieldFormat("ANY", 0, {{value}}), proposal) << value;
    }
    EXPECT_EQ(TFileDateFormatMatcher(nullptr).MatchFieldFormat("ANY", 0, {{"2024-03-05"}}), "");
}

}  // namespace
}  // namespace tabvane
