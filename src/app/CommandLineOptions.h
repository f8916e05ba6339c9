#pragma once

#include <string>
#include <vector>

namespace tabvane {

// One option of the command line, as the help and the manual page list it.
struct CommandLineOption {
    std::string name;         // "session"
    std::string value;        // what to give: "FILE", or the values that work: "server|windows"
    std::string description;  // what it does
};

// Options that belong together, under a title, with a note on all of them
// (may be empty).
struct CommandLineOptionGroup {
    std::string title;
    std::string note;
    std::vector<CommandLineOption> options;
};

// Every name=value option of the command line, in the order the help
// lists them. The help (--help) and the manual page are both made from it.
const std::vector<CommandLineOptionGroup>& CommandLineOptionGroups();

// The values an option's value text offers ("server|windows" gives
// server and windows); empty for a placeholder such as "FILE".
std::vector<std::string> OfferedValues(const CommandLineOption& option);

// An environment variable the command line reads, and what for.
struct EnvironmentVariable {
    std::string name;
    std::string description;
};
// Every one of them, in the order the help lists them.
const std::vector<EnvironmentVariable>& CommandLineEnvironment();

// The exit statuses of a command-line run and what each means.
struct ExitStatusMeaning {
    int status;
    std::string meaning;
};
const std::vector<ExitStatusMeaning>& CommandLineExitStatuses();

// The text of --help: the usage lines, every option, the environment
// variables, the exit statuses.
std::string CommandLineUsage();

}  // namespace tabvane
