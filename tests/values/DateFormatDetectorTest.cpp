/*
 * Checks the date format detector and the catalog lookup. The 85 patterns must match the samples'
 * order, and every sample must be detected under its own name regardless of case and surrounding
 * blanks. Ambiguous and invalid values must settle as listed, and lookup by name must ignore case.
 */
#include "values/DateFormatCatalog.h"
#include "values/DateFormatDetector.h"

#include "DateFormatSamples.h"
#include "platform/Text.h"

#include <gtest/gtest.h>

#include <set>

namespace tabvane {
namespace {

using test::DateFormatSamples;

// The samples list and the patterns must agree position by position, the order in which the
// patterns are kept.
TEST(DateFormatDetector, ListsTheEightyFiveFormatsInDetectionOrder) {
    const auto patterns = TDateFormatDetector().Patterns();
    ASSERT_EQ(patterns.size(), 85u);
    ASSERT_EQ(DateFormatSamples().size(), 85u);
    std::set<std::string> names, expressions;
    for (std::size_t i = 0; i < patterns.size(); ++i) {
        EXPECT_EQ(patterns[i].second, DateFormatSamples()[i].name) << "position " << i + 1;
        names.insert(LowerCase(patterns[i].second));
        expressions.insert(patterns[i].first);
    }
    // Names are looked up without regard to case, expressions by text.
    EXPECT_EQ(names.size(), 85u);
    EXPECT_EQ(expressions.size(), 85u);
}

TEST(DateFormatDetector, DetectsEveryFormatFromASampleOfItsOwn) {
    const TDateFormatDetector detector;
    for (const auto& sample : DateFormatSamples()) {
        EXPECT_EQ(detector.DetectValueFormat(sample.sample), sample.name) << sample.sample;
        // Letter case and surrounding blanks do not matter.
        EXPECT_EQ(detector.DetectValueFormat("  " + LowerCase(sample.sample) + " "), sample.name) << sample.sample;
    }
}

TEST(DateFormatDetector, SettlesTheAmbiguousAndEdgeCases) {
    const TDateFormatDetector detector;
    // The first fitting pattern wins: 05/06/2020 is read month-first, while 25 cannot be a month,
    // so 25/06/2020 falls to day-first. Quotes around a value are stripped. A value that matches a
    // pattern but makes no real date, such as 2024-02-30, moves on and here ends in Cannot Detect.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"05/06/2020", "mm/dd/yyyy"},
        {"25/06/2020", "dd/mm/yyyy"},
        {"2020-01-02 10:11:12", "yyyy-mm-dd hh24:mi:ss"},
        {"2020-01-02T10:11:12Z", "yyyy-mm-ddThh24:mi:ssZ"},
        {"2020-01-02t10:11:12z", "yyyy-mm-ddThh24:mi:ssZ"},
        {"\"2020-01-02\"", "yyyy-mm-dd"},
        {"'2020-01-02'", "yyyy-mm-dd"},
        {"\"'2020-01-02'\"", "yyyy-mm-dd"},
        {"19991231", "yyyymmdd"},
        {"20200102", "yyyymmdd"},
        {"18991231", "Cannot Detect"},  // no list entry, and too long for a serial
        {"20201302", "Cannot Detect"},
        {"43831", "Excel Date"},
        {"43831.5", "Excel DateTime"},
        {"0.25", "Excel Time"},
        {"123456.5", "Cannot Detect"},
        {" 43831", "Cannot Detect"},  // serials are tested as given
        {"", "Cannot Detect"},
        {"tomorrow", "Cannot Detect"},
        {"2020-01-02 10:11:12.1234", "Cannot Detect"},
        {std::string("\xFF\xFE", 2), "Cannot Detect"},
        // A match that makes no date under its format goes on to the next.
        {"13.11.00", "dd.mm.yy"},
        {"200010", "yyyymm"},
        {"2024-02-30", "Cannot Detect"},
        {"45-03-24 10:11", "Cannot Detect"},
        {"24:00:00", "hh24:mi:ss"},
        {"24:00:01", "Cannot Detect"},
    };
    for (const auto& [value, format] : cases) EXPECT_EQ(detector.DetectValueFormat(value), format) << value;
}

// Lookup ignores letter case but not spelling: hh is not hh24, so that name finds no entry.
TEST(DateFormatCatalog, FindsFormatsWithoutRegardToCase) {
    ASSERT_NE(FindDateFormat("YYYY-MM-DD HH24:MI:SS"), nullptr);
    EXPECT_EQ(FindDateFormat("YYYY-MM-DD HH24:MI:SS")->name, "yyyy-mm-dd hh24:mi:ss");
    EXPECT_EQ(FindDateFormat("isodate")->name, "ISODate");
    EXPECT_EQ(FindDateFormat("yyyy-mm-dd hh:mi:ss"), nullptr);
}

}  // namespace
}  // namespace tabvane
