/*
 * Creates a uniquely named folder under the system temp directory and removes it with all its
 * contents on destruction. TempHome owns one and points HOME and three XDG variables into it for
 * its lifetime, restoring them afterwards. ReadAll and WriteAll move whole files as bytes.
 */
#include "support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tabvane::test {
namespace fs = std::filesystem;

TempFolder::TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "tabvane-test-XXXXXX").string();
    // mkdtemp fills in the six X's in place, so pattern then holds the created path.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // Owner rights are added first so that folders a test made unreadable or unwritable can still
    // be walked and removed; errors are ignored so the destructor never throws.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    for (const auto& entry : fs::recursive_directory_iterator(path_, ignored)) {
        fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::remove_all(path_, ignored);
}

std::string TempFolder::File(const std::string& name) const { return path_ + "/" + name; }

TempHome::TempHome() {
    const std::pair<const char*, std::string> variables[] = {
        {"HOME", folder_.Path()},
        {"XDG_DATA_HOME", folder_.Path() + "/.local/share"},
        {"XDG_CONFIG_HOME", folder_.Path() + "/.config"},
        {"XDG_DOCUMENTS_DIR", folder_.Path() + "/Documents"},
    };
    for (const auto& [name, value] : variables) {
        // A variable that was absent is unset afterwards, not set to empty.
        if (const char* old = std::getenv(name)) {
            saved_.emplace_back(name, old);
        } else {
            unset_.push_back(name);
        }
        ::setenv(name, value.c_str(), 1);
    }
}

TempHome::~TempHome() {
    for (const auto& [name, value] : saved_) ::setenv(name.c_str(), value.c_str(), 1);
    for (const auto& name : unset_) ::unsetenv(name.c_str());
}

std::string ReadAll(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

void WriteAll(const std::string& path, const std::string& content) {
    // Missing parent folders are created before the file is opened.
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << content;
}

}  // namespace tabvane::test
