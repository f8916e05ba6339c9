/*
 * Hands packages their wizard environment, looked up through PartOfEnvironment under the package's
 * class name, and raises the wizard's cast error.
 */
#include "uilogic/wizard/UIPackage.h"

#include "platform/Error.h"
#include "uilogic/wizard/EnvironmentPart.h"

namespace tabvane {

const TWizardEnvironment& TUIPackage::Environment() const {
    return PartOfEnvironment(environment_, ClassName());
}

void ThrowWizardCastError(const std::string& declared, const std::string& required, const std::string& real) {
    throw Error("Cast Error: " + declared + " to " + required + ", Real type: " + real);
}

}  // namespace tabvane
