#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace tabvane {

// An ordered list of name=value entries, the form in which per-column
// settings travel through the program. Names compare without regard to
// ASCII letter case; the value of a name is that of its first entry;
// setting a name replaces that entry's value or appends an entry. Lookups
// by name go through a hash index.
class NameValueList {
public:
    NameValueList() = default;

    std::size_t Count() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    const std::string& Name(std::size_t index) const { return entries_.at(index).name; }
    const std::string& ValueAt(std::size_t index) const { return entries_.at(index).value; }
    std::vector<std::string> Names() const;

    bool Has(const std::string& name) const { return IndexOfName(name) >= 0; }
    // The position of the first entry of name; -1 when none.
    long IndexOfName(const std::string& name) const;
    // The value of name; "" when there is no entry.
    std::string Value(const std::string& name) const;
    void Set(const std::string& name, const std::string& value);
    // Appends an entry even when the name exists (a later entry of a name
    // is never found by name).
    void Add(const std::string& name, const std::string& value);
    void Remove(const std::string& name);
    void Clear();

    // Boolean flags are "-1" (true) and "0" (false); read leniently: a
    // non-zero integer or "true" in any letter case is true, anything else
    // (no entry included) false.
    bool Flag(const std::string& name) const;
    void SetFlag(const std::string& name, bool value);

    // Entries as "name=value" lines.
    std::vector<std::string> ToLines() const;
    bool operator==(const NameValueList& other) const;

private:
    struct Entry {
        std::string name;
        std::string value;
    };
    void Reindex();

    std::vector<Entry> entries_;
    std::unordered_map<std::string, std::size_t> index_;  // lower-cased name → first entry
};

// The flag text of a Boolean: "-1" or "0".
const char* FlagText(bool value);
// A flag text read leniently (see NameValueList::Flag).
bool ParseFlagText(const std::string& text);

}  // namespace tabvane
