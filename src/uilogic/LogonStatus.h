#pragma once

#include <string>

// How a logon page is used, and the status its label shows.
namespace tabvane {

// This product shows its pages only as fumMultiLogon, inside the combined
// logon dialog; the other modes lay a page out for a dialog of its own.
enum class TFormUseMode { fumConfig, fumSingleLogon, fumMultiLogon, fumSwitchLogon };

enum class LogonStatus { Connecting, Connected, NotConnected, Failed };

enum class StatusColour { WindowText, Green, Red };

// "Connecting ..."; connected: "Successful!" in fumConfig, "Connected."
// otherwise; not connected: "" in fumConfig, "Not Connected." otherwise;
// failed: "Cannot Connect.".
std::string LogonStatusText(LogonStatus status, TFormUseMode mode);
// Green when connected, red when failed, the window text colour otherwise.
StatusColour LogonStatusColour(LogonStatus status);

}  // namespace tabvane
