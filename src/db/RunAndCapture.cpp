#include "db/RunAndCapture.h"

#include "platform/Process.h"

namespace tabvane {

std::string RunAndCapture(const std::string& command, const std::string& folder) {
    if (folder.empty()) return RunProcess({"/bin/sh", "-c", command}).output;
    // The folder and the command travel as arguments of the shell, so that
    // neither needs quoting.
    return RunProcess({"/bin/sh", "-c", "cd -- \"$1\" && exec /bin/sh -c \"$2\"", "sh", folder, command}).output;
}

}  // namespace tabvane
