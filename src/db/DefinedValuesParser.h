#pragma once

#include "log/NameValueList.h"
#include "log/Regex.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tabvane {

// The substitution variables of the SQL window's scripts. A line holding
// "DEFINE" followed by name=value pairs defines names (blanks around "="
// are allowed; a value in double quotes may hold blanks and loses its
// quotes); "&&name" elsewhere in the text is replaced by the defined value.
// The script runner's own "&name" macros are asked of the user (AskValue).
//
// Substitution never fails: a reference to a name without a definition
// stays as written. The first definition of a name counts.
class TDefinedValuesParser {
public:
    // Shows an input box with a title and a prompt; the entered text, or
    // none for Cancel.
    using ValuePrompt = std::function<std::optional<std::string>(const std::string& title, const std::string& prompt)>;

    // lines: the script's text lines, borrowed; ApplyDefines replaces them.
    explicit TDefinedValuesParser(std::vector<std::string>& lines, ValuePrompt prompt = {});

    // Reads the DEFINE lines into Defines().
    void CollectDefines();
    // Replaces every "&&name" reference whose name is defined (letter case
    // of the name ignored) in one pass over the whole text: a value is never
    // searched again, and "&&ab" is never taken for "&&a" followed by "b".
    // The DEFINE lines stay in the text. Does nothing without definitions.
    void ApplyDefines();
    // Asks for the value of a macro: title "Set Value", prompt "Enter value
    // for " + the name in double quotes; empty for Cancel or without a
    // prompt.
    std::string AskValue(const std::string& name) const;

    const NameValueList& Defines() const { return defines_; }

private:
    std::vector<std::string>* lines_;
    ValuePrompt prompt_;
    NameValueList defines_;
    Regex definePattern_;
    Regex referencePattern_;
};

}  // namespace tabvane
