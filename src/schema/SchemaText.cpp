/*
 * Small text helpers for building type tables, parsing integers and choosing unique names.
 */
#include "schema/SchemaText.h"

#include "platform/Error.h"
#include "platform/Text.h"

#include <charconv>

namespace tabvane {

NameValueList MakeTypeTable(std::initializer_list<std::pair<const char*, const char*>> pairs) {
    NameValueList table;
    for (const auto& [name, value] : pairs) table.Add(name, value);
    return table;
}

std::optional<long long> IntegerOf(const std::string& text) {
    std::string trimmed = Trim(text);
    // from_chars accepts a leading minus but not a plus, so a plus is dropped first: " +12 " gives
    // 12.
    if (!trimmed.empty() && trimmed.front() == '+') trimmed.erase(0, 1);
    long long value = 0;
    const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    // Empty text, overflow of long long, or trailing characters such as "12a" all give none.
    if (trimmed.empty() || error != std::errc() || end != trimmed.data() + trimmed.size()) return std::nullopt;
    return value;
}

long long IntegerOrError(const std::string& text) {
    const std::optional<long long> value = IntegerOf(text);
    if (!value) throw Error("'" + text + "' is not a valid integer value");
    return *value;
}

std::string NumberedName(const std::string& name, const std::function<bool(const std::string&)>& taken) {
    // Counts up from 2 with no limit, so taken must eventually report a free name.
    int n = 2;
    while (taken(name + "_" + std::to_string(n))) ++n;
    return name + "_" + std::to_string(n);
}

}  // namespace tabvane
