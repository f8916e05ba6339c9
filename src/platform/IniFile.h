#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tabvane {

// One initialization file read and written key by key: every read parses
// the file (IniDocument) and every write rewrites it, atomically. For
// files touched a key at a time (config.ini, logon sections); whatever
// reads or writes many keys at once takes an IniDocument and saves it
// once. The rules of reading and writing are IniDocument's.
class IniFile {
public:
    // The path is made absolute at construction.
    explicit IniFile(const std::string& path);

    const std::string& Path() const { return path_; }

    // Files that hold passwords are written with mode 0600 (also an
    // existing file, at its next write). Other files keep their mode;
    // new ones get 0644.
    void SetOwnerOnly(bool ownerOnly) { ownerOnly_ = ownerOnly; }

    std::optional<std::string> ReadValue(const std::string& section, const std::string& key) const;
    // The value as the file holds it: trimmed, enclosing quotation marks kept.
    std::optional<std::string> ReadRawValue(const std::string& section, const std::string& key) const;
    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& defaultValue = {}) const;
    // A decimal integer; the default when the key is missing or not a number.
    std::int64_t ReadInteger(const std::string& section, const std::string& key,
                             std::int64_t defaultValue) const;
    // True for any non-zero integer; the default when missing or not a number.
    bool ReadBool(const std::string& section, const std::string& key, bool defaultValue) const;

    void WriteString(const std::string& section, const std::string& key, const std::string& value);
    void WriteInteger(const std::string& section, const std::string& key, std::int64_t value);
    // Written "1" or "0".
    void WriteBool(const std::string& section, const std::string& key, bool value);

    bool SectionExists(const std::string& section) const;
    std::vector<std::string> SectionNames() const;
    // The keys of the section in file order (the first of equal keys).
    std::vector<std::string> KeyNames(const std::string& section) const;

    void DeleteKey(const std::string& section, const std::string& key);
    void EraseSection(const std::string& section);

private:
    std::string path_;
    bool ownerOnly_ = false;
};

}  // namespace tabvane
