/*
 * Checks where per-user folders are found and how file-path helpers split, rewrite and atomically
 * write paths. TempHome points the home and XDG locations at a scratch folder for each test, so
 * the lookups can be steered by environment variables and config files.
 */
#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "support/TempFolder.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace tabvane {
namespace {

using test::TempHome;

TEST(Folders, AppDataFolderIsCreatedLowerCasedWithTrailingSlash) {
    TempHome home;
    // The name "Tabvane" comes back lower-cased as "tabvane/" with a trailing slash, and the
    // folder exists afterwards.
    const std::string folder = AppDataFolder("Tabvane");
    EXPECT_EQ(folder, home.DataHome() + "/tabvane/");
    EXPECT_TRUE(DirectoryExists(folder));
}

TEST(Folders, AppDataFolderThatCannotBeCreatedNamesTheFolder) {
    TempHome home;
    // A regular file where the data home should be makes creating "blocker/tabvane" fail. The
    // Error text must quote that full path.
    test::WriteAll(home.Path() + "/blocker", "a file where a folder should be");
    ::setenv("XDG_DATA_HOME", (home.Path() + "/blocker").c_str(), 1);
    try {
        AppDataFolder("Tabvane");
        FAIL() << "no error raised";
    } catch (const Error& error) {
        EXPECT_EQ(std::string(error.what()), "Cannot create \"" + home.Path() + "/blocker/tabvane\"");
    }
}

TEST(Folders, DocumentsFolderFollowsXdgThenUserDirsThenHome) {
    TempHome home;
    // TempHome sets XDG_DOCUMENTS_DIR. Unsetting it falls back to $HOME/Documents until
    // user-dirs.dirs names another folder, whose $HOME is expanded.
    EXPECT_EQ(DocumentsFolder(), home.Documents());
    ::unsetenv("XDG_DOCUMENTS_DIR");
    EXPECT_EQ(DocumentsFolder(), home.Path() + "/Documents");
    test::WriteAll(home.ConfigHome() + "/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
    EXPECT_EQ(DocumentsFolder(), home.Path() + "/Dokumente");
}

TEST(Files, PathParts) {
    EXPECT_EQ(ExtractFilePath("/a/b/c.uld"), "/a/b/");
    EXPECT_EQ(ExtractFileName("/a/b/c.uld"), "c.uld");
    // Only a dot in the last path part counts, so "b.x/c" has no extension. Of "c.tar.gz" only
    // ".gz" is taken.
    EXPECT_EQ(ExtractFileExt("/a/b.x/c"), "");
    EXPECT_EQ(ExtractFileExt("/a/b/c.tar.gz"), ".gz");
    EXPECT_EQ(ChangeFileExt("/a/b/s.uld", ".sh"), "/a/b/s.sh");
    EXPECT_EQ(ChangeFileExt("/a.b/s", ".log"), "/a.b/s.log");
    EXPECT_EQ(ExpandFileName("/a/./b/../c"), "/a/c");
}

TEST(Files, AtomicWriteReplacesContentWithMode) {
    TempHome home;
    const std::string path = home.Path() + "/f";
    WriteFileAtomically(path, "one", 0600);
    WriteFileAtomically(path, "two", 0600);
    EXPECT_EQ(ReadFileBytes(path), "two");
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask keeps just the permission bits, so the file type bits do not disturb the
    // comparison.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_THROW(ReadFileBytes(home.Path() + "/missing"), IoError);
}

}  // namespace
}  // namespace tabvane
