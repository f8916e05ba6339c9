/*
 * Works out the user's home, configuration, data and documents folders from HOME, the XDG
 * variables, the user-dirs.dirs file and the password database. Every function reads the
 * environment again when called. XdgFolder accepts a variable only when it holds an absolute path
 * and otherwise falls back to a folder under the home folder. AppDataFolder is the only function
 * here that creates a folder.
 */
#include "platform/Folders.h"

#include "platform/Files.h"
#include "platform/Text.h"

#include <cstdlib>
#include <fstream>
#include <pwd.h>
#include <unistd.h>

namespace tabvane {
namespace {

std::string Environment(const char* name) {
    // An unset variable reads as empty, which every caller treats as absent.
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// An XDG base folder: the variable when it holds an absolute path, else
// the home folder + fallback.
std::string XdgFolder(const char* variable, const char* fallback) {
    const std::string value = Environment(variable);
    // Relative values are ignored, as the XDG base-directory rules require.
    if (!value.empty() && value.front() == '/') return WithoutTrailingSlash(value);
    return HomeFolder() + "/" + fallback;
}

// XDG_DOCUMENTS_DIR="$HOME/Documents" from the user-dirs.dirs file.
std::string DocumentsFolderFromUserDirs() {
    // A missing file fails to open, so the loop reads nothing and the function returns an empty
    // result.
    std::ifstream file(ConfigFolder() + "/user-dirs.dirs");
    std::string line;
    const std::string key = "XDG_DOCUMENTS_DIR=";
    while (std::getline(file, line)) {
        line = Trim(line);
        if (!StartsWith(line, key)) continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            value = value.substr(1, value.size() - 2);
        }
        // "$HOME/Docs" becomes, for example, "/home/u/Docs".
        value = ReplaceAll(value, "$HOME", HomeFolder());
        if (!value.empty() && value.front() == '/') return WithoutTrailingSlash(value);
    }
    return {};
}

}  // namespace

std::string HomeFolder() {
    const std::string home = Environment("HOME");
    if (!home.empty()) return WithoutTrailingSlash(home);
    // With HOME unset, the password database entry of the real user ID is used, and "/tmp" is the
    // last resort.
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return "/tmp";
}

std::string AppDataFolder(const std::string& name) {
    const std::string folder = XdgFolder("XDG_DATA_HOME", ".local/share") + "/" + LowerCase(name);
    // Raises Error when the folder cannot be created.
    ForceFolders(folder);
    return folder + "/";
}

std::string ConfigFolder() { return XdgFolder("XDG_CONFIG_HOME", ".config"); }

std::string DocumentsFolder() {
    const std::string variable = Environment("XDG_DOCUMENTS_DIR");
    if (!variable.empty() && variable.front() == '/') return WithoutTrailingSlash(variable);
    const std::string fromUserDirs = DocumentsFolderFromUserDirs();
    if (!fromUserDirs.empty()) return fromUserDirs;
    return HomeFolder() + "/Documents";
}

}  // namespace tabvane
