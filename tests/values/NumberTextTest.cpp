/*
 * Checks the plain-number readers. IsPlainNumber accepts only an optionally signed decimal with
 * digits on both sides of any point and an optional exponent. The readers return an empty optional
 * when a value overflows its type or is not whole. ReadBooleanText accepts true and false words in
 * any case, and numbers.
 */
#include "values/NumberText.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace tabvane {
namespace {

TEST(NumberText, PlainNumbersHaveAPointAndNoGrouping) {
    for (const char* number : {"0", "-12", "+3", "12.50", "1e5", "-2.5E-3", "007"}) {
        EXPECT_TRUE(IsPlainNumber(number)) << number;
    }
    // A leading or trailing point, grouping, a bare exponent, hex notation, inf, nan and
    // surrounding blanks are all refused.
    for (const char* text : {"", "-", ".5", "5.", "1,5", "1 000", "1e", "0x1F", "inf", "nan", " 1", "1)"}) {
        EXPECT_FALSE(IsPlainNumber(text)) << text;
    }
    EXPECT_EQ(ReadPlainDouble("-2.5E-3"), -0.0025);
    EXPECT_FALSE(ReadPlainDouble("1e400").has_value());
    EXPECT_EQ(ReadWholeNumber<std::int32_t>("+2147483647"), 2147483647);
    // 2147483648 is one past the int32 maximum, so it reads as empty rather than wrapping.
    EXPECT_FALSE(ReadWholeNumber<std::int32_t>("2147483648").has_value());
    EXPECT_FALSE(ReadWholeNumber<std::int64_t>("12.0").has_value());
    EXPECT_EQ(ReadWholeNumber<std::int64_t>("-9223372036854775808"), INT64_MIN);
}

TEST(NumberText, BooleansAreWordsOrNumbers) {
    struct Case {
        const char* text;
        std::optional<bool> value;
    };
    // A zero number in any spelling ("0.000", "-0e9") is false and any other number is true. "yes"
    // and the comma text "1,0" give no value.
    const Case cases[] = {{"True", true},   {" false ", false}, {"0", false},      {"0.000", false},
                          {"-0e9", false},  {"2", true},        {"0.5", true},      {"yes", std::nullopt},
                          {"", std::nullopt}, {"1,0", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(ReadBooleanText(c.text), c.value) << c.text;
}

}  // namespace
}  // namespace tabvane
