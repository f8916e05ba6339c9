/*
 * Decides whether the window program can start and hands the process over to it. The environment's
 * display variables are read once into a DisplayEnvironment, and Available checks them. When there
 * is no display, no installed window program, or a failed exec, one line goes to standard error
 * and the exit status is 1.
 */
#include "app/WindowProgram.h"

#include "platform/Files.h"
#include "platform/Programs.h"

#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <unistd.h>

namespace tabvane {
namespace {

// An unset variable reads as empty, so unset and empty are treated alike.
std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

constexpr char kCommandLineHint[] =
    " To run a session without a window: tabvane session=FILE logfile=FILE (tabvane --help lists every option).";

}  // namespace

DisplayEnvironment DisplayEnvironment::Current() {
    return {Variable("DISPLAY"), Variable("WAYLAND_DISPLAY"), Variable("QT_QPA_PLATFORM")};
}

bool DisplayEnvironment::Available() const {
    // "xcb:arguments" names the platform before the colon.
    const std::string platform = qtPlatform.substr(0, qtPlatform.find(':'));
    // rfind at position 0 tests for a prefix, so any name starting with "wayland" counts as
    // Wayland. For example, "offscreen" succeeds without a display, while "xcb" or an empty value
    // depends on the display variables.
    if (!platform.empty() && platform != "xcb" && platform.rfind("wayland", 0) != 0) return true;
    return !display.empty() || !waylandDisplay.empty();
}

std::string NoDisplayLine(const DisplayEnvironment& environment) {
    // DISPLAY is named in preference to WAYLAND_DISPLAY when both are set.
    const std::string named = !environment.display.empty() ? environment.display : environment.waylandDisplay;
    const std::string problem = named.empty() ? "tabvane: no display to open the window on (DISPLAY is not set)."
                                              : "tabvane: cannot open the window on the display \"" + named + "\".";
    return problem + kCommandLineHint;
}

int StartWindowProgram(const char* argv0) {
    const DisplayEnvironment environment = DisplayEnvironment::Current();
    if (!environment.Available()) {
        std::cerr << NoDisplayLine(environment) << std::endl;
        return 1;
    }
    const std::string window = ProgramBeside(kWindowProgram);
    if (!FileExists(window)) {
        std::cerr << "tabvane: the window is not installed (no " << window << ")." << kCommandLineHint << std::endl;
        return 1;
    }
    char* const argv[] = {const_cast<char*>(argv0), nullptr};
    ::execv(window.c_str(), argv);
    std::cerr << "tabvane: cannot start " << window << ": " << SystemErrorText(errno) << "." << std::endl;
    return 1;
}

}  // namespace tabvane
