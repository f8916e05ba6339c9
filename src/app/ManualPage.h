#pragma once

#include <string>

namespace tabvane {

// The manual page tabvane(1) in roff (man macros) for the given version.
// Its options are those of the help (CommandLineOptionGroups), so the two
// cannot differ.
std::string ManualPage(const std::string& version);

}  // namespace tabvane
