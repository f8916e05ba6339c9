#pragma once

#include "log/NameValueList.h"

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

// Small helpers shared by the type maps, the table definition mapping and
// the table creator.
namespace tabvane {

// A name=value table of type names, in the order given.
NameValueList MakeTypeTable(std::initializer_list<std::pair<const char*, const char*>> pairs);

// The whole trimmed text as a decimal integer (an optional sign, digits);
// none when it is anything else.
std::optional<long long> IntegerOf(const std::string& text);
// The same, raising Error "'<text>' is not a valid integer value" when the
// text is no integer.
long long IntegerOrError(const std::string& text);

// name + "_" + n with the smallest n from 2 that taken says is free.
std::string NumberedName(const std::string& name, const std::function<bool(const std::string&)>& taken);

// True when part occurs in text (exact letter case).
inline bool ContainsExact(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// A character type with a length: it holds "varchar", "(" and ")"
// ("varchar(50)", "nvarchar2(10)", "varchar(MAX)").
inline bool IsVarcharWithLength(const std::string& type) {
    return ContainsExact(type, "varchar") && ContainsExact(type, "(") && ContainsExact(type, ")");
}

}  // namespace tabvane
