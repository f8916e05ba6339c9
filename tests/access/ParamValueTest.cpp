/*
 * Checks that each ParamValue setter leaves a value equal to the one its factory makes, whatever
 * value was there before. Every setter is applied to a copy of every earlier value, and the two
 * are compared field by field.
 */
#include "access/Values.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tabvane {
namespace {

// A leftover in any compared field, such as an old true boolean under a new text, makes the values
// differ.
bool SameValue(const ParamValue& left, const ParamValue& right) {
    return left.kind == right.kind && left.type == right.type && left.text == right.text &&
           left.integer == right.integer && left.real == right.real && left.boolean == right.boolean &&
           left.wide == right.wide;
}

// A value set in place over any earlier value equals the value made new:
// nothing of the earlier one stays.
TEST(ParamValue, SettingInPlaceGivesTheValueMadeNewWhateverWasThere) {
    struct Case {
        const char* name;
        std::function<void(ParamValue&)> set;
        ParamValue made;
    };
    const std::vector<Case> cases = {
        {"null", [](ParamValue& v) { v.SetNull(TFieldType::ftDate); }, ParamValue::Null(TFieldType::ftDate)},
        {"text", [](ParamValue& v) { v.SetString("abc"); }, ParamValue::String("abc")},
        {"empty text", [](ParamValue& v) { v.SetString(""); }, ParamValue::String("")},
        {"wide text", [](ParamValue& v) { v.SetWideString("\xE2\x82\xAC"); }, ParamValue::WideString("\xE2\x82\xAC")},
        {"integer", [](ParamValue& v) { v.SetInteger(-7); }, ParamValue::Integer(-7)},
        {"large integer", [](ParamValue& v) { v.SetLargeInt(9007199254740993); },
         ParamValue::LargeInt(9007199254740993)},
        {"float", [](ParamValue& v) { v.SetFloat(2.5); }, ParamValue::Float(2.5)},
        {"flag", [](ParamValue& v) { v.SetBool(true); }, ParamValue::Bool(true)},
        {"decimal", [](ParamValue& v) { v.SetDecimal("-12.50"); }, ParamValue::Decimal("-12.50")},
    };
    // The earlier values span default, long wide text, flag, float, large integer, binary and text
    // lob. The 9 setters over 7 earlier values give 63 checks.
    const std::vector<ParamValue> earlier = {
        ParamValue{}, ParamValue::WideString("a long text that does not fit in place of a short one"),
        ParamValue::Bool(true), ParamValue::Float(1.5), ParamValue::LargeInt(5), ParamValue::Binary("\x01\x02"),
        ParamValue::TextLob("lob", TFieldType::ftMemo, true)};
    for (const Case& c : cases) {
        for (const ParamValue& before : earlier) {
            ParamValue value = before;
            c.set(value);
            // Describe names the earlier value in the failure message, so a failing pair shows
            // which setter over which value left state behind.
            EXPECT_TRUE(SameValue(value, c.made)) << c.name << " over " << before.Describe();
        }
    }
}

}  // namespace
}  // namespace tabvane
