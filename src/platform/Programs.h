#pragma once

#include <string>

namespace tabvane {

// The programs of the product, installed side by side in one folder: the
// command-line program (no window toolkit; with no argument it hands over
// to the window program) and the window program.
inline constexpr char kCommandLineProgram[] = "tabvane";
inline constexpr char kWindowProgram[] = "tabvane-window";

// The running program's executable as a full path; kCommandLineProgram
// when the system cannot tell.
std::string RunningExecutable();

// The path of the named program in the folder of the running executable.
std::string ProgramBeside(const std::string& name);

}  // namespace tabvane
