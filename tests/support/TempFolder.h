#pragma once

#include <string>
#include <vector>

namespace tabvane::test {

// A fresh folder under the system's temporary folder, removed with
// everything in it when the object goes.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder, without a trailing "/".
    const std::string& Path() const { return path_; }
    // Path() + "/" + name.
    std::string File(const std::string& name) const;

private:
    std::string path_;
};

// Points HOME, XDG_DATA_HOME, XDG_CONFIG_HOME and XDG_DOCUMENTS_DIR at a
// fresh temporary home for the life of the object, and restores them
// after. Tests that touch per-user files hold one.
class TempHome {
public:
    TempHome();
    ~TempHome();
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    const std::string& Path() const { return folder_.Path(); }
    // Path() + "/" + name.
    std::string File(const std::string& name) const { return folder_.File(name); }
    std::string DataHome() const { return Path() + "/.local/share"; }
    std::string ConfigHome() const { return Path() + "/.config"; }
    std::string Documents() const { return Path() + "/Documents"; }

private:
    TempFolder folder_;
    std::vector<std::pair<std::string, std::string>> saved_;
    std::vector<std::string> unset_;
};

// The whole content of a file; "" when it cannot be read.
std::string ReadAll(const std::string& path);
// Writes content as the file's only content (creating folders).
void WriteAll(const std::string& path, const std::string& content);

}  // namespace tabvane::test
