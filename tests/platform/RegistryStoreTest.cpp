#include "platform/Error.h"
#include "platform/RegistryStore.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace tabvane {
namespace {

using test::TempHome;

TEST(RegistryStore, KeysAndNamesIgnoreLetterCaseAndKeepFirstSpelling) {
    TempHome home;
    RegistryStore store;
    store.WriteString("Software\\Orvindel\\Tabvane", "NotShowLaunch", "-1");
    EXPECT_EQ(store.ReadString("software\\orvindel\\TABVANE", "notshowlaunch"), "-1");
    store.WriteString("SOFTWARE\\Orvindel\\Tabvane", "NOTSHOWLAUNCH", "0");
    EXPECT_EQ(store.ValueNames("Software\\Orvindel\\Tabvane"), std::vector<std::string>{"NotShowLaunch"});
    EXPECT_EQ(store.ReadString("Software\\Orvindel\\Tabvane", "NotShowLaunch"), "0");
}

TEST(RegistryStore, TypedValuesSurviveAndTextsMayHoldAnything) {
    TempHome home;
    RegistryStore store;
    store.WriteInteger("Software\\Orvindel\\MsSql", "Count", 7);
    store.WriteString("Software\\Orvindel\\MsSql", "Entry", "tab\there\nnew line 100% \\ back");
    RegistryStore reopened;
    EXPECT_EQ(reopened.ReadInteger("Software\\Orvindel\\MsSql", "Count"), 7);
    EXPECT_EQ(reopened.ReadString("Software\\Orvindel\\MsSql", "Count"), "7");
    EXPECT_EQ(reopened.ReadString("Software\\Orvindel\\MsSql", "Entry"), "tab\there\nnew line 100% \\ back");
    EXPECT_EQ(reopened.ReadInteger("Software\\Orvindel\\MsSql", "Entry"), std::nullopt);
    EXPECT_EQ(reopened.ReadString("Software\\Orvindel\\MsSql", "Missing"), std::nullopt);
}

TEST(RegistryStore, SubKeysAreListedInCaseInsensitiveOrder) {
    TempHome home;
    RegistryStore store;
    store.WriteString("Software\\Orvindel\\MsSql\\beta", "a", "1");
    store.WriteString("Software\\Orvindel\\MsSql\\Alpha\\Deeper", "a", "1");
    store.CreateKey("Software\\Orvindel\\MsSql\\Gamma");
    EXPECT_EQ(store.SubKeyNames("Software\\Orvindel\\MsSql"),
              (std::vector<std::string>{"Alpha", "beta", "Gamma"}));
    EXPECT_TRUE(store.KeyExists("software\\orvindel"));
    EXPECT_TRUE(store.KeyExists("Software\\Orvindel\\MsSql\\Gamma"));
    store.DeleteKey("Software\\Orvindel\\MsSql\\Alpha");
    EXPECT_FALSE(store.KeyExists("Software\\Orvindel\\MsSql\\Alpha\\Deeper"));
    EXPECT_EQ(store.SubKeyNames("Software\\Orvindel\\MsSql"), (std::vector<std::string>{"beta", "Gamma"}));
    store.DeleteValue("Software\\Orvindel\\MsSql\\beta", "A");
    EXPECT_FALSE(store.ValueExists("Software\\Orvindel\\MsSql\\beta", "a"));
}

TEST(RegistryStore, FileIsReadableByTheUserOnly) {
    TempHome home;
    RegistryStore store;
    store.WriteString("Software\\Orvindel\\DB2", "Password", "secret");
    EXPECT_EQ(store.Path(), home.ConfigHome() + "/orvindel/registry");
    struct stat info {};
    ASSERT_EQ(::stat(store.Path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(RegistryStore, DamagedFileIsReportedWithItsLine) {
    TempHome home;
    RegistryStore store;
    test::WriteAll(store.Path(), "# header\nS\tonly two\n");
    try {
        (void)store.ReadString("a", "b");
        FAIL() << "no error raised";
    } catch (const Error& error) {
        EXPECT_NE(std::string(error.what()).find("damaged at line 2"), std::string::npos) << error.what();
    }
}

TEST(RegistryStore, ReadRegStringCreatesAMissingValueEmpty) {
    TempHome home;
    EXPECT_EQ(ReadRegString("Software\\Orvindel\\Tabvane", "NotShowLaunch"), "");
    EXPECT_EQ(RegistryStore().ReadString("Software\\Orvindel\\Tabvane", "NotShowLaunch"), "");
    WriteRegString("Software\\Orvindel\\Tabvane", "NotShowLaunch", "-1");
    EXPECT_EQ(ReadRegString("Software\\Orvindel\\Tabvane", "NotShowLaunch"), "-1");
}

}  // namespace
}  // namespace tabvane
