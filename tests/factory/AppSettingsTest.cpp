/*
 * Tests that settings files are parsed into an AppSettings value with defaults for missing, empty,
 * malformed or out-of-range entries, and that the launch flag is kept in the registry store. Most
 * tests write a config.ini into a TempHome and read it back with ReadSettingsFile, one table row
 * per case. The load test instead goes through LoadAppSettings and the process-wide
 * CurrentAppSettings, so it restores the defaults at its end.
 */
#include "factory/AppSettings.h"
#include "platform/RegistryStore.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace tabvane {
namespace {

using test::TempHome;
using test::WriteAll;

// The fetch size is 50 unless a whole number from 1 to 65535 is given; 0, 70000, -5 and "lots" all
// fall back to 50. An [Unload] ReadBuffer of 100 wins when [DBRead] gives 50 or nothing, but a
// [DBRead] value of 60 is kept over it.
TEST(AppSettings, ReadBufferRules) {
    struct Case {
        const char* content;
        int rowsPerFetch;
    };
    const Case cases[] = {
        {"", 50},
        {"[DBRead]\r\nReadBuffer=200\r\n", 200},
        {"[DBRead]\r\nReadBuffer=0\r\n", 50},
        {"[DBRead]\r\nReadBuffer=70000\r\n", 50},
        {"[DBRead]\r\nReadBuffer=-5\r\n", 50},
        {"[DBRead]\r\nReadBuffer=65535\r\n", 65535},
        {"[DBRead]\r\nReadBuffer=50\r\n[Unload]\r\nReadBuffer=100\r\n", 100},
        {"[Unload]\r\nReadBuffer=100\r\n", 100},
        {"[DBRead]\r\nReadBuffer=60\r\n[Unload]\r\nReadBuffer=100\r\n", 60},
        {"[DBRead]\r\nReadBuffer=lots\r\n", 50},
    };
    TempHome home;
    for (const Case& c : cases) {
        // One file path is rewritten for every case, so each read sees only that row's content.
        WriteAll(home.Path() + "/config.ini", c.content);
        EXPECT_EQ(ReadSettingsFile(home.Path() + "/config.ini").RowsPerFetch(), c.rowsPerFetch) << c.content;
    }
}

// Section and key names match in any letter case and blanks around the value are dropped. Negative
// values, "30s" and "1.5" all give 0. 99999999999 does not fit an int and is clamped to
// 2147483647, and the key under [DBRead] is ignored.
TEST(AppSettings, StatementTimeoutIsWholeSecondsAndAnythingElseMeansNoLimit) {
    struct Case {
        const char* content;
        int seconds;
    };
    const Case cases[] = {
        {"", 0},
        {"[ODBC]\r\nStatementTimeout=30\r\n", 30},
        {"[odbc]\r\nstatementtimeout= 600 \r\n", 600},
        {"[ODBC]\r\nStatementTimeout=0\r\n", 0},
        {"[ODBC]\r\nStatementTimeout=-5\r\n", 0},
        {"[ODBC]\r\nStatementTimeout=30s\r\n", 0},
        {"[ODBC]\r\nStatementTimeout=1.5\r\n", 0},
        {"[ODBC]\r\nStatementTimeout=99999999999\r\n", 2147483647},
        {"[DBRead]\r\nStatementTimeout=30\r\n", 0},
    };
    TempHome home;
    for (const Case& c : cases) {
        WriteAll(home.Path() + "/config.ini", c.content);
        EXPECT_EQ(ReadSettingsFile(home.Path() + "/config.ini").statementTimeoutSeconds, c.seconds) << c.content;
    }
}

TEST(AppSettings, ReadAheadAndWriteBehindAreOnUnlessTurnedOff) {
    struct Case {
        const char* content;
        // A pointer to member lets one table check both readAhead and writeBehind, applied with .*
        // below.
        bool AppSettings::*setting;
        bool on;
    };
    // Only "0" or "false" in any case and with blanks turns a switch off; an empty value or the
    // key in the other section leaves it on. The last row shows that turning off writeBehind
    // leaves readAhead on.
    const Case cases[] = {
        {"", &AppSettings::readAhead, true},
        {"[DBRead]\r\nReadAhead=1\r\n", &AppSettings::readAhead, true},
        {"[DBRead]\r\nReadAhead=0\r\n", &AppSettings::readAhead, false},
        {"[dbread]\r\nreadahead= False \r\n", &AppSettings::readAhead, false},
        {"[DBRead]\r\nReadAhead=\r\n", &AppSettings::readAhead, true},
        {"[DBWrite]\r\nReadAhead=0\r\n", &AppSettings::readAhead, true},
        {"", &AppSettings::writeBehind, true},
        {"[DBWrite]\r\nWriteBehind=1\r\n", &AppSettings::writeBehind, true},
        {"[DBWrite]\r\nWriteBehind=0\r\n", &AppSettings::writeBehind, false},
        {"[dbwrite]\r\nwritebehind= FALSE\r\n", &AppSettings::writeBehind, false},
        {"[DBWrite]\r\nWriteBehind=\r\n", &AppSettings::writeBehind, true},
        {"[DBRead]\r\nWriteBehind=0\r\n", &AppSettings::writeBehind, true},
        {"[DBWrite]\r\nWriteBehind=0\r\n", &AppSettings::readAhead, true},
    };
    TempHome home;
    for (const Case& c : cases) {
        WriteAll(home.Path() + "/config.ini", c.content);
        EXPECT_EQ(ReadSettingsFile(home.Path() + "/config.ini").*c.setting, c.on) << c.content;
    }
}

// An empty value gives 1 silently, while 0, 17, -2, "four" and "2.5" also give 1 but add exactly
// one entry to ignoredValues naming the key.
TEST(AppSettings, ParallelItemsIsACountFromOneToSixteenAndAnythingElseIsNamedAndReadsAsOne) {
    struct Case {
        const char* content;
        int items;
        bool named;
    };
    const Case cases[] = {
        {"", 1, false},
        {"[DBWrite]\r\nParallelItems=4\r\n", 4, false},
        {"[dbwrite]\r\nparallelitems= 16 \r\n", 16, false},
        {"[DBWrite]\r\nParallelItems=\r\n", 1, false},
        {"[DBWrite]\r\nParallelItems=0\r\n", 1, true},
        {"[DBWrite]\r\nParallelItems=17\r\n", 1, true},
        {"[DBWrite]\r\nParallelItems=-2\r\n", 1, true},
        {"[DBWrite]\r\nParallelItems=four\r\n", 1, true},
        {"[DBWrite]\r\nParallelItems=2.5\r\n", 1, true},
    };
    TempHome home;
    for (const Case& c : cases) {
        WriteAll(home.Path() + "/config.ini", c.content);
        const AppSettings settings = ReadSettingsFile(home.Path() + "/config.ini");
        EXPECT_EQ(settings.parallelItems, c.items) << c.content;
        EXPECT_EQ(settings.ignoredValues.size(), c.named ? 1u : 0u) << c.content;
        if (c.named) {
            EXPECT_NE(settings.ignoredValues.front().find("[DBWrite] ParallelItems="), std::string::npos);
        }
    }
}

// LoadAppSettings reads tabvane/config.ini under the data home and also takes notShowLaunch from
// the registry store. Before the flag is written it reads as empty text and false; after "-1" is
// stored, a reload gives true.
TEST(AppSettings, LoadReadsTheTabvaneConfigAndCreatesTheLaunchFlag) {
    TempHome home;
    WriteAll(home.DataHome() + "/tabvane/config.ini",
             "[DBImport]\r\nDefaultFieldType=VARCHAR(100)\r\n[ODBC]\r\nDB2=DSN=pg\r\n");
    LoadAppSettings();
    EXPECT_EQ(CurrentAppSettings().defaultFieldType, "VARCHAR(100)");
    EXPECT_EQ(CurrentAppSettings().db2ConnectionTemplate, "DSN=pg");
    EXPECT_FALSE(CurrentAppSettings().notShowLaunch);
    EXPECT_EQ(RegistryStore().ReadString(kProductRegistryKey, "NotShowLaunch"), "");
    WriteRegString(kProductRegistryKey, "NotShowLaunch", "-1");
    LoadAppSettings();
    EXPECT_TRUE(CurrentAppSettings().notShowLaunch);
    // The settings are process-wide, so the defaults are put back for later tests.
    SetAppSettings(AppSettings{});
}

// Nothing stored reads as false; true is written as "-1" and false as "0".
TEST(AppSettings, TheLaunchFlagIsWrittenAsMinusOneOrZero) {
    TempHome home;
    EXPECT_FALSE(ReadNotShowLaunch());
    WriteNotShowLaunch(true);
    EXPECT_EQ(RegistryStore().ReadString(kProductRegistryKey, "NotShowLaunch"), "-1");
    EXPECT_TRUE(ReadNotShowLaunch());
    WriteNotShowLaunch(false);
    EXPECT_EQ(RegistryStore().ReadString(kProductRegistryKey, "NotShowLaunch"), "0");
    EXPECT_FALSE(ReadNotShowLaunch());
}

// A missing file raises nothing and yields the defaults: no field type, 50 rows per fetch and
// write mode "auto".
TEST(AppSettings, MissingFileGivesDefaults) {
    TempHome home;
    const AppSettings settings = ReadSettingsFile(home.Path() + "/absent.ini");
    EXPECT_EQ(settings.defaultFieldType, "");
    EXPECT_EQ(settings.RowsPerFetch(), 50);
    EXPECT_EQ(settings.writeMode, "auto");
}

// The write mode is kept as text, with no check against known names.
TEST(AppSettings, WriteModeIsReadAsWritten) {
    TempHome home;
    WriteAll(home.Path() + "/config.ini", "[DBWrite]\r\nWriteMode=batch_operate\r\n");
    EXPECT_EQ(ReadSettingsFile(home.Path() + "/config.ini").writeMode, "batch_operate");
}

}  // namespace
}  // namespace tabvane
