// The plain rules behind the windows: captions, messages, help paths, the
// status texts of the logon pages, the main window's state table, file
// dialog names and schedules.
#include "uilogic/FileDialogRequest.h"
#include "uilogic/LogonStatus.h"
#include "uilogic/MainCommands.h"
#include "uilogic/TaskSchedules.h"
#include "uilogic/WindowTexts.h"

#include <gtest/gtest.h>

namespace tabvane {
namespace {

// The side flag picks the word everywhere here: true gives "Source" or "source", false gives
// "Target" or "target", so SideTabCaption("DB2", false) ends in " (Target)".
TEST(MainWindowTexts, CaptionsTitlesAndMessages) {
    EXPECT_EQ(SideTabCaption("SQL Server", true), "SQL Server (Source)");
    EXPECT_EQ(SideTabCaption("DB2", false), "DB2 (Target)");
    // The logged-on caption puts each side's type before its connection text and joins the two
    // sides with two spaces, as in "...SourceDb  Target DB2: ...".
    EXPECT_EQ(LoggedOnCaption("SQL Server", "sqlhost:SourceDb", "DB2", "db2inst1@db2host:50000:TARGETDB"),
              "Tabvane -- Source SQL Server: sqlhost:SourceDb  Target DB2: db2inst1@db2host:50000:TARGETDB");
    EXPECT_EQ(NotLoggedOnCaption(), "Tabvane -- Not Logged On");
    EXPECT_EQ(SqlWindowTitle(true, "SQL Server", "Query"), "Source SQL Server: Query");
    EXPECT_EQ(SqlWindowTitle(false, "DB2", "select * from \"DB2INST1\".\"ORDERS\""),
              "Target DB2: select * from \"DB2INST1\".\"ORDERS\"");
    EXPECT_EQ(LogOnFirstMessage(true, "SQL Server"), "Please log on to source SQL Server");
    EXPECT_EQ(LogOnFirstMessage(false, "DB2"), "Please log on to target DB2");
    EXPECT_EQ(DropTableQuestion("DB2INST1", "ORDERS"), "Drop table DB2INST1.ORDERS?");
    // With an empty schema the question shows the bare table name with no leading dot, so "" and
    // "ORDERS" give "Drop table ORDERS?".
    EXPECT_EQ(DropTableQuestion("", "ORDERS"), "Drop table ORDERS?");
    EXPECT_EQ(SelectTableOrViewMessage("DB2"), "Please select a DB2 table or view.");
    // The second flag gates the word: when it is false the result is empty, and when it is true
    // the first flag picks "Source" or "Dest" (not "Target").
    EXPECT_EQ(LogonSideWord(true, true), "Source");
    EXPECT_EQ(LogonSideWord(false, true), "Dest");
    EXPECT_EQ(LogonSideWord(true, false), "");
}

TEST(MainWindowTexts, HelpPathsOfThePagesAndOfTheCombinedDialog) {
    // Each database type has its own short topic, and LogonHelpPath places the topic between
    // "Help.chm::/logon/" and "_logon.html" under the given folder.
    EXPECT_EQ(LogonHelpTopic("SQL Server"), "mssql");
    EXPECT_EQ(LogonHelpTopic("DB2"), "db2");
    EXPECT_EQ(LogonHelpPath("/opt/tabvane/", "mssql"), "/opt/tabvane/Help.chm::/logon/mssql_logon.html");
    // The combined dialog uses the whole lower-cased tab caption.
    EXPECT_EQ(LogonHelpPath("/opt/tabvane/", "sql server (source)"),
              "/opt/tabvane/Help.chm::/logon/sql server (source)_logon.html");
    // HelpFileOf keeps what stands before "::", so a path without "::" comes back unchanged.
    EXPECT_EQ(HelpFileOf("/opt/tabvane/Help.chm::/logon/db2_logon.html"), "/opt/tabvane/Help.chm");
    EXPECT_EQ(HelpFileOf("/opt/tabvane/Help.chm"), "/opt/tabvane/Help.chm");
}

TEST(MainWindowTexts, DatabaseInformationShowsOnlyTheSidesThatAnswer) {
    // The sides arrive with CRLF line ends and come out with LF only; each side gets a bracketed
    // heading and ends with a blank line.
    const std::string source = "DB Type: MsSql\r\nVersion: 15.00.2000";
    const std::string dest = "DB Type: DB2\r\nVersion: 11.01.0404";
    EXPECT_EQ(DatabaseInformationText(source, dest),
              "[Source DB]\nDB Type: MsSql\nVersion: 15.00.2000\n\n[Target DB]\nDB Type: DB2\nVersion: 11.01.0404\n\n");
    // A side with empty text is left out, heading and all, and with both sides empty nothing is
    // shown.
    EXPECT_EQ(DatabaseInformationText("", dest), "[Target DB]\nDB Type: DB2\nVersion: 11.01.0404\n\n");
    EXPECT_EQ(DatabaseInformationText("", ""), "");
}

TEST(LogonDialogTexts, StatusPerModeAndItsColour) {
    struct Case {
        LogonStatus status;
        const char* config;
        const char* other;
        StatusColour colour;
    };
    // Each case lists the text in config mode, the text in every other mode, and the colour, which
    // does not depend on the mode; the modes differ only for Connected ("Successful!" against
    // "Connected.") and NotConnected (empty against "Not Connected.").
    const Case cases[] = {
        {LogonStatus::Connecting, "Connecting ...", "Connecting ...", StatusColour::WindowText},
        {LogonStatus::Connected, "Successful!", "Connected.", StatusColour::Green},
        {LogonStatus::NotConnected, "", "Not Connected.", StatusColour::WindowText},
        {LogonStatus::Failed, "Cannot Connect.", "Cannot Connect.", StatusColour::Red},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LogonStatusText(c.status, TFormUseMode::fumConfig), c.config);
        for (TFormUseMode mode : {TFormUseMode::fumSingleLogon, TFormUseMode::fumMultiLogon,
                                  TFormUseMode::fumSwitchLogon}) {
            EXPECT_EQ(LogonStatusText(c.status, mode), c.other);
        }
        EXPECT_EQ(LogonStatusColour(c.status), c.colour);
    }
}

TEST(MainWindowState, LoggedOnEnablesEverythingButLogonAndNotLoggedOnOnlyWhatNeedsNoConnection) {
    using C = MainCommand;
    // The 14 commands that need no connection; every other command of AllMainCommands must be
    // disabled while logged off.
    const std::vector<MainCommand> usableLoggedOff = {
        C::Logon, C::DatabaseInformation, C::ScheduledTasks, C::WindowArrange, C::WindowCascade, C::WindowClose,
        C::WindowMinimizeAll, C::WindowTileHorizontally, C::WindowTileVertically, C::HelpContent, C::ShowLog,
        C::OpenExceptionFile, C::About, C::Exit};
    for (MainCommand command : AllMainCommands()) {
        const bool usable = std::find(usableLoggedOff.begin(), usableLoggedOff.end(), command) != usableLoggedOff.end();
        // The caption goes into the failure message so that a failing command can be told apart
        // inside the loop.
        EXPECT_EQ(IsMainCommandEnabled(command, false), usable) << MainCommandCaption(command);
        // When logged on, Logon is the only disabled command.
        EXPECT_EQ(IsMainCommandEnabled(command, true), command != C::Logon) << MainCommandCaption(command);
    }
    EXPECT_EQ(MainCommandCaption(C::SimilarTablesToOneTableSession), "Similar Tables To 1 Table Session");
    // A command maps to its convert type name; the "Similar Tables To 1 Table" session maps to
    // TableSetToTable.
    EXPECT_EQ(ConvertTypeOfCommand(C::TablesToTables), "TableSetToTableSet");
    EXPECT_EQ(ConvertTypeOfCommand(C::SimilarTablesToOneTableSession), "TableSetToTable");
    EXPECT_TRUE(IsSessionCommand(C::QueryToTableSession));
    EXPECT_FALSE(IsSessionCommand(C::QueryToTable));
    EXPECT_EQ(MainCommandCaption(C::WindowTileHorizontally), "Tile &Horizontally");
}

TEST(FileDialogNames, DefaultExtensionAndQtFilters) {
    // The extension is added only when the last path part has none; a dot in a folder name does
    // not count, and an empty default extension leaves the path as it is.
    EXPECT_EQ(WithDefaultExtension("/s/nightly", "uls"), "/s/nightly.uls");
    EXPECT_EQ(WithDefaultExtension("/s/nightly.uld", "uls"), "/s/nightly.uld");
    EXPECT_EQ(WithDefaultExtension("/s.d/nightly", "uls"), "/s.d/nightly.uls");
    EXPECT_EQ(WithDefaultExtension("/s/nightly", ""), "/s/nightly");
    // Pairs of "description|patterns" become Qt filters joined by ";;"; ";"-separated patterns are
    // shown in parentheses with spaces, and a description that already ends in its pattern list is
    // kept as it stands.
    EXPECT_EQ(QtFileFilter("Sql File (*.sql)|*.sql"), "Sql File (*.sql)");
    EXPECT_EQ(QtFileFilter("Session Files|*.uld;*.ulq|Log files (*.log)|*.log"),
              "Session Files (*.uld *.ulq);;Log files (*.log)");
}

TEST(TaskSchedules, PresetsAtATimeOfDay) {
    // The result is a five-field cron line with the minute before the hour: EveryDay at 2:30 gives
    // "30 2 * * *", and MondayToFriday puts "1-5" in the weekday field.
    EXPECT_EQ(CronSchedule(SchedulePreset::EveryDay, 2, 30), "30 2 * * *");
    EXPECT_EQ(CronSchedule(SchedulePreset::MondayToFriday, 23, 5), "5 23 * * 1-5");
    EXPECT_EQ(CronSchedule(SchedulePreset::EverySunday, 0, 0), "0 0 * * 0");
    EXPECT_EQ(CronSchedule(SchedulePreset::FirstOfTheMonth, 6, 15), "15 6 1 * *");
    // Exactly four presets are offered, one caption per preset.
    EXPECT_EQ(SchedulePresetCaptions().size(), 4u);
}

}  // namespace
}  // namespace tabvane
