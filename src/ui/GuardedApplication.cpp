/*
 * Overrides QApplication::notify so exceptions thrown while an event is delivered go to the
 * handler; anything other than a std::exception arrives as runtime_error "Unknown error", and the
 * event is reported unhandled (false).
 */
#include "ui/GuardedApplication.h"

#include <stdexcept>

namespace tabvane {

GuardedApplication::GuardedApplication(int& argc, char** argv, ExceptionHandler handler)
    : QApplication(argc, argv), handler_(std::move(handler)) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        handler_(error);
    } catch (...) {
        handler_(std::runtime_error("Unknown error"));
    }
    return false;
}

}  // namespace tabvane
