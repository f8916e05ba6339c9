#include "ui/wizard/WizardLauncher.h"

#include "platform/Error.h"
#include "platform/Files.h"
#include "session/ConvertSessionObjectFactory.h"
#include "session/ConvertType.h"
#include "ui/WindowServices.h"
#include "ui/wizard/ConvertWizard.h"

#include <QApplication>

namespace tabvane {

void TWizardLauncher::Launch(const std::string& convertType, const std::string& sessionFile) {
    const std::unique_ptr<TConvertTypeOptions> type = NewConvertType(convertType);
    if (!(type->IsOneToOne() || type->IsNToOne() || type->IsNToN())) {
        TUnavailableConvertLauncher(services_).Launch(convertType, sessionFile);
        return;
    }
    // A session file that has gone would open as an empty session that
    // cannot run: say so, as the command line does, and open nothing.
    if (!sessionFile.empty() && !FileExists(sessionFile)) {
        services_.ShowMessage("session file: " + sessionFile + " not exists.");
        return;
    }
    auto* factory = dynamic_cast<TConvertSessionObjectFactory*>(&factory_);
    if (!factory) throw Error("The session object factory makes no conversion wizards.");
    const std::unique_ptr<TConvertWizard> wizard =
        TConvertWizard::New(convertType, *factory, services_, QApplication::activeWindow());
    if (sessionFile.empty()) {
        wizard->RunNew();
    } else {
        wizard->RunFile(sessionFile);
    }
}

}  // namespace tabvane
