/*
 * Builds the windows' captions, titles, messages and help paths from plain strings; every function
 * keeps no state, so each result depends only on its arguments.
 */
#include "uilogic/WindowTexts.h"

#include "platform/Text.h"

namespace tabvane {
namespace {

// A heading line, the description's lines ("\r\n" written "\n"), an empty line.
std::string InformationBlock(const std::string& heading, const std::string& info) {
    // An empty description gives no block at all, heading included; Windows line ends are written
    // "\n" and the block ends with an empty line.
    return info.empty() ? std::string() : heading + "\n" + ReplaceAll(info, "\r\n", "\n") + "\n\n";
}

}  // namespace

std::string SideTabCaption(const std::string& providerName, bool source) {
    return providerName + (source ? " (Source)" : " (Target)");
}

std::string LoggedOnCaption(const std::string& sourceProvider, const std::string& sourceConnection,
                            const std::string& destProvider, const std::string& destConnection) {
    return "Tabvane -- Source " + sourceProvider + ": " + sourceConnection + "  Target " + destProvider + ": " +
           destConnection;
}

std::string NotLoggedOnCaption() { return "Tabvane -- Not Logged On"; }

std::string SqlWindowTitle(bool source, const std::string& providerName, const std::string& text) {
    // Example: source, "DB2", "Query" gives "Source DB2: Query".
    return std::string(source ? "Source " : "Target ") + providerName + ":" + " " + text;
}

std::string LogOnFirstMessage(bool source, const std::string& providerName) {
    return std::string(source ? "Please log on to source " : "Please log on to target ") + providerName;
}

std::string SchemaObjectText(const std::string& schema, const std::string& name) {
    return schema.empty() ? name : schema + "." + name;
}

std::string DropTableQuestion(const std::string& schema, const std::string& table) {
    return "Drop table " + SchemaObjectText(schema, table) + "?";
}

std::string SelectTableOrViewMessage(const std::string& providerName) {
    return "Please select a " + providerName + " table or view.";
}

std::string LogonSideWord(bool source, bool sidesDiffer) {
    // Without different factories the word is empty, so both logon pages use the same recent list
    // name.
    if (!sidesDiffer) return {};
    return source ? "Source" : "Dest";
}

std::string LogonHelpTopic(const std::string& providerName) {
    // Lower-casing comes first so that "SQL Server" matches: it becomes "mssql", while "DB2"
    // becomes "db2".
    return ReplaceAll(LowerCase(providerName), "sql server", "mssql");
}

std::string LogonHelpPath(const std::string& programFolder, const std::string& topic) {
    return programFolder + "Help.chm::/logon/" + topic + "_logon.html";
}

// Without "::" find returns npos and substr returns the whole path.
std::string HelpFileOf(const std::string& helpPath) { return helpPath.substr(0, helpPath.find("::")); }

std::string DatabaseInformationText(const std::string& sourceInfo, const std::string& destInfo) {
    // Each block is dropped when its description is empty, so with neither described the text is
    // empty.
    return InformationBlock("[Source DB]", sourceInfo) + InformationBlock("[Target DB]", destInfo);
}

}  // namespace tabvane
