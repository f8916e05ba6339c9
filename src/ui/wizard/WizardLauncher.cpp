#include "ui/wizard/WizardLauncher.h"

#include "platform/Error.h"
#include "session/ConvertSessionObjectFactory.h"
#include "session/ConvertType.h"
#include "ui/UIServices.h"
#include "ui/wizard/ConvertWizard.h"

#include <QApplication>

namespace tabvane {

void TWizardLauncher::Launch(const std::string& convertType, const std::string& sessionFile) {
    const std::unique_ptr<TConvertTypeOptions> type = NewConvertType(convertType);
    if (!sessionFile.empty() || !(type->IsOneToOne() || type->IsNToOne() || type->IsNToN())) {
        TUnavailableConvertLauncher(services_).Launch(convertType, sessionFile);
        return;
    }
    auto* factory = dynamic_cast<TConvertSessionObjectFactory*>(&factory_);
    if (!factory) throw Error("The session object factory makes no conversion wizards.");
    const std::unique_ptr<TConvertWizard> wizard =
        TConvertWizard::New(convertType, *factory, services_, QApplication::activeWindow());
    wizard->RunNew();
}

}  // namespace tabvane
