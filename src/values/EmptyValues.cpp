/*
 * Recognizes texts that stand for no value: null spellings, empty markers such as "-" and "N/A",
 * and the listed placeholder dates. Every comparison is exact except the SameText check for "N/A".
 */
#include "values/EmptyValues.h"

#include "platform/Text.h"

namespace tabvane {

bool IsNullText(std::string_view text) { return text == "null" || text == "(null)"; }

bool IsEmptyValue(std::string_view text) {
    return text.empty() || text == "-" || text == "--" || SameText(text, "N/A");
}

bool IsEmptyDate(std::string_view text) {
    // "(null)" counts as null text but not as an empty date.
    if (IsEmptyValue(text) || text == "null") return true;
    for (const char* placeholder : {"1899-12-31", "1899-12-31 00:00:00", "1900-01-01", "1900-01-01 00:00:00",
                                    "0000-00-00 00:00:00.0", "00-00-0000", "0/0/0 0:0:0.0"}) {
        if (text == placeholder) return true;
    }
    return false;
}

}  // namespace tabvane
