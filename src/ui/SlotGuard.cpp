#include "ui/SlotGuard.h"

#include "log/ErrorWindow.h"
#include "log/Logger.h"
#include "platform/Error.h"

#include <stdexcept>

namespace tabvane {
namespace {

EscapedExceptionHandler& Handler() {
    static EscapedExceptionHandler handler;
    return handler;
}

void Handle(const std::exception& error) {
    if (dynamic_cast<const SilentAbort*>(&error)) return;
    if (Handler()) {
        Handler()(error);
        return;
    }
    GetGlobalLogger().Error(error.what());
    ShowErrorWindow(error.what());
}

}  // namespace

void SetEscapedExceptionHandler(EscapedExceptionHandler handler) { Handler() = std::move(handler); }

void RunGuarded(const std::function<void()>& slot) noexcept {
    try {
        try {
            slot();
        } catch (const std::exception& error) {
            Handle(error);
        } catch (...) {
            Handle(std::runtime_error("Unknown error"));
        }
    } catch (...) {
        // The handler itself failed (a log that cannot be written): nothing
        // may cross Qt, and there is nowhere left to report it.
    }
}

}  // namespace tabvane
