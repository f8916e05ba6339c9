/*
 * Answers a launch request with a message that the wizard of that convert kind is unavailable; the
 * second argument is ignored.
 */
#include "ui/ConvertLauncher.h"

#include "ui/ConvertKinds.h"
#include "ui/UIServices.h"

namespace tabvane {

void TUnavailableConvertLauncher::Launch(const std::string& convertType, const std::string&) {
    services_.ShowMessage("The " + ConvertKindOf(convertType).wizardCaption +
                          " wizard is not available in this version of Tabvane.");
}

}  // namespace tabvane
