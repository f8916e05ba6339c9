#include "ui/MainWindowStart.h"

#include "app/WindowProgram.h"
#include "app/ZIVeDI.h"
#include "log/ErrorWindow.h"
#include "platform/Error.h"
#include "ui/GuardedApplication.h"
#include "ui/MainWindow.h"
#include "ui/QtStartGuard.h"

#include <QMessageBox>

#include <memory>

namespace tabvane {

void RunMainWindow(TZIVeDI& app) {
    const DisplayEnvironment display = DisplayEnvironment::Current();
    if (!display.Available()) throw Error(NoDisplayLine(display));
    int argc = 1;
    std::string program = app.AppName();
    char* argv[] = {program.data(), nullptr};
    std::unique_ptr<GuardedApplication> application;
    {
        const QtStartGuard guard(NoDisplayLine(display));
        application = std::make_unique<GuardedApplication>(
            argc, argv, [&app](const std::exception& error) { app.HandleException(error); });
    }
    QApplication::setApplicationName("Tabvane");
    QApplication::setApplicationDisplayName("Tabvane");
    SetErrorPresenter([](const std::string& text) {
        QMessageBox::critical(QApplication::activeWindow(), "Tabvane", QString::fromStdString(text));
    });
    MainWindow mainWindow;
    mainWindow.show();
    QApplication::exec();
    SetErrorPresenter(nullptr);
}

}  // namespace tabvane
