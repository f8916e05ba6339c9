/*
 * Builds the roff text of the program's manual page. The fixed sections are literal text, and the
 * option groups, environment variables and exit statuses are taken from the command-line option
 * tables, so the page lists the same entries those tables define. Every piece of text that comes
 * from a table or from the version goes through Roff first. The page covers name, synopsis,
 * description, options, environment, exit status, signals, what got in, run report, files,
 * examples and see also, in that order.
 */
#include "app/ManualPage.h"

#include "app/CommandLineOptions.h"

namespace tabvane {
namespace {

// Text for roff: backslashes doubled, hyphens as \-, and a line that would
// begin with "." or "'" (a request) protected.
std::string Roff(const std::string& text) {
    // The text is escaped character by character. A backslash becomes \e (roff's printable escape
    // character), and a hyphen becomes \-, so it prints as a minus sign that roff does not break
    // or restyle.
    std::string escaped;
    for (char c : text) {
        if (c == '\\') {
            escaped += "\\e";
        } else if (c == '-') {
            escaped += "\\-";
        } else {
            escaped += c;
        }
    }
    // The zero-width \& in front keeps roff from taking a leading dot or apostrophe as the start
    // of a request. Only the first character of the whole text is looked at.
    if (!escaped.empty() && (escaped[0] == '.' || escaped[0] == '\'')) escaped = "\\&" + escaped;
    return escaped;
}

}  // namespace

std::string ManualPage(const std::string& version) {
    // .TH gives the title, section 1, an empty date field, the program and version footer, and the
    // manual's name. The literal text already writes its own hyphens as \- and its backslashes as
    // \e, so it does not go through Roff.
    std::string page =
        ".TH TABVANE 1 \"\" \"tabvane " + Roff(version) + "\" \"User Commands\"\n"
        ".SH NAME\n"
        "tabvane \\- move table data from Microsoft SQL Server into IBM DB2\n"
        ".SH SYNOPSIS\n"
        ".B tabvane\n"
        ".IR name = value \" ...\"\n"
        ".br\n"
        ".B tabvane\n"
        ".br\n"
        ".B tabvane \\-\\-help\n"
        "|\n"
        ".B \\-\\-version\n"
        ".SH DESCRIPTION\n"
        "With arguments, tabvane runs without a window and without a display: it logs on to the source and the "
        "destination, then runs a saved session, every session of a workspace, or an SQL script, as run scripts "
        "and cron jobs do.\n"
        "Every argument is one name=value pair; names are compared without regard to letter case and the first "
        "occurrence of a name wins.\n"
        ".PP\n"
        "Without arguments it opens the window (the program tabvane\\-window installed beside it); without a "
        "display it says so in one line and exits with status 1.\n"
        ".PP\n"
        "When standard error is a terminal, a run shows a live progress line per item and, at the end, a table "
        "of the items with where the log and the bad files are. When it is not (cron, pipes) nothing of this is "
        "printed.\n"
        ".SH OPTIONS\n";
    for (const CommandLineOptionGroup& group : CommandLineOptionGroups()) {
        // Each group title becomes a quoted .SS subheading, and the group's note, when it has one,
        // follows as a plain paragraph.
        page += ".SS \"" + Roff(group.title) + "\"\n";
        if (!group.note.empty()) page += Roff(group.note) + "\n";
        for (const CommandLineOption& option : group.options) {
            // .BI alternates bold and italic between its arguments, so the name with its "=" is
            // bold and the value after the space is italic. For example, name "logfile" with value
            // "FILE" gives ".BI logfile= FILE", then the description on the next line.
            page += ".TP\n.BI " + Roff(option.name) + "= " + Roff(option.value) + "\n" + Roff(option.description) +
                    "\n";
        }
    }
    // The two flags that take no value are written by hand after the table-driven groups.
    page += ".SS \"Other\"\n"
            ".TP\n.B \\-\\-help\nList the options and end.\n"
            ".TP\n.B \\-\\-version\nPrint the version and end.\n"
            ".SH ENVIRONMENT\n";
    for (const EnvironmentVariable& variable : CommandLineEnvironment()) {
        // Each environment variable becomes a tagged paragraph: the bold name, then its
        // description.
        page += ".TP\n.B " + Roff(variable.name) + "\n" + Roff(variable.description) + "\n";
    }
    page += ".SH \"EXIT STATUS\"\n";
    for (const ExitStatusMeaning& status : CommandLineExitStatuses()) {
        // Status numbers are plain digits, so they are written without escaping.
        page += ".TP\n.B " + std::to_string(status.status) + "\n" + Roff(status.meaning) + "\n";
    }
    // The remaining sections are fixed text. Their escaped backslashes (\e) in the examples print
    // as the shell line continuations a reader would type.
    page += ".SH SIGNALS\n"
            "SIGINT, SIGTERM and SIGHUP stop a run as the window's Stop button does: the record in hand is "
            "finished, the item's unit of work is committed (the log says so), the bad file is closed, later items "
            "and sessions do not start and an SQL script stops between two statements. The log holds the counts, "
            "standard error shows the summary of the items (also without a terminal), the report is written, and "
            "the exit status is 2 (1 if something failed). A second signal ends the program at once.\n"
            ".SH \"WHAT GOT IN\"\n"
            "After each item the log says what became of its records, each in exactly one count: \"Records: 2500 "
            "read, 2489 committed, 10 rejected, 1 lost.\" Rejected records are in the bad file; lost ones are "
            "neither there nor in the destination (a unit of work the database rolled back, a bad file that could "
            "not take them) and make the exit status 1.\n"
            ".PP\n"
            "After a load that ended well, a table it emptied (Replace) or appended to is counted: \"Verified: ...\" "
            "in the log, or an error line naming the rows found and expected, which makes the exit status 1. "
            "[DBWrite] VerifyCounts=0 in config.ini turns the count off (it scans the table, and assumes nobody "
            "else writes it meanwhile).\n"
            ".PP\n"
            "A log file that cannot take a line (a full disk) never ends the run: standard error says why, and "
            "shows the counts and the summary at the end.\n"
            ".SH \"RUN REPORT\"\n"
            "With report=FILE, or a [Report] Folder in config.ini, the run writes one JSON document when it ends, "
            "however it ends, renamed into place when whole: program, version, started and ended (UTC), "
            "exit_status, stopped_by (the signal, or null), log_file, log_lines_lost and items, each with session, "
            "kind, source, destination, write_mode, status, read, committed, rejected, lost (read = committed + "
            "rejected + lost), bad_file, log_file, seconds and count_check (table, expected, found, matches, "
            "problem; or null).\n"
            ".SH FILES\n"
            ".TP\n.I ~/.local/share/tabvane/config.ini\n"
            "Settings: [DBImport] DefaultFieldType, [DBRead] ReadBuffer and ReadAhead, [DBWrite] WriteMode, "
            "WriteBehind, VerifyCounts and ParallelItems (items, or a workspace's sessions, run at once, 1 to 16; "
            "a Tables To Tables session file's own [Load] ParallelItems overrides it for that session, and "
            "parallel= overrides both), [Report] Folder, "
            "[ODBC] SQLServer and DB2 (connection "
            "string templates with {server}, {port}, {database}, {user}, {password}, {clidriver}), [ODBC] "
            "StatementTimeout (seconds a statement may run before it is cancelled; no limit by default).\n"
            ".TP\n.I ~/.config/orvindel/registry\n"
            "Logon lists and recent sessions (mode 0600).\n"
            ".TP\n.I ~/Documents/Tabvane/\n"
            "Bad files of rejected rows (<table>_bad.csv): CSV as RFC 4180 writes it, UTF-8 with a byte-order "
            "mark, every value in double quotes with quotes doubled and line breaks kept, NULL as an empty field "
            "without quotes; read it back with a CSV reader. Sessions saved without a folder.\n"
            ".SH EXAMPLES\n"
            "Run a saved session whose [SourceDB] and [TargetDB] sections hold the logon values:\n"
            ".PP\n.nf\n.RS\n"
            "tabvane session=/home/me/orders.uld logfile=/home/me/orders.log\n"
            ".RE\n.fi\n.PP\n"
            "The same with the logon values on the command line and the passwords in the environment, where other "
            "users cannot see them (files readable by you only hold them here):\n"
            ".PP\n.nf\n.RS\n"
            "TABVANE_MSSQL_PASSWORD=$(cat ~/.sqlpw) TABVANE_DB2_PASSWORD=$(cat ~/.db2pw) \\e\n"
            "tabvane session=orders.uld logfile=orders.log \\e\n"
            "    mssql_server=sqlhost mssql_database=Sales mssql_auth=server \\e\n"
            "    mssql_username=etl \\e\n"
            "    db2_server=SALESDB db2_hostname=db2host db2_port=50000 \\e\n"
            "    db2_username=db2etl\n"
            ".RE\n.fi\n"
            ".SH \"SEE ALSO\"\n"
            ".BR crontab (1)\n";
    return page;
}

}  // namespace tabvane
