/*
 * Gives wizard UI packages their environment, throwing an Error when it was never set, and builds
 * the message for a failed type cast.
 */
#include "ui/wizard/UIPackage.h"

#include "platform/Error.h"

namespace tabvane {

const TWizardEnvironment& TUIPackage::Environment() const {
    if (!environment_) throw Error(ClassName() + " was not given the wizard's environment.");
    return *environment_;
}

void ThrowWizardCastError(const std::string& declared, const std::string& required, const std::string& real) {
    // For example: "Cast Error: A to B, Real type: C".
    throw Error("Cast Error: " + declared + " to " + required + ", Real type: " + real);
}

}  // namespace tabvane
