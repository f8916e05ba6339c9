/*
 * Gives IniDocument's reads and edits one call at a time on a file path, with no state kept
 * between calls. Each read parses the file again, so it sees changes made by others. Each edit
 * goes through EditFile: read, change, then save only when something changed. Two writes in a row
 * therefore rewrite the file twice.
 */
#include "platform/IniFile.h"

#include "platform/Files.h"
#include "platform/IniDocument.h"

namespace tabvane {
namespace {

// Reads the file, lets the edit change it, and writes it back when the
// edit changed anything.
template <typename Edit>
void EditFile(const std::string& path, bool ownerOnly, Edit&& edit) {
    IniDocument document(path);
    document.SetOwnerOnly(ownerOnly);
    edit(document);
    // Edits that change nothing, such as deleting a missing key, leave the file untouched; a
    // missing file stays uncreated.
    if (document.Modified()) document.Save();
}

}  // namespace

// The path is made absolute once, so a later change of the current folder does not move the file.
IniFile::IniFile(const std::string& path) : path_(ExpandFileName(path)) {}

std::optional<std::string> IniFile::ReadValue(const std::string& section, const std::string& key) const {
    return IniDocument(path_).ReadValue(section, key);
}

std::optional<std::string> IniFile::ReadRawValue(const std::string& section, const std::string& key) const {
    return IniDocument(path_).ReadRawValue(section, key);
}

std::string IniFile::ReadString(const std::string& section, const std::string& key,
                                const std::string& defaultValue) const {
    return IniDocument(path_).ReadString(section, key, defaultValue);
}

std::int64_t IniFile::ReadInteger(const std::string& section, const std::string& key,
                                  std::int64_t defaultValue) const {
    return IniDocument(path_).ReadInteger(section, key, defaultValue);
}

bool IniFile::ReadBool(const std::string& section, const std::string& key, bool defaultValue) const {
    return IniDocument(path_).ReadBool(section, key, defaultValue);
}

void IniFile::WriteString(const std::string& section, const std::string& key, const std::string& value) {
    EditFile(path_, ownerOnly_, [&](IniDocument& document) { document.WriteString(section, key, value); });
}

void IniFile::WriteInteger(const std::string& section, const std::string& key, std::int64_t value) {
    // Goes through WriteString, so the same single-line check and save path apply.
    WriteString(section, key, std::to_string(value));
}

void IniFile::WriteBool(const std::string& section, const std::string& key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

bool IniFile::SectionExists(const std::string& section) const { return IniDocument(path_).SectionExists(section); }

std::vector<std::string> IniFile::SectionNames() const { return IniDocument(path_).SectionNames(); }

std::vector<std::string> IniFile::KeyNames(const std::string& section) const {
    return IniDocument(path_).KeyNames(section);
}

void IniFile::DeleteKey(const std::string& section, const std::string& key) {
    EditFile(path_, ownerOnly_, [&](IniDocument& document) { document.DeleteKey(section, key); });
}

void IniFile::EraseSection(const std::string& section) {
    EditFile(path_, ownerOnly_, [&](IniDocument& document) { document.EraseSection(section); });
}

}  // namespace tabvane
