#pragma once

#include <string>

// The per-user folders of the program, after the XDG conventions:
//   application data  $XDG_DATA_HOME/<name lower-cased>/   (~/.local/share)
//   configuration     $XDG_CONFIG_HOME                     (~/.config)
//   documents         $XDG_DOCUMENTS_DIR, user-dirs.dirs, else ~/Documents
// The environment is read at every call, so tests can point HOME and the
// XDG variables at temporary folders.
namespace tabvane {

// The user's home folder: $HOME, else the password database entry.
std::string HomeFolder();

// The application-data folder of name, ending in "/", created with its
// parents when missing. Raises Error "Cannot create \"<folder>\"" (the
// folder without its trailing "/") when it cannot be created.
std::string AppDataFolder(const std::string& name);

// The user's configuration folder (not created), without a trailing "/".
std::string ConfigFolder();

// The user's documents folder (not created), without a trailing "/".
std::string DocumentsFolder();

}  // namespace tabvane
