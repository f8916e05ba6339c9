/*
 * Finds the program's folder and opens help and other files through UIServices. Each failure (a
 * missing file, or an opener that does not start) becomes a message to the user, not an exception.
 */
#include "uilogic/HelpFiles.h"

#include "batch/BatchOptions.h"
#include "platform/Files.h"
#include "uilogic/UIServices.h"
#include "uilogic/WindowTexts.h"

namespace tabvane {

std::string ProgramFolder() { return ExtractFilePath(ExePath()); }

void OpenHelp(UIServices& services, const std::string& helpPath) {
    const std::string file = HelpFileOf(helpPath);
    if (!FileExists(file)) {
        services.ShowMessage("The help file \"" + file + "\" is not installed.");
        return;
    }
    // OpenExistingFile checks for the file again and also reports when the system opener fails.
    OpenExistingFile(services, file);
}

void OpenExistingFile(UIServices& services, const std::string& path) {
    if (!FileExists(path)) {
        services.ShowMessage("The file \"" + path + "\" does not exist.");
        return;
    }
    if (!services.OpenWithSystem(path)) {
        services.ShowMessage("Cannot open \"" + path +
                             "\": the desktop's opener (xdg-open) is not installed or could not start.");
    }
}

}  // namespace tabvane
