#pragma once

#include <string>
#include <string_view>
#include <vector>

// Command-line arguments: each argument is one name=value pair, the name
// being the text before the first "=" and the value all text after it.
// Logon parameters, the command-line processor and the DEFINE lines of SQL
// scripts all read arguments by these rules.
namespace tabvane {

// Splits a text into arguments the way the process's command line is
// split: at blanks (and other white space), where double quotes group
// blanks into one argument and are removed wherever they stand. There is
// no escape for a literal double quote. Runs of blanks give no empty
// arguments; a pair of quotes with nothing between gives an empty one.
std::vector<std::string> SplitArguments(std::string_view text);

// The value of the first argument whose name equals name without regard
// to letter case (an argument without "=" has an empty name and is never
// found), trimmed of leading and trailing blanks and control
// characters; empty when there is none.
std::string ArgumentValue(const std::vector<std::string>& arguments, std::string_view name);

}  // namespace tabvane
