#pragma once

#include <string>

namespace tabvane {

// Runs a command line through "/bin/sh -c" in the given folder (the current
// one when empty) and returns everything it wrote to standard output and
// standard error, in the order written; standard input is the caller's.
// Waits for the command to end. Raises Error naming the command when the
// shell cannot be started in the folder (a folder that does not exist); a
// command that fails shows in the output and in nothing else.
std::string RunAndCapture(const std::string& command, const std::string& folder);

}  // namespace tabvane
