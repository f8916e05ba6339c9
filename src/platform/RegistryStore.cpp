/*
 * Keeps the per-user registry as one text file: a header, then one line per value of tab-separated
 * fields ("S" or "I", key, name, text or decimal integer), plus a "K" line for a key without
 * values. Fields are percent-escaped so no tab or line break survives inside one. Every change
 * takes the lock, loads the whole file into a case-insensitive map, applies the change and writes
 * the file back atomically with mode 0600; reads load without the lock.
 */
#include "platform/RegistryStore.h"

#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/Text.h"

#include <charconv>
#include <fcntl.h>
#include <map>
#include <sys/file.h>
#include <unistd.h>

namespace tabvane {
namespace {

constexpr char kHeader[] = "# Tabvane per-user registry store, written by the program.";

// name keeps the spelling under which the key was first seen; the Keys map finds it in any letter
// case.
struct Key {
    std::string name;
    RegistryValueMap values;
};

using Keys = std::map<std::string, Key, CaseInsensitiveLess>;

// Only backslashes at the ends go: "\Software\X\" becomes "Software\X", while inner doubled
// separators stay.
std::string NormalizeKey(const std::string& key) {
    std::size_t begin = 0, end = key.size();
    while (begin < end && key[begin] == '\\') ++begin;
    while (end > begin && key[end - 1] == '\\') --end;
    return key.substr(begin, end - begin);
}

// The percent sign is escaped too, so a literal text "%09" is stored as "%2509" and does not come
// back as a tab.
std::string Escape(const std::string& field) {
    std::string out;
    for (char c : field) {
        switch (c) {
            case '%': out += "%25"; break;
            case '\t': out += "%09"; break;
            case '\n': out += "%0A"; break;
            case '\r': out += "%0D"; break;
            default: out += c;
        }
    }
    return out;
}

// Only the four upper-case codes Escape writes are decoded; "%0a", other codes and a percent sign
// without two characters after it stay as they are.
std::string Unescape(const std::string& field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '%' && i + 2 < field.size()) {
            const std::string code = field.substr(i + 1, 2);
            if (code == "25") { out += '%'; i += 2; continue; }
            if (code == "09") { out += '\t'; i += 2; continue; }
            if (code == "0A") { out += '\n'; i += 2; continue; }
            if (code == "0D") { out += '\r'; i += 2; continue; }
        }
        out += field[i];
    }
    return out;
}

// Splits before unescaping, so an escaped tab never splits a field; there is always at least one
// field, and a trailing tab adds an empty last field.
std::vector<std::string> SplitFields(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t tab = line.find('\t'); tab != std::string::npos; tab = line.find('\t', start)) {
        fields.push_back(Unescape(line.substr(start, tab - start)));
        start = tab + 1;
    }
    fields.push_back(Unescape(line.substr(start)));
    return fields;
}

// from_chars accepts no "+", so one is skipped first; the whole trimmed text must be used: " 42 "
// gives 42, "+7" gives 7, "4x" and blank text give none.
std::optional<std::int64_t> ParseInteger(const std::string& text) {
    std::int64_t value = 0;
    const std::string trimmed = Trim(text);
    const char* first = trimmed.data();
    const char* last = trimmed.data() + trimmed.size();
    if (first != last && *first == '+') ++first;
    const auto [end, error] = std::from_chars(first, last, value);
    if (trimmed.empty() || error != std::errc() || end != last) return std::nullopt;
    return value;
}

// A missing file is an empty store. Line numbers in the error count from 1 and include skipped
// comment and blank lines.
Keys Load(const std::string& path) {
    Keys keys;
    if (!FileExists(path)) return keys;
    const std::string content = ReadFileBytes(path);
    std::size_t start = 0;
    int lineNumber = 0;
    while (start < content.size()) {
        std::size_t end = content.find('\n', start);
        if (end == std::string::npos) end = content.size();
        std::string line = content.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.front() == '#') continue;
        const std::vector<std::string> fields = SplitFields(line);
        const std::string& kind = fields[0];
        const bool valid = (kind == "K" && fields.size() == 2) ||
                           ((kind == "S" || kind == "I") && fields.size() == 4);
        if (!valid) {
            throw Error("The registry store \"" + path + "\" is damaged at line " +
                        std::to_string(lineNumber) + "; repair or remove the file.");
        }
        // Key names are taken as written, not normalized; a later line with another spelling joins
        // the same entry and the first spelling stays.
        Key& key = keys[fields[1]];
        if (key.name.empty()) key.name = fields[1];
        if (kind == "K") continue;
        RegistryValue value{fields[2], kind == "I", fields[3], 0};
        if (value.isInteger) {
            const auto integer = ParseInteger(fields[3]);
            if (!integer) {
                throw Error("The registry store \"" + path + "\" is damaged at line " +
                            std::to_string(lineNumber) + "; repair or remove the file.");
            }
            value.integer = *integer;
        }
        // emplace ignores a repeated value name, so its first line wins.
        key.values.emplace(value.name, std::move(value));
    }
    return keys;
}

// Keys come out in case-insensitive order. A key with values is implied by its value lines, so a K
// line is written only for an empty key, which is what keeps a created key alive across rewrites.
std::string Serialize(const Keys& keys) {
    std::string out = std::string(kHeader) + "\n";
    for (const auto& [unused, key] : keys) {
        if (key.values.empty()) out += "K\t" + Escape(key.name) + "\n";
        for (const auto& [unusedName, value] : key.values) {
            out += (value.isInteger ? "I\t" : "S\t") + Escape(key.name) + "\t" + Escape(value.name) +
                   "\t" + Escape(value.isInteger ? std::to_string(value.integer) : value.text) + "\n";
        }
    }
    return out;
}

// Holds an exclusive lock on "<store>.lock" for one read-modify-write.
class StoreLock {
public:
    // The store's folder is made first because the lock file lives beside the store; each Modify
    // locks this same file, so changes follow one another.
    explicit StoreLock(const std::string& storePath) {
        ForceFolders(ExtractFilePath(storePath));
        const std::string lockPath = storePath + ".lock";
        fd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd_ < 0) {
            throw IoError("Cannot lock the registry store \"" + storePath + "\": " + SystemErrorText(errno));
        }
        while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    ~StoreLock() {
        ::flock(fd_, LOCK_UN);
        ::close(fd_);
    }
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

private:
    int fd_ = -1;
};

// Loading after the lock is taken is what keeps two writers from losing each other's changes. If
// Load or change throws, nothing is written and the lock is still released.
template <typename Change>
void Modify(const std::string& path, Change change) {
    StoreLock lock(path);
    Keys keys = Load(path);
    change(keys);
    WriteFileAtomically(path, Serialize(keys), 0600);
}

// Normalizes first so "\A" and "A" are one key; the name is set only on creation, keeping the
// first spelling.
Key& EnsureKey(Keys& keys, const std::string& key) {
    const std::string normalized = NormalizeKey(key);
    Key& entry = keys[normalized];
    if (entry.name.empty()) entry.name = normalized;
    return entry;
}

// Writing "Width" over an existing "width" replaces the value but keeps the name "width".
void PutValue(RegistryValueMap& values, RegistryValue value) {
    const auto existing = values.find(value.name);
    if (existing != values.end()) value.name = existing->second.name;
    values.insert_or_assign(value.name, std::move(value));
}

}  // namespace

std::optional<std::string> RegistryValues::ReadString(const std::string& name) const {
    const auto found = values_.find(name);
    if (found == values_.end()) return std::nullopt;
    const RegistryValue& value = found->second;
    // An integer reads as its decimal text, 42 as "42".
    return value.isInteger ? std::to_string(value.integer) : value.text;
}

std::optional<std::int64_t> RegistryValues::ReadInteger(const std::string& name) const {
    const auto found = values_.find(name);
    if (found == values_.end()) return std::nullopt;
    const RegistryValue& value = found->second;
    // A text reads as an integer only when ParseInteger takes it whole: "17" gives 17, "17 px"
    // none.
    return value.isInteger ? std::optional<std::int64_t>(value.integer) : ParseInteger(value.text);
}

bool RegistryValues::ValueExists(const std::string& name) const { return values_.count(name) != 0; }

std::vector<std::string> RegistryValues::ValueNames() const {
    std::vector<std::string> names;
    for (const auto& [unused, value] : values_) names.push_back(value.name);
    return names;
}

void RegistryValues::WriteString(const std::string& name, const std::string& value) {
    PutValue(values_, RegistryValue{name, false, value, 0});
}

void RegistryValues::WriteInteger(const std::string& name, std::int64_t value) {
    PutValue(values_, RegistryValue{name, true, {}, value});
}

void RegistryValues::DeleteValue(const std::string& name) { values_.erase(name); }

std::string RegistryStore::DefaultPath() { return ConfigFolder() + "/orvindel/registry"; }

RegistryStore::RegistryStore(std::string path) : path_(std::move(path)) {}

RegistryValues RegistryStore::ReadKey(const std::string& key) const {
    RegistryValues values;
    // Reads the whole file without the lock; the loaded map is thrown away afterwards, so its
    // values are moved out.
    Keys keys = Load(path_);
    const auto found = keys.find(NormalizeKey(key));
    if (found != keys.end()) values.values_ = std::move(found->second.values);
    return values;
}

// edit works on a copy, so an exception leaves the map, and the file, untouched.
void RegistryStore::Edit(const std::string& key, const std::function<void(RegistryValues&)>& edit) {
    Modify(path_, [&](Keys& keys) {
        const std::string normalized = NormalizeKey(key);
        const auto found = keys.find(normalized);
        RegistryValues values;
        if (found != keys.end()) values.values_ = found->second.values;
        edit(values);
        // Modify still rewrites the file, with no key added. An existing key the edit empties
        // stays, as a K line.
        if (found == keys.end() && values.values_.empty()) return;
        EnsureKey(keys, normalized).values = std::move(values.values_);
    });
}

std::optional<std::string> RegistryStore::ReadString(const std::string& key, const std::string& name) const {
    return ReadKey(key).ReadString(name);
}

std::optional<std::int64_t> RegistryStore::ReadInteger(const std::string& key, const std::string& name) const {
    return ReadKey(key).ReadInteger(name);
}

void RegistryStore::WriteString(const std::string& key, const std::string& name, const std::string& value) {
    Edit(key, [&](RegistryValues& values) { values.WriteString(name, value); });
}

void RegistryStore::WriteInteger(const std::string& key, const std::string& name, std::int64_t value) {
    Edit(key, [&](RegistryValues& values) { values.WriteInteger(name, value); });
}

bool RegistryStore::ValueExists(const std::string& key, const std::string& name) const {
    return ReadKey(key).ValueExists(name);
}

void RegistryStore::DeleteValue(const std::string& key, const std::string& name) {
    Edit(key, [&](RegistryValues& values) { values.DeleteValue(name); });
}

// True for the key itself or any key below it: with only "Software\X\Y" stored, "software" exists.
// The trailing backslash in prefix keeps "Soft" from matching "Software".
bool RegistryStore::KeyExists(const std::string& key) const {
    const std::string normalized = NormalizeKey(key);
    const Keys keys = Load(path_);
    if (keys.count(normalized)) return true;
    const std::string prefix = LowerCase(normalized) + "\\";
    for (const auto& [name, unused] : keys) {
        if (StartsWith(LowerCase(name), prefix)) return true;
    }
    return false;
}

void RegistryStore::CreateKey(const std::string& key) {
    Modify(path_, [&](Keys& keys) { EnsureKey(keys, key); });
}

// Removes the key and every key below it; a sibling such as "Software2" survives because the
// prefix ends in a backslash.
void RegistryStore::DeleteKey(const std::string& key) {
    Modify(path_, [&](Keys& keys) {
        const std::string normalized = NormalizeKey(key);
        const std::string prefix = LowerCase(normalized) + "\\";
        for (auto it = keys.begin(); it != keys.end();) {
            if (SameText(it->first, normalized) || StartsWith(LowerCase(it->first), prefix)) {
                it = keys.erase(it);
            } else {
                ++it;
            }
        }
    });
}

std::vector<std::string> RegistryStore::SubKeyNames(const std::string& key) const {
    const std::string normalized = NormalizeKey(key);
    // An empty key lists the first component of every key.
    const std::string prefix = normalized.empty() ? std::string() : LowerCase(normalized) + "\\";
    std::map<std::string, std::string, CaseInsensitiveLess> children;
    for (const auto& [name, entry] : Load(path_)) {
        if (!StartsWith(LowerCase(name), prefix)) continue;
        // The child is cut from the stored spelling; keys differing only in case give one child,
        // spelled as the first of them in map order.
        const std::string rest = entry.name.substr(prefix.size());
        if (rest.empty()) continue;
        const std::string child = rest.substr(0, rest.find('\\'));
        children.emplace(child, child);
    }
    std::vector<std::string> names;
    for (const auto& [unused, child] : children) names.push_back(child);
    return names;
}

std::vector<std::string> RegistryStore::ValueNames(const std::string& key) const { return ReadKey(key).ValueNames(); }

// A value that exists but is empty is returned without a write.
std::string ReadRegString(const std::string& key, const std::string& name) {
    RegistryStore store;
    if (auto value = store.ReadString(key, name)) return *value;
    store.WriteString(key, name, "");
    return {};
}

void WriteRegString(const std::string& key, const std::string& name, const std::string& value) {
    RegistryStore(RegistryStore::DefaultPath()).WriteString(key, name, value);
}

}  // namespace tabvane
