#pragma once

#include <string>

namespace tabvane {

class IniSection;
class RegistryValues;

// The three stored values of one password: the save flag, the flag that
// says the stored text is enciphered, and the text itself.
struct PasswordValueNames {
    const char* savePassword;
    const char* passwordEncrypted;
    const char* password;
};

// A password as it is read from storage.
struct StoredPassword {
    std::string password;
    bool savePassword = false;
    bool passwordEncrypted = false;
};

// Registry: the save flag as given, the encrypted flag always 1, and the
// enciphered password only when it is to be saved and not empty (an empty
// text otherwise). Reading deciphers the text when the encrypted flag is set
// and the text is not empty; missing values read as false and empty. A
// damaged enciphered text raises Error "Error: not a Hex String".
void WritePasswordValues(RegistryValues& values, const PasswordValueNames& names, const std::string& password,
                         bool savePassword);
StoredPassword ReadPasswordValues(const RegistryValues& values, const PasswordValueNames& names);

// Session-file section: the same three keys, but the password is written
// (enciphered) whenever it is not empty, whatever the save flag says: an
// unattended run needs it. The file must be written owner-only.
void WritePasswordValues(IniSection& section, const PasswordValueNames& names,
                         const std::string& password, bool savePassword);
StoredPassword ReadPasswordValues(const IniSection& section, const PasswordValueNames& names);

}  // namespace tabvane
