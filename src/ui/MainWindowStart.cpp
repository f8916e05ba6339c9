/*
 * Starts window mode: it stops with an Error when no display is named, creates the Qt application
 * under a guard that turns a display failure into one line and exit status 1, then runs the main
 * window.
 */
#include "ui/MainWindowStart.h"

#include "app/WindowProgram.h"
#include "app/ZIVeDI.h"
#include "platform/Error.h"
#include "ui/QtStartGuard.h"
#include "ui/WindowMode.h"

#include <memory>

namespace tabvane {

void StartWindowMode(TZIVeDI& app) {
    const DisplayEnvironment display = DisplayEnvironment::Current();
    if (!display.Available()) throw Error(NoDisplayLine(display));
    std::unique_ptr<GuardedApplication> application;
    {
        const QtStartGuard guard(NoDisplayLine(display));
        application = MakeQtApplication(app);
    }
    RunMainWindow(app);
}

}  // namespace tabvane
