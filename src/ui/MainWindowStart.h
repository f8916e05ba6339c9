#pragma once

namespace tabvane {

class TZIVeDI;

// The window mode of the application: starts Qt, shows the main window
// and returns when it closes. Never an abort for want of a display: when
// the environment names none it raises Error with the one-line message
// (NoDisplayLine), which the program prints before it ends with status 1;
// when Qt cannot open the display named, the process ends here with that
// line on standard error and status 1.
void StartWindowMode(TZIVeDI& app);

}  // namespace tabvane
