#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tabvane {

// The per-user registry: keys holding named text and integer values, kept
// in one file of the user's ($XDG_CONFIG_HOME/orvindel/registry). Keys are
// paths with "\" as the only separator ("Software\Orvindel\Tabvane"); key
// and value names compare without regard to ASCII letter case and keep the
// spelling of their first write. A key exists once it or a key below it
// holds a value or was created.
//
// Every operation reads the file afresh; every change rewrites it
// atomically under a lock, with mode 0600 because it holds enciphered
// passwords. Operations raise IoError when the file cannot be read or
// written, and Error when it is not in the store's format.
class RegistryStore {
public:
    // $XDG_CONFIG_HOME/orvindel/registry (~/.config when unset).
    static std::string DefaultPath();

    explicit RegistryStore(std::string path = DefaultPath());

    const std::string& Path() const { return path_; }

    std::optional<std::string> ReadString(const std::string& key, const std::string& name) const;
    // The value when it is an integer, or a text that is a decimal integer.
    std::optional<std::int64_t> ReadInteger(const std::string& key, const std::string& name) const;
    void WriteString(const std::string& key, const std::string& name, const std::string& value);
    void WriteInteger(const std::string& key, const std::string& name, std::int64_t value);

    bool KeyExists(const std::string& key) const;
    bool ValueExists(const std::string& key, const std::string& name) const;
    void CreateKey(const std::string& key);
    void DeleteValue(const std::string& key, const std::string& name);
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
