/*
 * Answers every launch with a message naming the kind's wizard caption; the session file argument
 * is ignored.
 */
#include "uilogic/ConvertLauncher.h"

#include "uilogic/ConvertKinds.h"
#include "uilogic/UIServices.h"

namespace tabvane {

void TUnavailableConvertLauncher::Launch(const std::string& convertType, const std::string&) {
    services_.ShowMessage("The " + ConvertKindOf(convertType).wizardCaption +
                          " wizard is not available in this version of Tabvane.");
}

}  // namespace tabvane
