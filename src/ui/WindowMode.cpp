#include "ui/WindowMode.h"

#include "app/DBConvertApp.h"
#include "batch/TaskScheduler.h"
#include "db/DBFacade.h"
#include "log/ErrorWindow.h"
#include "ui/BatchFileDialogs.h"
#include "ui/LogonForms.h"
#include "ui/MainForm.h"
#include "ui/QtUIServices.h"
#include "ui/SessionSaveDlg.h"
#include "ui/SlotGuard.h"
#include "ui/WindowThread.h"
#include "ui/wizard/WizardLauncher.h"
#include "ui/wizard/WizardRegistration.h"
#include "uilogic/ConvertLauncher.h"

#include <QObject>

namespace tabvane {
namespace {

// Removes what RunMainWindow installed, however it ends.
struct WindowModeInstallation {
    WindowModeInstallation(TDBConvertApp& app, WindowServices& services) : app_(app), saveUI_(services) {
        app.SessionManager().SetUI(&saveUI_);
        SetEscapedExceptionHandler([&app](const std::exception& error) { app.HandleException(error); });
        // A conversion runs on a thread of its own; its error window shows
        // on the window thread.
        SetErrorPresenter(OnWindowThread(
            windowThread_, [&services](const std::string& text) { services.ShowError("Tabvane", text); }));
    }
    ~WindowModeInstallation() {
        app_.SessionManager().SetBatchFileMaker(nullptr);
        app_.SessionManager().SetUI(nullptr);
        SetErrorPresenter(nullptr);
        SetEscapedExceptionHandler(nullptr);
    }
    TDBConvertApp& app_;
    TSessionSaveUI saveUI_;  // the session manager asks through it
    QObject windowThread_;
};

}  // namespace

std::unique_ptr<GuardedApplication> MakeQtApplication(TApp& app) {
    // Qt keeps the argument count and vector for the application's life.
    static std::string program;
    static int argc = 1;
    static char* argv[] = {nullptr, nullptr};
    program = app.AppName();
    argv[0] = program.data();
    auto application = std::make_unique<GuardedApplication>(
        argc, argv, [&app](const std::exception& error) { app.HandleException(error); });
    // No display name: Qt would append it to every window's caption.
    QApplication::setApplicationName("Tabvane");
    return application;
}

void RunMainWindow(TDBConvertApp& app, WindowModeParts parts) {
    RegisterLogonForms();
    RegisterWizardParts();
    WindowModeInstallation installation(app, parts.services);
    TMainForm mainForm({app, parts.services, parts.launcher, parts.scheduler, nullptr, nullptr});
    app.SessionManager().SetBatchFileMaker(&mainForm.BatchFileDialogs());
    mainForm.show();
    QApplication::exec();
}

void RunMainWindow(TDBConvertApp& app) {
    QtUIServices services;
    TWizardLauncher launcher(app.SessionObjectFactory(), services);
    CrontabScheduler scheduler;
    RunMainWindow(app, {services, launcher, scheduler});
}

}  // namespace tabvane
