#pragma once

#include "log/MemoryLogAppender.h"

#include <string>

namespace tabvane {

// The debug buffer: a memory appender (threshold debug, 524288 characters)
// attached to the "Global" logger at start-up for the whole process. The
// log viewer and error reports show its text.
class TDebugHelper {
public:
    // Creates and attaches the buffer once; later calls do nothing.
    static void Start();
    static std::string GetLog();
    static void ClearLog();
};

// The error capture buffer: a memory appender (threshold error, 1024
// characters) attached to "Global" only while window mode runs. Anything
// logged at error level during a conversion makes HasErrors true, and the
// executor then shows "Convert Has Exception." through CheckErrors.
class TExceptionStat {
public:
    // Attaches / detaches and frees the buffer (window mode only).
    static void AttachErrorCapture();
    static void DetachErrorCapture();

    // True when the buffer exists and holds text.
    static bool HasErrors();
    static void ClearErrors();
    // When HasErrors: shows message in the error window, then ClearErrors.
    static void CheckErrors(const std::string& message);
};

}  // namespace tabvane
