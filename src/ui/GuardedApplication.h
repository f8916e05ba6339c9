#pragma once

#include <QApplication>

#include <exception>
#include <functional>

namespace tabvane {

// The Qt application object, with every exception that escapes an event
// handler routed to the application's exception handler instead of ending
// the process.
class GuardedApplication : public QApplication {
public:
    using ExceptionHandler = std::function<void(const std::exception&)>;

    GuardedApplication(int& argc, char** argv, ExceptionHandler handler);

    bool notify(QObject* receiver, QEvent* event) override;

private:
    ExceptionHandler handler_;
};

}  // namespace tabvane
