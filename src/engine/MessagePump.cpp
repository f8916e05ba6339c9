/*
 * Holds one process-wide pump function; PumpMessages calls it only when one is installed, and an
 * empty function means none.
 */
#include "engine/MessagePump.h"

namespace tabvane {
namespace {
std::function<void()>& Pump() {
    static std::function<void()> pump;
    return pump;
}
}  // namespace

void SetMessagePump(std::function<void()> pump) { Pump() = std::move(pump); }

void PumpMessages() {
    if (Pump()) Pump()();
}

bool PumpsMessages() { return static_cast<bool>(Pump()); }

}  // namespace tabvane
