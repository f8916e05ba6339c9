/*
 * Stores and reads a password's three values, either in registry values or in an INI section,
 * enciphering on write with EncryptPassword and deciphering on read through one shared helper.
 * Both writers always set the encrypted flag, so text written here always reads back deciphered.
 * The registry writer keeps the text only when it is to be saved; the section writer keeps it
 * whenever it is not empty.
 */
#include "db/StoredPassword.h"

#include "db/PasswordCipher.h"
#include "platform/IniDocument.h"
#include "platform/RegistryStore.h"

namespace tabvane {
namespace {

StoredPassword Decipher(std::string text, bool savePassword, bool passwordEncrypted) {
    StoredPassword stored;
    stored.savePassword = savePassword;
    stored.passwordEncrypted = passwordEncrypted;
    // Empty text stays empty even when flagged as enciphered, so a blank stored value never
    // reaches DecryptPassword; unflagged text is taken as plain.
    stored.password = passwordEncrypted && !text.empty() ? DecryptPassword(text) : std::move(text);
    return stored;
}

}  // namespace

void WritePasswordValues(RegistryValues& values, const PasswordValueNames& names, const std::string& password,
                         bool savePassword) {
    values.WriteInteger(names.savePassword, savePassword ? 1 : 0);
    values.WriteInteger(names.passwordEncrypted, 1);
    values.WriteString(names.password, savePassword && !password.empty() ? EncryptPassword(password) : "");
}

StoredPassword ReadPasswordValues(const RegistryValues& values, const PasswordValueNames& names) {
    return Decipher(values.ReadString(names.password).value_or(""),
                    values.ReadInteger(names.savePassword).value_or(0) != 0,
                    values.ReadInteger(names.passwordEncrypted).value_or(0) != 0);
}

void WritePasswordValues(IniSection& section, const PasswordValueNames& names,
                         const std::string& password, bool savePassword) {
    section.WriteBool(names.savePassword, savePassword);
    section.WriteBool(names.passwordEncrypted, true);
    section.WriteString(names.password, password.empty() ? "" : EncryptPassword(password));
}

StoredPassword ReadPasswordValues(const IniSection& section, const PasswordValueNames& names) {
    return Decipher(section.ReadString(names.password), section.ReadBool(names.savePassword, false),
                    section.ReadBool(names.passwordEncrypted, false));
}

}  // namespace tabvane
