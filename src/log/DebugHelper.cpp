/*
 * Manages two memory appenders on the "Global" logger. One is a large debug buffer kept for the
 * whole process. The other is a small error capture that is attached and detached around window
 * mode. Each is reached through an accessor holding a unique_ptr, where null means not attached,
 * so every query before attachment returns empty text or false.
 */
#include "log/DebugHelper.h"

#include "log/ErrorWindow.h"

#include <memory>

namespace tabvane {
namespace {

constexpr std::size_t kDebugBufferSize = 524288;
// Small, since a single error line already makes it non-empty, which is all HasErrors needs.
constexpr std::size_t kErrorCaptureSize = 1024;

std::unique_ptr<TMemoryLogAppender>& DebugBuffer() {
    // Never freed: it stays attached to "Global" until the process ends.
    static auto* buffer = new std::unique_ptr<TMemoryLogAppender>();
    return *buffer;
}

std::unique_ptr<TMemoryLogAppender>& ErrorCapture() {
    static std::unique_ptr<TMemoryLogAppender> buffer;
    return buffer;
}

}  // namespace

void TDebugHelper::Start() {
    if (DebugBuffer()) return;
    DebugBuffer() = std::make_unique<TMemoryLogAppender>(kDebugBufferSize, LogLevel::Debug);
    GetGlobalLogger().AddAppender(*DebugBuffer());
}

std::string TDebugHelper::GetLog() { return DebugBuffer() ? DebugBuffer()->GetText() : std::string(); }

void TDebugHelper::ClearLog() {
    if (DebugBuffer()) DebugBuffer()->Clear();
}

void TExceptionStat::AttachErrorCapture() {
    if (ErrorCapture()) return;
    ErrorCapture() = std::make_unique<TMemoryLogAppender>(kErrorCaptureSize, LogLevel::Error);
    GetGlobalLogger().AddAppender(*ErrorCapture());
}

void TExceptionStat::DetachErrorCapture() {
    if (!ErrorCapture()) return;
    // Detached before it is freed, since the logger keeps only a raw pointer to it.
    GetGlobalLogger().RemoveAppender(*ErrorCapture());
    ErrorCapture().reset();
}

bool TExceptionStat::HasErrors() { return ErrorCapture() && !ErrorCapture()->IsEmpty(); }

void TExceptionStat::ClearErrors() {
    if (ErrorCapture()) ErrorCapture()->Clear();
}

void TExceptionStat::CheckErrors(const std::string& message) {
    if (!HasErrors()) return;
    // Cleared after showing, so the next check does not report the same errors again.
    ShowErrorWindow(message);
    ClearErrors();
}

}  // namespace tabvane
