#pragma once

#include <string>

namespace tabvane {

// Runs a command line through "/bin/sh -c" in the given folder (the current
// one when empty) and returns everything it wrote to standard output and
// standard error, in the order written. Waits for the command to end. Never
// raises: a command that cannot run, fails, or a folder that does not exist
// shows in the output and in nothing else.
std::string RunAndCapture(const std::string& command, const std::string& folder);

}  // namespace tabvane
