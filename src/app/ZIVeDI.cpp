/*
 * Runs the window when one is installed and supplies the product's session object factory. The
 * installed start function lives in a function-local static that SetWindowStart replaces and
 * RunWindow calls.
 */
#include "app/ZIVeDI.h"

#include "platform/Error.h"
#include "session/ZIVeDISessionObjectFactory.h"

namespace tabvane {
namespace {

TZIVeDI::WindowStart& InstalledWindowStart() {
    // Created on first use and shared by every call, so a start installed once serves every later
    // RunWindow.
    static TZIVeDI::WindowStart start;
    return start;
}

}  // namespace

void TZIVeDI::SetWindowStart(WindowStart start) { InstalledWindowStart() = std::move(start); }

void TZIVeDI::RunWindow() {
    if (!InstalledWindowStart()) throw Error("This program has no window; run a session with name=value arguments.");
    InstalledWindowStart()(*this);
}

bool TZIVeDI::FixedDateTimeText() const { return true; }

std::unique_ptr<TSessionObjectFactory> TZIVeDI::NewSessionObjectFactory() const {
    return std::make_unique<TZIVeDISessionObjectFactory>();
}

}  // namespace tabvane
