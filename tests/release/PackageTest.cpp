// The optimised program as users get it: `cmake --install` of the release
// tree, and the two Debian packages that the fixture "packages" makes from
// it with cpack (tests/packages in the test tree). A release tree configured
// without the window (TABVANE_WINDOW=OFF) makes the command-line package only.
#include "app/CommandLineOptions.h"
#include "log/StringHelpers.h"
#include "platform/Files.h"
#include "platform/Process.h"
#include "platform/Programs.h"
#include "platform/Text.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <cstdlib>

namespace tabvane {
namespace {

// An unset variable gives "", which makes the paths built from it point nowhere.
std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string PackageFolder() { return Variable("TABVANE_BINARY_DIR") + "/tests/packages"; }

// The package file of the named package in the package folder.
std::string PackageFile(const std::string& package) {
    std::string found;
    if (DIR* folder = ::opendir(PackageFolder().c_str())) {
        while (const dirent* entry = ::readdir(folder)) {
            const std::string name = entry->d_name;
            // Requiring "name_" stops "tabvane" from matching "tabvane-window_...". If several
            // files match, the last one readdir returns wins. A missing folder gives "".
            if (name.rfind(package + "_", 0) == 0 && name.size() > 4 && name.substr(name.size() - 4) == ".deb") {
                found = PackageFolder() + "/" + name;
            }
        }
        ::closedir(folder);
    }
    return found;
}

std::string Field(const std::string& package, const std::string& field) {
    // dpkg-deb -f prints the one control field. A failure is recorded, but the trimmed output is
    // still returned.
    const ProcessResult result = RunProcess({"dpkg-deb", "-f", package, field});
    EXPECT_EQ(result.exitCode, 0) << result.output;
    return Trim(result.output);
}

// The package names of a Depends field: alternatives and versions dropped.
std::vector<std::string> DependedNames(const std::string& depends) {
    std::vector<std::string> names;
    for (const std::string& entry : SplitText(depends, ",")) {
        for (const std::string& alternative : SplitText(entry, "|")) {
            const std::string text = Trim(alternative);
            // Cutting at the first space or "(" turns "libc6 (>= 2.34)" into "libc6".
            names.push_back(text.substr(0, text.find_first_of(" (")));
        }
    }
    return names;
}

void ExpectRealPackages(const std::vector<std::string>& names, const std::string& except) {
    for (const std::string& name : names) {
        if (name == except) continue;
        // dpkg-query -W exits non-zero for a name the system does not know. except skips the
        // package being tested, which need not be installed.
        const ProcessResult known = RunProcess({"dpkg-query", "-W", name});
        EXPECT_EQ(known.exitCode, 0) << name << " is not a package this system knows: " << known.output;
    }
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Whether the release tree builds the window: its cache says so unless it
// was configured with TABVANE_WINDOW=OFF.
bool ReleaseTreeHasTheWindow() {
    const std::string cache = ReadFileBytes(Variable("TABVANE_RELEASE_DIR") + "/CMakeCache.txt");
    // The newlines on both sides keep the match to a whole cache entry.
    return cache.find("\nTABVANE_WINDOW:BOOL=OFF\n") == std::string::npos;
}

class Packages : public testing::Test {
protected:
    // The window package must exist exactly when the release tree builds the window. Tests read
    // commandLine_ and window_, which are empty when absent.
    void SetUp() override {
        commandLine_ = PackageFile("tabvane");
        window_ = PackageFile("tabvane-window");
        ASSERT_FALSE(commandLine_.empty()) << "no tabvane package in " << PackageFolder();
        if (ReleaseTreeHasTheWindow()) {
            ASSERT_FALSE(window_.empty()) << "no tabvane-window package in " << PackageFolder();
        } else {
            ASSERT_TRUE(window_.empty()) << window_ << " made by a release tree without the window";
        }
    }

    std::vector<std::string> PackageFiles() const {
        std::vector<std::string> files{commandLine_};
        if (!window_.empty()) files.push_back(window_);
        return files;
    }

    std::string commandLine_;
    std::string window_;
};

TEST_F(Packages, CommandLinePackageHoldsTheProgramAndItsManualPageAndNeedsNoQt) {
    const ProcessResult contents = RunProcess({"dpkg-deb", "-c", commandLine_});
    ASSERT_EQ(contents.exitCode, 0) << contents.output;
    // The leading space and trailing newline tie each path to one whole entry of the dpkg-deb -c
    // listing.
    for (const char* file : {" ./usr/bin/tabvane\n", " ./usr/share/man/man1/tabvane.1.gz\n",
                             " ./usr/share/doc/tabvane/copyright\n", " ./usr/share/doc/tabvane/changelog.gz\n"}) {
        EXPECT_NE(contents.output.find(file), std::string::npos) << file << contents.output;
    }
    EXPECT_EQ(contents.output.find("tabvane-window"), std::string::npos) << contents.output;
    EXPECT_EQ(Field(commandLine_, "Package"), "tabvane");
    const std::vector<std::string> depends = DependedNames(Field(commandLine_, "Depends"));
    EXPECT_TRUE(Contains(depends, "libodbc2")) << Field(commandLine_, "Depends");
    // No dependency may start with "libqt", so the command-line package installs without Qt.
    for (const std::string& name : depends) EXPECT_NE(name.rfind("libqt", 0), 0u) << name;
    ExpectRealPackages(depends, "");
}

TEST_F(Packages, WindowPackageHoldsTheWindowAndNeedsTheCommandLinePackage) {
    if (window_.empty()) GTEST_SKIP() << "the release tree is built without the window";
    const ProcessResult contents = RunProcess({"dpkg-deb", "-c", window_});
    ASSERT_EQ(contents.exitCode, 0) << contents.output;
    for (const char* file : {" ./usr/bin/tabvane-window\n", " ./usr/share/man/man1/tabvane-window.1.gz\n",
                             " ./usr/share/applications/tabvane.desktop\n",
                             " ./usr/share/icons/hicolor/scalable/apps/tabvane.svg\n",
                             " ./usr/share/doc/tabvane-window/copyright\n",
                             " ./usr/share/doc/tabvane-window/changelog.gz\n"}) {
        EXPECT_NE(contents.output.find(file), std::string::npos) << file << contents.output;
    }
    EXPECT_EQ(contents.output.find(" ./usr/bin/tabvane\n"), std::string::npos) << contents.output;
    const std::string depends = Field(window_, "Depends");
    // The window package must pin the command-line package to exactly its own version.
    EXPECT_NE(depends.find("tabvane (= " + Field(commandLine_, "Version") + ")"), std::string::npos) << depends;
    EXPECT_TRUE(Contains(DependedNames(depends), "libqt6widgets6")) << depends;
    ExpectRealPackages(DependedNames(depends), "tabvane");
}

TEST_F(Packages, UnpackedCommandLinePackageRunsAndItsManualPageListsEveryOption) {
    test::TempFolder root;
    ASSERT_EQ(RunProcess({"dpkg-deb", "-x", commandLine_, root.Path()}).exitCode, 0);
    // The unpacked program runs in place, and --version must print the package's Version field.
    const ProcessResult version = RunProcess({root.File("usr/bin/tabvane"), "--version"});
    EXPECT_EQ(version.exitCode, 0) << version.output;
    EXPECT_EQ(version.output, "tabvane " + Field(commandLine_, "Version") + "\n");
    const ProcessResult unzipped = RunProcess({"gzip", "-dc", root.File("usr/share/man/man1/tabvane.1.gz")});
    ASSERT_EQ(unzipped.exitCode, 0) << unzipped.output;
    const std::string& page = unzipped.output;
    for (const CommandLineOptionGroup& group : CommandLineOptionGroups()) {
        for (const CommandLineOption& option : group.options) {
            // Each option from CommandLineOptionGroups needs a ".BI name= " entry in the manual
            // page.
            EXPECT_NE(page.find("\n.BI " + option.name + "= "), std::string::npos) << option.name;
        }
    }
}

// What Debian's own checker says of both packages: no error, and no warning
// either.
TEST_F(Packages, LintianFindsNoErrorAndNoWarning) {
    // --fail-on error,warning makes lintian exit non-zero on any warning as well as on errors.
    std::vector<std::string> command{"lintian", "--fail-on", "error,warning"};
    for (const std::string& file : PackageFiles()) command.push_back(file);
    const ProcessResult lintian = RunProcess(command);
    EXPECT_EQ(lintian.exitCode, 0) << lintian.output;
}

TEST(Install, InstallsTheProgramsManualPageDesktopEntryAndIcon) {
    test::TempFolder prefix;
    // The release tree is installed into a scratch prefix, so nothing lands on the system.
    const ProcessResult install =
        RunProcess({"cmake", "--install", Variable("TABVANE_RELEASE_DIR"), "--prefix", prefix.Path()});
    ASSERT_EQ(install.exitCode, 0) << install.output;
    for (const char* file : {"bin/tabvane", "share/man/man1/tabvane.1.gz"}) {
        EXPECT_TRUE(FileExists(prefix.File(file))) << file;
    }
    const bool window = ReleaseTreeHasTheWindow();
    for (const char* file : {"bin/tabvane-window", "share/man/man1/tabvane-window.1.gz",
                             "share/applications/tabvane.desktop", "share/icons/hicolor/scalable/apps/tabvane.svg"}) {
        // The window, its page, desktop entry and icon must be installed exactly when the tree
        // builds the window.
        EXPECT_EQ(FileExists(prefix.File(file)), window) << file;
    }
    const ProcessResult noDisplay =
        RunProcess({"env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "QT_QPA_PLATFORM", prefix.File("bin/tabvane")});
    EXPECT_EQ(noDisplay.exitCode, 1) << noDisplay.output;
    EXPECT_EQ(noDisplay.output.rfind("tabvane: no display", 0), 0u) << noDisplay.output;
}

}  // namespace
}  // namespace tabvane
