/*
 * Window-mode application object: it starts Qt, runs the main window, and supplies its own session
 * object factory.
 */
#include "ui/ZIVeDI.h"

#include "session/ZIVeDISessionObjectFactory.h"
#include "ui/WindowMode.h"

namespace tabvane {

void TZIVeDI::RunWindow() {
    // The Qt application lives until RunMainWindow returns.
    const std::unique_ptr<GuardedApplication> application = MakeQtApplication(*this);
    RunMainWindow(*this);
}

bool TZIVeDI::FixedDateTimeText() const { return true; }

std::unique_ptr<TSessionObjectFactory> TZIVeDI::NewSessionObjectFactory() const {
    return std::make_unique<TZIVeDISessionObjectFactory>();
}

}  // namespace tabvane
