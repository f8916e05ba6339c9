#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tabvane {

class IniSection;

// An initialization file (session files, logon sections, config.ini) held
// in memory: parsed once when it is made, read and edited key by key, and
// written back once, atomically, by Save.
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
// end. Every other line, and the file's line ends, stay as they were. A
// value that reading would change (one with blanks at either end, or
// beginning and ending with the same quotation mark) is written inside one
// more pair of double quotes, so every value reads back exactly as
// written. A value holding CR or LF is refused: a value is one line.
//
// Encoding: a file that begins with a UTF-16LE byte-order mark is read and
// written as UTF-16LE; any other file as UTF-8 (its UTF-8 byte-order mark,
// if any, is kept).
//
// Errors: IoError when the file cannot be read or written; Error for a
// value with a line break.
class IniDocument {
public:
    // Reads the file at the path (made absolute) when it exists; a missing
    // file is an empty document, created by Save.
    explicit IniDocument(const std::string& path);
    // An empty document held in memory only (a copy of a session's values);
    // it has no path, and Save raises.
    IniDocument();
    ~IniDocument();
    IniDocument(IniDocument&&) noexcept;
    IniDocument& operator=(IniDocument&&) noexcept;

    const std::string& Path() const { return path_; }

    // Files that hold passwords are written with mode 0600 (also an
    // existing file). Other files keep their mode; new ones get 0644.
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

    // The section of that name, for reading and writing its keys.
    IniSection Section(const std::string& name);

    // True when an edit changed the document since it was read or saved.
    bool Modified() const { return modified_; }
    // Writes the document over the file, atomically.
    void Save();

private:
    struct Lines;

    std::string path_;
    bool ownerOnly_ = false;
    bool modified_ = false;
    std::unique_ptr<Lines> lines_;
};

// One section of a document (borrowed; it must outlive the section): what
// a session model reads its keys from and writes them to.
class IniSection {
public:
    IniSection(IniDocument& document, std::string name) : document_(&document), name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    // The document's file, for messages.
    const std::string& Path() const { return document_->Path(); }

    std::optional<std::string> ReadValue(const std::string& key) const { return document_->ReadValue(name_, key); }
    std::optional<std::string> ReadRawValue(const std::string& key) const {
        return document_->ReadRawValue(name_, key);
    }
    std::string ReadString(const std::string& key, const std::string& defaultValue = {}) const {
        return document_->ReadString(name_, key, defaultValue);
    }
    std::int64_t ReadInteger(const std::string& key, std::int64_t defaultValue) const {
        return document_->ReadInteger(name_, key, defaultValue);
    }
    bool ReadBool(const std::string& key, bool defaultValue) const {
        return document_->ReadBool(name_, key, defaultValue);
    }
    std::vector<std::string> KeyNames() const { return document_->KeyNames(name_); }

    void WriteString(const std::string& key, const std::string& value) { document_->WriteString(name_, key, value); }
    void WriteInteger(const std::string& key, std::int64_t value) { document_->WriteInteger(name_, key, value); }
    void WriteBool(const std::string& key, bool value) { document_->WriteBool(name_, key, value); }
    void DeleteKey(const std::string& key) { document_->DeleteKey(name_, key); }

private:
    IniDocument* document_;
    std::string name_;
};

}  // namespace tabvane
