/*
 * Splits a command-line text into arguments and reads name=value pairs from such a list.
 */
#include "log/CommandLineArgs.h"

#include "platform/Text.h"

namespace tabvane {

std::vector<std::string> SplitArguments(std::string_view text) {
    std::vector<std::string> arguments;
    std::string current;
    bool inArgument = false;
    bool quoted = false;
    for (const char c : text) {
        // A quote toggles quoting anywhere and marks an argument as started. So x"y z" gives xy z,
        // and "" alone gives one empty argument. An unclosed quote keeps every blank up to the
        // end.
        if (c == '"') {
            quoted = !quoted;
            inArgument = true;
        } else if (!quoted && (c == ' ' || c == '\t' || c == '\r' || c == '\n')) {
            if (inArgument) arguments.push_back(std::move(current));
            current.clear();
            inArgument = false;
        } else {
            current += c;
            inArgument = true;
        }
    }
    if (inArgument) arguments.push_back(std::move(current));
    return arguments;
}

std::string ArgumentValue(const std::vector<std::string>& arguments, std::string_view name) {
    if (name.empty()) return {};
    for (const std::string& argument : arguments) {
        // Only the first "=" splits, so "a=b=c" has the name "a" and the value "b=c".
        const auto equals = argument.find('=');
        if (equals == std::string::npos) continue;
        if (SameText(std::string_view(argument).substr(0, equals), name)) return Trim(argument.substr(equals + 1));
    }
    return {};
}

}  // namespace tabvane
