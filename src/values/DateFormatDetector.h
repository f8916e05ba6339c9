#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tabvane {

// Recognises the format name of a single date value by trying the fixed,
// ordered list of format expressions (DateFormatCatalog). Holds nothing of
// its own: the compiled list is shared by every detector.
class TDateFormatDetector {
public:
    // The list as expression = format name pairs, in detection order.
    std::vector<std::pair<std::string, std::string>> Patterns() const;

    // The first format of the list whose expression matches and under
    // which the value is a possible date and time (IsPossibleDateTime);
    // else "Excel Time" ("0.<digits>"), "Excel DateTime" (up to five
    // digits, ".", digits) or "Excel Date" (up to five digits); else
    // "Cannot Detect". The list is tried on the value trimmed, upper-cased
    // and without enclosing double, then single quotes; the Excel forms on
    // the value as given.
    std::string DetectValueFormat(std::string_view value) const;
};

}  // namespace tabvane
