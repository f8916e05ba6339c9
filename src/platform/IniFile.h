#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace tabvane {

// One initialization file (session files, logon sections, config.ini),
// read and written key by key; the file is never rewritten from a model.
//
// Reading: section and key names compare without regard to ASCII letter
// case; lines before the first section, lines without "=" and lines whose
// first visible character is ";" hold no keys; the first of two equal keys
// wins. A value is read with leading and trailing blanks removed and, when
// it begins and ends with the same quotation mark (" or '), without that
// pair. Values have no length limit.
//
// Writing replaces the value of an existing key in place, or appends the
// key after the last line of its section, or appends the section at the
// end of the file (a missing file is created). Every other line, and the
// file's line ends, stay as they were. A value that reading would change
// (one with blanks at either end, or beginning and ending with the same
// quotation mark) is written inside one more pair of double quotes, so
// every value reads back exactly as written. A value holding CR or LF is
// refused: a value is one line.
//
// Encoding: a file that begins with a UTF-16LE byte-order mark is read and
// written as UTF-16LE; any other file as UTF-8 (its UTF-8 byte-order mark,
// if any, is kept). Each write replaces the file atomically.
//
// Errors: IoError when the file cannot be read or written; Error for a
// value with a line break.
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
    // The value as the file holds it: trimmed, enclosing quotation marks
    // kept. For values that are lists with quoted entries of their own,
    // which older writers stored without protecting them.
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
