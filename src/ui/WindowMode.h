#pragma once

#include "ui/GuardedApplication.h"

#include <memory>

namespace tabvane {

class TApp;
class TConvertLauncher;
class TDBConvertApp;
class TaskScheduler;
class WindowServices;

// Window mode in two steps, so that tests can make their own Qt
// application and run the real main window on it.

// The process's Qt application ("Tabvane"), whose escaping exceptions go
// to the application object's handler. One per process.
std::unique_ptr<GuardedApplication> MakeQtApplication(TApp& app);

// What the main window is run with.
struct WindowModeParts {
    WindowServices& services;
    TConvertLauncher& launcher;
    TaskScheduler& scheduler;
};

// Runs the main window on the Qt application until it closes: registers
// the logon pages and the wizards' parts, routes escaped exceptions to the
// application's handler and the error window to the services' error box
// (on the window thread), lends the session
// manager the batch-file dialogs, shows the main window and runs the
// message loop. Everything it installs is removed again afterwards.
void RunMainWindow(TDBConvertApp& app, WindowModeParts parts);
// The same with the desktop's services, the crontab and the conversion
// wizards.
void RunMainWindow(TDBConvertApp& app);

}  // namespace tabvane
