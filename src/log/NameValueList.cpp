/*
 * Keeps name=value entries in a vector in the order they were added, beside a hash map from each
 * lower-cased name to the position of its first entry, so that lookups by name do not scan the
 * list. Value, Set, Has, Remove, Flag and SetFlag all find their entry through IndexOfName. Add
 * and Reindex keep the map pointing at the first entry of each name. Flags are stored as text and
 * read back through ParseFlagText.
 */
#include "log/NameValueList.h"

#include "platform/Text.h"

#include <charconv>

namespace tabvane {

std::vector<std::string> NameValueList::Names() const {
    std::vector<std::string> names;
    names.reserve(entries_.size());
    for (const Entry& entry : entries_) names.push_back(entry.name);
    return names;
}

long NameValueList::IndexOfName(const std::string& name) const {
    const auto found = index_.find(LowerCase(name));
    return found == index_.end() ? -1 : static_cast<long>(found->second);
}

std::string NameValueList::Value(const std::string& name) const {
    const long index = IndexOfName(name);
    return index < 0 ? std::string() : entries_[static_cast<std::size_t>(index)].value;
}

void NameValueList::Set(const std::string& name, const std::string& value) {
    const long index = IndexOfName(name);
    if (index >= 0) {
        entries_[static_cast<std::size_t>(index)].value = value;
    } else {
        Add(name, value);
    }
}

void NameValueList::Add(const std::string& name, const std::string& value) {
    // emplace leaves a key that is already present alone, so a second entry of a name is stored
    // but the map keeps pointing at the first.
    index_.emplace(LowerCase(name), entries_.size());
    entries_.push_back({name, value});
}

void NameValueList::Remove(const std::string& name) {
    const long index = IndexOfName(name);
    if (index < 0) return;
    // Erasing shifts every later entry down one place, so all positions in the map past index are
    // stale until Reindex rebuilds it.
    entries_.erase(entries_.begin() + index);
    Reindex();
}

void NameValueList::Clear() {
    entries_.clear();
    index_.clear();
}

bool NameValueList::Flag(const std::string& name) const { return ParseFlagText(Value(name)); }

void NameValueList::SetFlag(const std::string& name, bool value) { Set(name, FlagText(value)); }

std::vector<std::string> NameValueList::ToLines() const {
    std::vector<std::string> lines;
    lines.reserve(entries_.size());
    for (const Entry& entry : entries_) lines.push_back(entry.name + "=" + entry.value);
    return lines;
}

// Compares names and values in order and with their stored letter case, so the same settings in
// another order, or a name spelt "A" against "a", are unequal.
bool NameValueList::operator==(const NameValueList& other) const { return ToLines() == other.ToLines(); }

void NameValueList::Reindex() {
    index_.clear();
    // Entries are visited in order and emplace keeps the first key it sees, so for a repeated name
    // the lowest position wins: removing "A" from A, B, a leaves B at 0 and a at 1, and "a" is now
    // found at 1.
    for (std::size_t i = 0; i < entries_.size(); ++i) index_.emplace(LowerCase(entries_[i].name), i);
}

const char* FlagText(bool value) { return value ? "-1" : "0"; }

bool ParseFlagText(const std::string& text) {
    const std::string trimmed = Trim(text);
    if (SameText(trimmed, "true")) return true;
    long long number = 0;
    const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), number);
    // The whole trimmed text must parse as an integer; from_chars takes a leading minus but no
    // plus sign. So " -1 " and "2" are true, "0", "", "1.0" and "+1" are false, and a number too
    // large for long long is false because from_chars reports out of range.
    return error == std::errc() && end == trimmed.data() + trimmed.size() && number != 0;
}

}  // namespace tabvane
