/*
 * Finds the running executable through /proc/self/exe and the paths of programs beside it.
 */
#include "platform/Programs.h"

#include "platform/Files.h"

#include <climits>
#include <unistd.h>

namespace tabvane {

std::string RunningExecutable() {
    char path[PATH_MAX];
    // readlink adds no terminating NUL; the returned length bounds the text.
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return kCommandLineProgram;
    return std::string(path, static_cast<std::size_t>(length));
}

std::string ProgramBeside(const std::string& name) { return ExtractFilePath(RunningExecutable()) + name; }

}  // namespace tabvane
