/*
 * Maps a logon status to its label text and colour; only the text depends on the use mode, and
 * only fumConfig changes it.
 */
#include "uilogic/LogonStatus.h"

namespace tabvane {

std::string LogonStatusText(LogonStatus status, TFormUseMode mode) {
    const bool config = mode == TFormUseMode::fumConfig;
    switch (status) {
        case LogonStatus::Connecting:
            return "Connecting ...";
        case LogonStatus::Connected:
            return config ? "Successful!" : "Connected.";
        case LogonStatus::NotConnected:
            return config ? "" : "Not Connected.";
        case LogonStatus::Failed:
            return "Cannot Connect.";
    }
    // Reached only for a value outside the enumerators, which gives an empty label.
    return {};
}

StatusColour LogonStatusColour(LogonStatus status) {
    if (status == LogonStatus::Connected) return StatusColour::Green;
    if (status == LogonStatus::Failed) return StatusColour::Red;
    return StatusColour::WindowText;
}

}  // namespace tabvane
