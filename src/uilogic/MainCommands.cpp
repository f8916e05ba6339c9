/*
 * Describes each main-window command by one row of a constant table, indexed by the command's enum
 * value, and answers questions about caption, connection, enabled state and convert type from it.
 * Wizard and session rows leave the caption null and point into ConvertKinds by index, so their
 * captions and types come from that table. A compile-time check ties the row order to the enum,
 * which is what makes indexing by the enum value valid.
 */
#include "uilogic/MainCommands.h"

#include "uilogic/ConvertKinds.h"

namespace tabvane {
namespace {

// A wizard or session command takes its caption and convert type from its
// conversion kind (ConvertKinds, by index); the others name their caption.
struct CommandRow {
    MainCommand command;
    const char* caption;
    // True when the command needs a connection; IsMainCommandEnabled turns such a command off
    // while not logged on.
    bool needsConnection;
    // -1 means a command with its own caption; 0 to 3 index ConvertKinds.
    int kind = -1;
    // Chooses the session caption instead of the wizard caption, and marks the command for
    // IsSessionCommand.
    bool session = false;
};

// A new command needs a row at the same position as in MainCommand, or the static_assert fails. A
// row with kind -1 must give a caption, because MainCommandCaption builds a string from it.
constexpr CommandRow kCommands[] = {
    {MainCommand::Logon, "Logon", false},
    {MainCommand::Logoff, "Logoff", true},
    {MainCommand::DatabaseInformation, "Database Information", false},
    {MainCommand::TableToTable, nullptr, true, 0, false},
    {MainCommand::QueryToTable, nullptr, true, 1, false},
    {MainCommand::TablesToTables, nullptr, true, 2, false},
    {MainCommand::SimilarTablesToOneTable, nullptr, true, 3, false},
    {MainCommand::TableToTableSession, nullptr, true, 0, true},
    {MainCommand::QueryToTableSession, nullptr, true, 1, true},
    {MainCommand::TablesToTablesSession, nullptr, true, 2, true},
    {MainCommand::SimilarTablesToOneTableSession, nullptr, true, 3, true},
    {MainCommand::SourceSqlQuery, "Source DB Sql Query", true},
    {MainCommand::TargetSqlQuery, "Target DB Sql Query", true},
    {MainCommand::OpenSourceSqlFile, "Open Source Sql File", true},
    {MainCommand::OpenTargetSqlFile, "Open Target Sql File", true},
    {MainCommand::CreateBatchFile, "Create Batch File", true},
    {MainCommand::ScheduledTasks, "Scheduled Tasks", false},
    {MainCommand::WindowArrange, "&Arrange", false},
    {MainCommand::WindowCascade, "&Cascade", false},
    {MainCommand::WindowClose, "C&lose", false},
    {MainCommand::WindowMinimizeAll, "&Minimize All", false},
    {MainCommand::WindowTileHorizontally, "Tile &Horizontally", false},
    {MainCommand::WindowTileVertically, "&Tile Vertically", false},
    {MainCommand::HelpContent, "Content", false},
    {MainCommand::ShowLog, "Show Log", false},
    {MainCommand::OpenExceptionFile, "Open Exception File", false},
    {MainCommand::About, "About", false},
    {MainCommand::Exit, "Exit", false},
    {MainCommand::SelectTask, "Select Task", true},
    {MainCommand::ImportMenu, "Import", true},
    {MainCommand::OpenSessionMenu, "Open Session File", true},
    {MainCommand::SqlQueryMenu, "Sql Query", true},
};

// Compares each row's command with its position in the table, at compile time.
constexpr bool RowsInCommandOrder() {
    int index = 0;
    for (const CommandRow& row : kCommands) {
        if (static_cast<int>(row.command) != index++) return false;
    }
    return true;
}
static_assert(RowsInCommandOrder(), "one row per command, in the order of MainCommand");

// Valid only for declared enumerators, which the position check maps to their own rows.
const CommandRow& RowOf(MainCommand command) { return kCommands[static_cast<int>(command)]; }

}  // namespace

const std::vector<MainCommand>& AllMainCommands() {
    static const std::vector<MainCommand> commands = [] {
        std::vector<MainCommand> all;
        for (const CommandRow& row : kCommands) all.push_back(row.command);
        return all;
    }();
    return commands;
}

std::string MainCommandCaption(MainCommand command) {
    const CommandRow& row = RowOf(command);
    if (row.kind < 0) return row.caption;
    // at() throws std::out_of_range for an index past the four kinds.
    const ConvertKind& kind = ConvertKinds().at(row.kind);
    return row.session ? kind.sessionCaption : kind.wizardCaption;
}

bool NeedsConnection(MainCommand command) { return RowOf(command).needsConnection; }

bool IsMainCommandEnabled(MainCommand command, bool loggedOn) {
    // Logon is the only command that is turned off once logged on. Example: not logged on, Logon
    // and Exit are enabled and Logoff is not.
    if (command == MainCommand::Logon) return !loggedOn;
    return loggedOn || !NeedsConnection(command);
}

std::string ConvertTypeOfCommand(MainCommand command) {
    const CommandRow& row = RowOf(command);
    // Example: QueryToTableSession has kind 1 and gives "QueryToTable".
    return row.kind < 0 ? std::string() : ConvertKinds().at(row.kind).convertType;
}

bool IsSessionCommand(MainCommand command) { return RowOf(command).session; }

}  // namespace tabvane
