#include "values/DateTimeValue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tabvane {
namespace {

// Dates read from a database are written as text for every value; the
// usual ranges and anything outside them (a corrupt or far-off value)
// read as printf would write them.
TEST(DateTimeText, ZeroPaddedInAndOutOfTheUsualRanges) {
    struct Case {
        DateTimeValue value;
        const char* dateTime;
    };
    const auto at = [](int year, int month, int day, int hour, int minute, int second) {
        DateTimeValue v;
        v.year = year;
        v.month = month;
        v.day = day;
        v.hour = hour;
        v.minute = minute;
        v.second = second;
        return v;
    };
    const std::vector<Case> cases = {
        {at(2024, 3, 5, 9, 8, 7), "2024-03-05 09:08:07"},
        {at(1, 1, 1, 0, 0, 0), "0001-01-01 00:00:00"},
        {at(9999, 12, 31, 23, 59, 59), "9999-12-31 23:59:59"},
        {at(12345, 1, 2, 3, 4, 5), "12345-01-02 03:04:05"},
        {at(-5, 1, 2, 3, 4, 5), "-005-01-02 03:04:05"},
        {at(2024, 123, 2, 3, 4, 100), "2024-123-02 03:04:100"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatDateTime(c.value), c.dateTime);
    EXPECT_EQ(FormatDate(at(2024, 3, 5, 9, 8, 7)), "2024-03-05");
    EXPECT_EQ(FormatTime(at(2024, 3, 5, 9, 8, 7)), "09:08:07");
}

TEST(DateTimeText, FractionsAreZeroPaddedAndCut) {
    EXPECT_EQ(FractionText(5'000'000, 3), ".005");
    EXPECT_EQ(FractionText(0, 6), ".000000");
    EXPECT_EQ(FractionText(123'456'789, 9), ".123456789");
    EXPECT_EQ(FractionText(123'456'789, 1), ".1");
    DateTimeValue v;
    v.year = 2024;
    v.month = 3;
    v.day = 5;
    v.nanosecond = 250'000'000;
    EXPECT_EQ(FormatDateTime(v, 6), "2024-03-05 00:00:00.250000");
}

}  // namespace
}  // namespace tabvane
