#pragma once

#include <string>
#include <vector>

namespace tabvane {

// The outcome of a finished child process.
struct ProcessResult {
    int exitCode = -1;   // -1 when it could not start or died of a signal
    std::string output;  // standard output and standard error, interleaved
};

// Runs a program (found on PATH when argv[0] has no "/") without a shell,
// feeds input to its standard input, and waits for it to end. Never
// raises: a program that cannot start gives exit code -1 and the reason
// as output.
ProcessResult RunProcess(const std::vector<std::string>& argv, const std::string& input = {});

}  // namespace tabvane
