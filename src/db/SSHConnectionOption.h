#pragma once

#include <string>

namespace tabvane {

// The values of an SSH tunnel as a logon option keeps them: the SSH
// server, its port, the user and the password (plain while in memory).
// SavePassword and PasswordEncrypted have the meaning of the logon
// option's own fields of those names, for the SSH password.
struct TSSHConnectionOption {
    std::string Host;
    int Port = 22;
    std::string UserName;
    bool SavePassword = false;
    std::string Password;
    bool PasswordEncrypted = false;
};

}  // namespace tabvane
