/*
 * Checks RegistryStore, a per-user file of keys holding named typed values, matched
 * case-insensitively. Each RegistryStore reads the shared file afresh. Edit runs a callback on a
 * RegistryValues copy of one key under a lock and writes it back only if the callback returns.
 * ReadKey hands back a copy that later edits do not change.
 */
#include "platform/Error.h"
#include "platform/RegistryStore.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <thread>
#include <vector>

namespace tabvane {
namespace {

using test::TempHome;

TEST(RegistryStore, KeysAndNamesIgnoreLetterCaseAndKeepFirstSpelling) {
    TempHome home;
    RegistryStore store;
    store.WriteString("Software\\Orvindel\\Tabvane", "NotShowLaunch", "-1");
    // Key paths and value names match ignoring case.
    EXPECT_EQ(store.ReadString("software\\orvindel\\TABVANE", "notshowlaunch"), "-1");
    store.WriteString("SOFTWARE\\Orvindel\\Tabvane", "NOTSHOWLAUNCH", "0");
    // The second write changes the value but keeps the name as first written.
    EXPECT_EQ(store.ValueNames("Software\\Orvindel\\Tabvane"), std::vector<std::string>{"NotShowLaunch"});
    EXPECT_EQ(store.ReadString("Software\\Orvindel\\Tabvane", "NotShowLaunch"), "0");
}

TEST(RegistryStore, TypedValuesSurviveAndTextsMayHoldAnything) {
    TempHome home;
    RegistryStore store;
    store.WriteInteger("Software\\Orvindel\\MsSql", "Count", 7);
    // The file is laid out in tab-separated lines, so tab, newline, backslash and "%" must survive
    // its encoding.
    store.WriteString("Software\\Orvindel\\MsSql", "Entry", "tab\there\nnew line 100% \\ back");
    // A second store reads the file written by the first, showing values persist.
    RegistryStore reopened;
    EXPECT_EQ(reopened.ReadInteger("Software\\Orvindel\\MsSql", "Count"), 7);
    EXPECT_EQ(reopened.ReadString("Software\\Orvindel\\MsSql", "Count"), "7");
    EXPECT_EQ(reopened.ReadString("Software\\Orvindel\\MsSql", "Entry"), "tab\there\nnew line 100% \\ back");
    // An integer reads as text ("7"), but text does not read as an integer.
    EXPECT_EQ(reopened.ReadInteger("Software\\Orvindel\\MsSql", "Entry"), std::nullopt);
    EXPECT_EQ(reopened.ReadString("Software\\Orvindel\\MsSql", "Missing"), std::nullopt);
}

TEST(RegistryStore, SubKeysAreListedInCaseInsensitiveOrder) {
    TempHome home;
    RegistryStore store;
    store.WriteString("Software\\Orvindel\\MsSql\\beta", "a", "1");
    // Writing below "Alpha" creates "Alpha" too. CreateKey makes a key with no values.
    store.WriteString("Software\\Orvindel\\MsSql\\Alpha\\Deeper", "a", "1");
    store.CreateKey("Software\\Orvindel\\MsSql\\Gamma");
    EXPECT_EQ(store.SubKeyNames("Software\\Orvindel\\MsSql"),
              (std::vector<std::string>{"Alpha", "beta", "Gamma"}));
    EXPECT_TRUE(store.KeyExists("software\\orvindel"));
    EXPECT_TRUE(store.KeyExists("Software\\Orvindel\\MsSql\\Gamma"));
    // Deleting a key deletes everything below it.
    store.DeleteKey("Software\\Orvindel\\MsSql\\Alpha");
    EXPECT_FALSE(store.KeyExists("Software\\Orvindel\\MsSql\\Alpha\\Deeper"));
    EXPECT_EQ(store.SubKeyNames("Software\\Orvindel\\MsSql"), (std::vector<std::string>{"beta", "Gamma"}));
    store.DeleteValue("Software\\Orvindel\\MsSql\\beta", "A");
    EXPECT_FALSE(store.ValueExists("Software\\Orvindel\\MsSql\\beta", "a"));
}

// Several windows and programs share the file: each edit reads the key and
// writes it back under one lock, so no edit undoes another's.
TEST(RegistryStore, ConcurrentEditsLoseNoChange) {
    // Each thread makes its own store, so the only thing shared is the file and its lock. Four
    // writers times 25 edits must give a Count of 100.
    TempHome home;
    constexpr int kWriters = 4;
    constexpr int kEditsEach = 25;
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w) {
        writers.emplace_back([w] {
            RegistryStore store;
            for (int i = 0; i < kEditsEach; ++i) {
                store.Edit("Software\\Orvindel\\Shared", [&](RegistryValues& values) {
                    values.WriteInteger("Count", values.ReadInteger("Count").value_or(0) + 1);
                    values.WriteString("Writer" + std::to_string(w), std::to_string(i));
                });
            }
        });
    }
    for (std::thread& writer : writers) writer.join();
    const RegistryValues values = RegistryStore().ReadKey("software\\orvindel\\shared");
    EXPECT_EQ(values.ReadInteger("Count"), kWriters * kEditsEach);
    // The last edit index of each writer is 24.
    for (int w = 0; w < kWriters; ++w) EXPECT_EQ(values.ReadString("writer" + std::to_string(w)), "24");
}

TEST(RegistryStore, AnEditChangesAllOrNothingAndAReadIsOneLook) {
    TempHome home;
    RegistryStore store;
    const std::string key = "Software\\Orvindel\\Edited";
    store.Edit(key, [](RegistryValues& values) {
        values.WriteString("Name", "first");
        values.WriteInteger("Size", 3);
        values.WriteString("NAME", "second");  // the first spelling stays
    });
    const RegistryValues before = store.ReadKey(key);
    EXPECT_EQ(before.ValueNames(), (std::vector<std::string>{"Name", "Size"}));
    // Within one edit, "NAME" overwrote the value of "Name" without renaming it.
    EXPECT_EQ(before.ReadString("name"), "second");

    // An edit that fails half-way writes nothing.
    const std::string file = test::ReadAll(store.Path());
    // The callback changes two values and then throws. The file bytes must be identical
    // afterwards.
    EXPECT_THROW(store.Edit(key,
                            [](RegistryValues& values) {
                                values.DeleteValue("Name");
                                values.WriteInteger("Size", 4);
                                throw Error("stopped");
                            }),
                 Error);
    EXPECT_EQ(test::ReadAll(store.Path()), file);

    // What was read stays as it was read; the file moves on.
    store.Edit(key, [](RegistryValues& values) { values.DeleteValue("Name"); });
    // The snapshot taken before still holds "Name" after the file lost it. The key stays while
    // "Size" remains.
    EXPECT_TRUE(before.ValueExists("Name"));
    EXPECT_FALSE(store.ValueExists(key, "Name"));
    EXPECT_TRUE(store.KeyExists(key));

    // An edit of a missing key that leaves it no value does not create it.
    store.Edit("Software\\Orvindel\\Missing", [](RegistryValues& values) { values.DeleteValue("Any"); });
    EXPECT_FALSE(store.KeyExists("Software\\Orvindel\\Missing"));
    EXPECT_TRUE(store.ReadKey("Software\\Orvindel\\Missing").ValueNames().empty());
}

TEST(RegistryStore, FileIsReadableByTheUserOnly) {
    TempHome home;
    RegistryStore store;
    store.WriteString("Software\\Orvindel\\DB2", "Password", "secret");
    // The file sits under the config home and gets mode 0600, since it can hold passwords.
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
    // Reading a missing value returns "" and also stores it empty, as the next line checks through
    // a fresh store.
    EXPECT_EQ(ReadRegString("Software\\Orvindel\\Tabvane", "NotShowLaunch"), "");
    EXPECT_EQ(RegistryStore().ReadString("Software\\Orvindel\\Tabvane", "NotShowLaunch"), "");
    WriteRegString("Software\\Orvindel\\Tabvane", "NotShowLaunch", "-1");
    EXPECT_EQ(ReadRegString("Software\\Orvindel\\Tabvane", "NotShowLaunch"), "-1");
}

}  // namespace
}  // namespace tabvane
