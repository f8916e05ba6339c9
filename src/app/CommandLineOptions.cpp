/*
 * Holds the static tables of name=value options, environment variables and exit statuses, and
 * builds the --help text from them. Each table is a function-local static built on its first call
 * and returned by reference, so every caller reads the same vectors. CommandLineUsage walks the
 * groups in order and lays out each entry with Wrapped: the label indented two spaces, the
 * description starting at column 27, and no line wider than 79 characters unless a single word is
 * longer.
 */
#include "app/CommandLineOptions.h"

#include "log/StringHelpers.h"

namespace tabvane {
namespace {

// The column where descriptions start. A label that reaches it pushes the description to the next
// line. Example: "  mssql_auth=server|windows" is 2+10+1+14 = 27 characters, so its description
// starts on a new line indented 27.
constexpr std::size_t kDescriptionColumn = 27;
// The widest a line may get before the next word moves to a new line.
constexpr std::size_t kLineWidth = 79;

// The words of text as lines of at most width characters, the first line
// going after the given start and the others indented to indent.
std::string Wrapped(const std::string& start, const std::string& text, std::size_t indent, std::size_t width) {
    std::string result = start;
    std::size_t column = start.size();
    // When the start text already reaches indent, the words begin on a fresh line at indent;
    // otherwise spaces pad the start out to indent. For a group note, start "" with indent 2
    // simply gives two leading spaces.
    if (column >= indent) {
        result += "\n" + std::string(indent, ' ');
        column = indent;
    } else {
        result += std::string(indent - column, ' ');
        column = indent;
    }
    bool lineEmpty = true;
    for (const std::string& word : SplitText(text, " ")) {
        // Empty pieces are skipped, so they neither add a blank nor count toward the width.
        if (word.empty()) continue;
        // A line breaks only before a word, and only when the blank plus the word would pass
        // width. Example: at column 75, a four-letter word needs 75+1+4 = 80 > 79, so it moves to
        // a new line. A line never breaks while it is still empty, so a word longer than the room
        // stays on its own line and runs past width.
        if (!lineEmpty && column + 1 + word.size() > width) {
            result += "\n" + std::string(indent, ' ');
            column = indent;
            lineEmpty = true;
        }
        // The first word on a line gets no separating blank, because the indent already stands
        // before it.
        if (!lineEmpty) {
            result += " ";
            ++column;
        }
        result += word;
        column += word.size();
        lineEmpty = false;
    }
    // Each entry ends with a newline, so the entries of a section stack one per line.
    return result + "\n";
}

}  // namespace

const std::vector<CommandLineOptionGroup>& CommandLineOptionGroups() {
    // Built once on the first call; C++ makes this initialization happen once even when calls
    // overlap. The order of groups and options here is the order of the help.
    static const std::vector<CommandLineOptionGroup> groups = {
        {"What to run",
         "The first given of workspace, session, source_sql, dest_sql and sql runs.",
         {{"session", "FILE",
           "Run the session file (.uld, .ulq, .uls, .ula). Its [SourceDB] and [TargetDB] sections give the logon "
           "values when the command line names no server or database."},
          {"workspace", "FILE",
           "Run every session file listed in FILE, one path per line; session= then only names the file whose "
           "sections give the logon values."},
          {"source_sql", "FILE", "Run the SQL script FILE on the source (SQL Server)."},
          {"dest_sql", "FILE", "Run the SQL script FILE on the destination (DB2)."},
          {"sql", "FILE", "Run the SQL script FILE on the source."},
          {"parallel", "N",
           "Run up to N items of a Tables To Tables session (or N sessions of a workspace) at once, from 1 to 16, "
           "each on source and destination connections of its own; items writing the same table never run at the "
           "same time. Each keeps its own error limit, bad file and counts, and its lines stay together in the log. "
           "Without it, the session file's own ParallelItems, else config.ini's [DBWrite] ParallelItems (1 by "
           "default: one after another)."},
          {"logfile", "FILE",
           "Append the run's log to FILE. Without it the log lines go to standard error."},
          {"report", "FILE",
           "When the run ends, however it ends, write its report to FILE: one JSON document with the exit status "
           "and, per item, what became of its records (read, committed, rejected, lost). Without it, config.ini's "
           "[Report] Folder, when set, gets a report of its own for every run."}}},
        {"SQL Server logon",
         "Any option naming a server or a database logs both sides on from the command line.",
         {{"mssql_server", "HOST", "The SQL Server host."},
          {"mssql_port", "PORT", "Its port (1433 when not a number)."},
          {"mssql_database", "NAME", "The database."},
          {"mssql_auth", "server|windows",
           "server: log on with mssql_username and mssql_password. windows, or no mssql_auth at all: Windows "
           "authentication, without user name and password."},
          {"mssql_username", "USER", "The user (with mssql_auth=server)."},
          {"mssql_password", "TEXT",
           "The password (with mssql_auth=server); other users of the machine can see it (ps), so prefer "
           "TABVANE_MSSQL_PASSWORD or the session file's [SourceDB] section."}}},
        {"DB2 logon",
         "",
         {{"db2_server", "NAME", "The DB2 database (its alias)."},
          {"db2_hostname", "HOST", "The DB2 host."},
          {"db2_port", "PORT", "Its port."},
          {"db2_username", "USER", "The user."},
          {"db2_password", "TEXT",
           "The password; other users of the machine can see it (ps), so prefer TABVANE_DB2_PASSWORD or the "
           "session file's [TargetDB] section."},
          {"db2_protocol", "TCPIP|Standard",
           "How the logon is listed (Standard, the default: by database; TCPIP: by host, port and database). The "
           "connection always goes to db2_hostname and db2_port."},
          {"db2_unicode", "1|0",
           "1: bind text to DB2 as wide (UTF-16) characters; 0, the default: as UTF-8 text."}}},
        {"Values for both sides",
         "A side whose own mssql_ or db2_ option is missing or empty uses these.",
         {{"server", "NAME", "The server (SQL Server host, DB2 database)."},
          {"port", "PORT", "The port."},
          {"database", "NAME", "The SQL Server database."},
          {"username", "USER", "The user."},
          {"password", "TEXT", "The password; other users can see it, as mssql_password and db2_password."},
          {"auth", "server|windows", "As mssql_auth."},
          {"protocol", "TCPIP|Standard", "As db2_protocol."},
          {"hostname", "HOST", "The DB2 host."}}},
    };
    return groups;
}

std::vector<std::string> OfferedValues(const CommandLineOption& option) {
    // Only a value text containing '|' offers choices. Example: "FILE" gives an empty list, and
    // "TCPIP|Standard" gives TCPIP and Standard.
    if (option.value.find('|') == std::string::npos) return {};
    return SplitText(option.value, "|");
}

const std::vector<EnvironmentVariable>& CommandLineEnvironment() {
    // Same pattern as the option groups: built on first call, listed in help order.
    static const std::vector<EnvironmentVariable> variables = {
        {"TABVANE_MSSQL_PASSWORD",
         "The SQL Server password when the command line gives none (neither mssql_password nor password), or, "
         "for a logon from the session file, when its [SourceDB] section holds none. Only you can see the "
         "environment of your processes."},
        {"TABVANE_DB2_PASSWORD",
         "The DB2 password when the command line gives none (neither db2_password nor password), or when the "
         "session file's [TargetDB] section holds none."},
    };
    return variables;
}

const std::vector<ExitStatusMeaning>& CommandLineExitStatuses() {
    // The numbers here appear in the help as they stand; they are text for people and are not
    // checked against ExitStatus.
    static const std::vector<ExitStatusMeaning> statuses = {
        {0, "everything succeeded"},
        {1, "the logon failed, an item failed or the run hit an error"},
        {2, "items converted only partly: rejected rows went to the bad file, the error limit was reached, or the "
            "run was stopped (a first SIGINT, SIGTERM or SIGHUP stops it after the record in hand)"},
    };
    return statuses;
}

std::string CommandLineUsage() {
    // The fixed lines above the generated sections. Each section below starts with a blank line
    // and its title.
    std::string text =
        "Usage: tabvane name=value ...      run a session, a workspace or an SQL script, no window\n"
        "       tabvane                     open the window (needs a display)\n"
        "       tabvane --help | --version\n"
        "Names are compared without regard to letter case; the first occurrence wins.\n";
    for (const CommandLineOptionGroup& group : CommandLineOptionGroups()) {
        text += "\n" + group.title + ":\n";
        // A group with an empty note (the DB2 logon group) gets no note line; other notes are
        // wrapped with a two-space indent.
        if (!group.note.empty()) text += Wrapped("", group.note, 2, kLineWidth);
        for (const CommandLineOption& option : group.options) {
            text += Wrapped("  " + option.name + "=" + option.value, option.description, kDescriptionColumn,
                            kLineWidth);
        }
    }
    text += "\nEnvironment:\n";
    for (const EnvironmentVariable& variable : CommandLineEnvironment()) {
        text += Wrapped("  " + variable.name, variable.description, kDescriptionColumn, kLineWidth);
    }
    text += "\nExit status:\n";
    for (const ExitStatusMeaning& status : CommandLineExitStatuses()) {
        // Statuses use indent 5, so "  0" (three characters) is padded to five and the meaning
        // follows.
        text += Wrapped("  " + std::to_string(status.status), status.meaning, 5, kLineWidth);
    }
    text += "\nExample:\n"
            "  tabvane session=/home/me/orders.uld logfile=/home/me/orders.log\n";
    return text;
}

}  // namespace tabvane
