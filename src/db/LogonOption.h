#pragma once

#include "factory/TypeRegistry.h"

#include <string>
#include <vector>

namespace tabvane {

class IniSection;
class RegistryValues;

// Everything needed to open one database connection, in the four forms it
// travels in: the recent-logon list in the per-user registry, a logon
// section of a session file, the command-line logon parameters (and the
// one-line logon string that shows them), and the access layer's
// connection. This base holds the password part; TDBLogonOption adds the
// database values and the SSH tunnel.
//
// Recent-logon list: one registry key per database type (GetListKey),
// holding one sub-key per saved logon, named after the logon's entry name
// with every "\" written "//" (named SQL Server instances hold one).
//
// Saved passwords are enciphered (PasswordCipher.h). Loading a damaged
// enciphered password raises Error "Error: not a Hex String"; saving a
// password that ends in a character of code 0 raises Error "Error: the last
// char is NULL char.". Registry and file failures raise IoError. Missing
// keys and values are never errors: defaults apply.
class TLogonOption : public TObject {
public:
    static constexpr const char* kClassName = "TLogonOption";

    std::string Password;  // plain while in memory
    bool SavePassword = false;       // keep the password in the recent list
    bool PasswordEncrypted = false;  // set from storage: the stored password was enciphered
    std::string LastError;           // message of the last failed Validate

    // The registry key of the recent-logon list of this database type.
    virtual std::string GetListKey() const = 0;
    // Checks the values a logon needs; on failure stores the message in
    // LastError and returns false.
    virtual bool Validate() = 0;
    // One saved logon of the recent list: its key read once, or written in
    // one edit, through LoadRegistryValues and SaveRegistryValues.
    void LoadFromRegistry(const std::string& entryName);
    void SaveToRegistry(const std::string& entryName);
    // A logon section of a session file ("SavePassword", "PasswordEncrypted",
    // "Password" here). Whoever saves the file makes it readable by its
    // owner only, since it then holds a password.
    virtual void LoadFromIni(const IniSection& section);
    virtual void SaveToIni(IniSection& section);
    virtual std::string GetDBTypeName() const = 0;
    // The command-line logon parameters (name=value arguments).
    virtual void LoadFromParams(const std::vector<std::string>& params) = 0;
    // The parameters as one text: " name=\"value\"" each, password in plain.
    virtual std::string GetLogonString() const = 0;
    virtual std::string GetDescription() const { return {}; }

    // GetListKey() + "\" + EscapeEntryName(entryName).
    std::string EntryKey(const std::string& entryName) const;
    // Every "\" written "//"; back again also from the older "_$slash$_".
    static std::string EscapeEntryName(const std::string& entryName);
    static std::string UnescapeEntryName(const std::string& keyName);
    // The saved logons of the list, unescaped, in registry order, without
    // the sub-key "LastTime".
    std::vector<std::string> GetEntryNames() const;
    // The entry last logged on to from a side: value "Last" + sideWord +
    // "Server" of the list key. sideWord is "Source" or "Dest" when the two
    // sides have different database object factories, otherwise empty.
    std::string GetLastEntry(const std::string& sideWord) const;
    void SetLastEntry(const std::string& entryName, const std::string& sideWord);

protected:
    // The values of a saved logon's key ("Save Password", "PasswordEncrypted",
    // "Password" here; derived options add theirs after calling these).
    virtual void LoadRegistryValues(const RegistryValues& values);
    virtual void SaveRegistryValues(RegistryValues& values);
};

}  // namespace tabvane
