#pragma once

#include <string>
#include <vector>

namespace tabvane {

// The commands of the main window: one action each, in menus and on the
// tool bar.
enum class MainCommand {
    Logon,
    Logoff,
    DatabaseInformation,
    TableToTable,
    QueryToTable,
    TablesToTables,
    SimilarTablesToOneTable,
    TableToTableSession,
    QueryToTableSession,
    TablesToTablesSession,
    SimilarTablesToOneTableSession,
    SourceSqlQuery,
    TargetSqlQuery,
    OpenSourceSqlFile,
    OpenTargetSqlFile,
    CreateBatchFile,
    ScheduledTasks,
    WindowArrange,
    WindowCascade,
    WindowClose,
    WindowMinimizeAll,
    WindowTileHorizontally,
    WindowTileVertically,
    HelpContent,
    ShowLog,
    OpenExceptionFile,
    About,
    Exit,
    SelectTask,
    ImportMenu,       // the tool bar's "Import" drop-down
    OpenSessionMenu,  // the File menu's "Open Session" and the tool bar's "Open Session File"
    SqlQueryMenu,     // the tool bar's "Sql Query" drop-down
};

// Every command, in the order above.
const std::vector<MainCommand>& AllMainCommands();
// The caption (also the hint) of a command; "&" marks an access key.
std::string MainCommandCaption(MainCommand command);
// True for the commands that need both sides logged on.
bool NeedsConnection(MainCommand command);
// The state table: logged on, everything but Logon; not logged on, only
// what needs no connection (Logon, Exit, the Help and Window items, the
// information dialog, the scheduled tasks).
bool IsMainCommandEnabled(MainCommand command, bool loggedOn);
// The convert type of a wizard or session command; "" for the others.
std::string ConvertTypeOfCommand(MainCommand command);
// True for the four session commands.
bool IsSessionCommand(MainCommand command);

}  // namespace tabvane
