/*
 * Keeps the password part of a logon option in the per-user registry's recent-logon list and in
 * session-file sections, and manages the list's entry names and last-used entries. A registry load
 * reads an entry's key once and hands the values to the virtual LoadRegistryValues. A save goes
 * through one Edit call into SaveRegistryValues, so a derived option adds its values in the same
 * read or write. Entry names are escaped into sub-key names when stored and unescaped when listed.
 */
#include "db/LogonOption.h"

#include "db/StoredPassword.h"
#include "platform/IniDocument.h"
#include "platform/RegistryStore.h"
#include "platform/Text.h"

namespace tabvane {
namespace {

// The registry and the session file differ only in the save flag's value name, which has a space
// in the registry; both keep the encrypted flag and the password beside it.
constexpr PasswordValueNames kRegistryPassword{"Save Password", "PasswordEncrypted", "Password"};
constexpr PasswordValueNames kIniPassword{"SavePassword", "PasswordEncrypted", "Password"};

// Example: sideWord "Source" gives "LastSourceServer", and an empty sideWord gives "LastServer".
std::string LastEntryValueName(const std::string& sideWord) { return "Last" + sideWord + "Server"; }

}  // namespace

void TLogonOption::LoadFromRegistry(const std::string& entryName) {
    LoadRegistryValues(RegistryStore().ReadKey(EntryKey(entryName)));
}

void TLogonOption::SaveToRegistry(const std::string& entryName) {
    // All values are written in one Edit of the entry's key; the lambda calls through this, so a
    // derived option's override of SaveRegistryValues runs.
    RegistryStore().Edit(EntryKey(entryName), [this](RegistryValues& values) { SaveRegistryValues(values); });
}

void TLogonOption::LoadRegistryValues(const RegistryValues& values) {
    const StoredPassword stored = ReadPasswordValues(values, kRegistryPassword);
    SavePassword = stored.savePassword;
    PasswordEncrypted = stored.passwordEncrypted;
    Password = stored.password;
}

void TLogonOption::SaveRegistryValues(RegistryValues& values) {
    WritePasswordValues(values, kRegistryPassword, Password, SavePassword);
}

void TLogonOption::LoadFromIni(const IniSection& section) {
    const StoredPassword stored = ReadPasswordValues(section, kIniPassword);
    SavePassword = stored.savePassword;
    PasswordEncrypted = stored.passwordEncrypted;
    Password = stored.password;
}

void TLogonOption::SaveToIni(IniSection& section) {
    WritePasswordValues(section, kIniPassword, Password, SavePassword);
}

std::string TLogonOption::EntryKey(const std::string& entryName) const {
    return GetListKey() + "\\" + EscapeEntryName(entryName);
}

std::string TLogonOption::EscapeEntryName(const std::string& entryName) { return ReplaceAll(entryName, "\\", "//"); }

std::string TLogonOption::UnescapeEntryName(const std::string& keyName) {
    // "//" is replaced first, then the older form: both "host//inst" and "host_$slash$_inst" give
    // "host\inst".
    return ReplaceAll(ReplaceAll(keyName, "//", "\\"), "_$slash$_", "\\");
}

std::vector<std::string> TLogonOption::GetEntryNames() const {
    std::vector<std::string> names;
    for (const std::string& keyName : RegistryStore().SubKeyNames(GetListKey())) {
        // "LastTime" sits under the list key but is not a saved logon, so it is left out of the
        // names.
        if (!SameText(keyName, "LastTime")) names.push_back(UnescapeEntryName(keyName));
    }
    return names;
}

std::string TLogonOption::GetLastEntry(const std::string& sideWord) const {
    // A missing value gives an empty entry name rather than an error.
    return RegistryStore().ReadString(GetListKey(), LastEntryValueName(sideWord)).value_or("");
}

void TLogonOption::SetLastEntry(const std::string& entryName, const std::string& sideWord) {
    RegistryStore().WriteString(GetListKey(), LastEntryValueName(sideWord), entryName);
}

}  // namespace tabvane
