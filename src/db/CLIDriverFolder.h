#pragma once

#include <string>

namespace tabvane {

// The folder of the DB2 client libraries that the user configured: text
// value "CLIDriverFolder" of "Software\Orvindel\DB2List" in the per-user
// registry (empty when never set). The DB2 driver is loaded from it.
std::string GetCLIDriverFolder();
void SetCLIDriverFolder(const std::string& folder);

}  // namespace tabvane
