#include "ui/ZIVeDI.h"

#include "log/ErrorWindow.h"
#include "session/ZIVeDISessionObjectFactory.h"
#include "ui/GuardedApplication.h"
#include "ui/MainWindow.h"

#include <QMessageBox>

namespace tabvane {

void TZIVeDI::RunWindow() {
    int argc = 1;
    std::string program = AppName();
    char* argv[] = {program.data(), nullptr};
    GuardedApplication application(argc, argv, [this](const std::exception& error) { HandleException(error); });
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

bool TZIVeDI::FixedDateTimeText() const { return true; }

std::unique_ptr<TSessionObjectFactory> TZIVeDI::NewSessionObjectFactory() const {
    return std::make_unique<TZIVeDISessionObjectFactory>();
}

}  // namespace tabvane
