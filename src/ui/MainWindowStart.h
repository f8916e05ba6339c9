#pragma once

namespace tabvane {

class TZIVeDI;

// The window mode of the application: starts Qt, shows the main window
// and returns when it closes. Without a usable display it ends the process
// with one line on standard error and exit status 1, never with an abort.
void RunMainWindow(TZIVeDI& app);

}  // namespace tabvane
