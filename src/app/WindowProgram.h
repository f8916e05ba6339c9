#pragma once

#include <string>

namespace tabvane {

// What the process's environment says about a display for the window.
struct DisplayEnvironment {
    std::string display;         // DISPLAY (X11)
    std::string waylandDisplay;  // WAYLAND_DISPLAY
    std::string qtPlatform;      // QT_QPA_PLATFORM

    static DisplayEnvironment Current();

    // True when a display is named, or the window toolkit is told to draw
    // without one (a platform other than xcb and wayland: offscreen, vnc, ...).
    bool Available() const;
};

// The one line a start without a usable display prints: that there is no
// display (or which one could not be opened) and how to run a session from
// the command line instead.
std::string NoDisplayLine(const DisplayEnvironment& environment);

// The command-line program's start without arguments: hands the process
// over to the window program installed beside it (same argv[0], so the
// application keeps its name). Returns only when it cannot, after one line
// on standard error: no display, no window program installed, or the
// system refused to start it. The result is then the exit status 1.
int StartWindowProgram(const char* argv0);

}  // namespace tabvane
