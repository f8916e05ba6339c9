#pragma once

#include <string>

namespace tabvane {

class UIServices;

// The folder of the running program, ending in "/".
std::string ProgramFolder();

// Opens a help path (WindowTexts.h: "<file>::<topic>") with the desktop:
// the file part is opened when it exists; otherwise the user is told that
// the help file is not installed. Never raises.
void OpenHelp(UIServices& services, const std::string& helpPath);

// Opens a file with the desktop when it exists; otherwise tells the user
// that it does not exist. When the desktop has no opener (xdg-open), says
// so. Never raises.
void OpenExistingFile(UIServices& services, const std::string& path);

}  // namespace tabvane
