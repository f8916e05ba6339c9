#pragma once

#include "platform/Text.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tabvane {

// One stored value: a text or an integer.
struct RegistryValue {
    std::string name;  // the spelling of its first write
    bool isInteger = false;
    std::string text;
    std::int64_t integer = 0;
};
using RegistryValueMap = std::map<std::string, RegistryValue, CaseInsensitiveLess>;

// The values of one key as they were read, and the changes an edit makes to
// them: names compare without regard to ASCII letter case and keep the
// spelling of their first write.
class RegistryValues {
public:
    std::optional<std::string> ReadString(const std::string& name) const;
    // The value when it is an integer, or a text that is a decimal integer.
    std::optional<std::int64_t> ReadInteger(const std::string& name) const;
    bool ValueExists(const std::string& name) const;
    // The value names, in case-insensitive order.
    std::vector<std::string> ValueNames() const;

    void WriteString(const std::string& name, const std::string& value);
    void WriteInteger(const std::string& name, std::int64_t value);
    void DeleteValue(const std::string& name);

private:
    friend class RegistryStore;
    RegistryValueMap values_;
};

// The per-user registry: keys holding named text and integer values, kept
// in one file of the user's ($XDG_CONFIG_HOME/orvindel/registry). Keys are
// paths with "\" as the only separator ("Software\Orvindel\Tabvane"); key
// and value names compare without regard to ASCII letter case and keep the
// spelling of their first write. A key exists once it or a key below it
// holds a value or was created.
//
// A look-up reads the file afresh: ReadKey reads it once for any number of
// values of one key. A change rewrites the file atomically under a lock,
// with mode 0600 because it holds enciphered passwords: Edit makes any
// number of changes to one key in one such write. Operations raise IoError
// when the file cannot be read or written, and Error when it is not in the
// store's format.
class RegistryStore {
public:
    // $XDG_CONFIG_HOME/orvindel/registry (~/.config when unset).
    static std::string DefaultPath();

    explicit RegistryStore(std::string path = DefaultPath());

    const std::string& Path() const { return path_; }

    // The values of key as the file holds them now (none for a missing key).
    RegistryValues ReadKey(const std::string& key) const;
    // Reads the values of key under the store's lock, lets edit change them,
    // and writes the file once before the lock is released: edits of several
    // windows or programs never lose each other's values. Nothing is written
    // when edit throws. A missing key is created only when the edit leaves
    // it a value.
    void Edit(const std::string& key, const std::function<void(RegistryValues&)>& edit);

    // One value: ReadKey or Edit for a single look-up or change.
    std::optional<std::string> ReadString(const std::string& key, const std::string& name) const;
    std::optional<std::int64_t> ReadInteger(const std::string& key, const std::string& name) const;
    void WriteString(const std::string& key, const std::string& name, const std::string& value);
    void WriteInteger(const std::string& key, const std::string& name, std::int64_t value);
    bool ValueExists(const std::string& key, const std::string& name) const;
    void DeleteValue(const std::string& key, const std::string& name);

    bool KeyExists(const std::string& key) const;
    void CreateKey(const std::string& key);
    // Deletes the key with everything below it.
    void DeleteKey(const std::string& key);

    // The names of the keys directly below key, in case-insensitive order.
    std::vector<std::string> SubKeyNames(const std::string& key) const;
    // The value names of key, in case-insensitive order.
    std::vector<std::string> ValueNames(const std::string& key) const;

private:
    std::string path_;
};

// Text values of the current user's registry. Reading a value that does not
// exist writes it with an empty text and returns empty text.
std::string ReadRegString(const std::string& key, const std::string& name);
void WriteRegString(const std::string& key, const std::string& name, const std::string& value);

}  // namespace tabvane
