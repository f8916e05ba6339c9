#pragma once

#include <string>

// The texts the windows build from what they show: captions, titles,
// messages and help paths. Plain functions, so that their rules are tested
// without a window.
namespace tabvane {

// "SQL Server (Source)" / "DB2 (Target)": the tab caption of a side.
std::string SideTabCaption(const std::string& providerName, bool source);

// The main window's caption once both sides are logged on:
// "Tabvane -- Source <provider>: <connection>  Target <provider>: <connection>".
std::string LoggedOnCaption(const std::string& sourceProvider, const std::string& sourceConnection,
                            const std::string& destProvider, const std::string& destConnection);
// "Tabvane -- Not Logged On".
std::string NotLoggedOnCaption();

// The title of an SQL window of a side: "Source " or "Target " + provider +
// ":" + " " + text ("Query" for a new window, the file name, or the select
// statement of "View Table Data").
std::string SqlWindowTitle(bool source, const std::string& providerName, const std::string& text);

// "Please log on to source <provider>" / "Please log on to target <provider>".
std::string LogOnFirstMessage(bool source, const std::string& providerName);
// "<schema>.<name>", or the name alone without a schema.
std::string SchemaObjectText(const std::string& schema, const std::string& name);
// "Drop table <schema>.<name>?".
std::string DropTableQuestion(const std::string& schema, const std::string& table);
// "Please select a <provider> table or view.".
std::string SelectTableOrViewMessage(const std::string& providerName);

// The recent-list side word of a logon page: "Source" or "Dest" when the
// two sides have different database object factories, otherwise empty.
std::string LogonSideWord(bool source, bool sidesDiffer);

// The help topic of a logon page: the provider name lower-cased, "sql
// server" written "mssql" ("mssql", "db2").
std::string LogonHelpTopic(const std::string& providerName);
// programFolder + "Help.chm::/logon/" + topic + "_logon.html"; the folder
// ends with "/". The combined logon dialog passes the lower-cased caption
// of its active tab as the topic.
std::string LogonHelpPath(const std::string& programFolder, const std::string& topic);
// The file part of a help path: the text before "::".
std::string HelpFileOf(const std::string& helpPath);

// The text of the "Database Information" dialog: "[Source DB]", the
// source's description, an empty line, then the same for "[Target DB]";
// each block only when its description is not empty. Lines end in "\n".
std::string DatabaseInformationText(const std::string& sourceInfo, const std::string& destInfo);

}  // namespace tabvane
