#pragma once

#include <functional>

namespace tabvane {

// Long work on the main thread lets the window toolkit process pending
// messages after every record, so windows repaint and a Stop click is
// heard. The window layer installs the pump; a command-line run has none.
void SetMessagePump(std::function<void()> pump);
void PumpMessages();
// True while a pump is installed.
bool PumpsMessages();

}  // namespace tabvane
