#pragma once

#include "session/SessionPart.h"
#include "session/WizardPartNames.h"
#include "uilogic/wizard/WizardEnvironment.h"

#include <string>

namespace tabvane {

class TControlForm;

// The bundle of controls of one area of a conversion wizard, found by
// their names on a page (BindControls, through the page's TControlForm) and
// handed to the area's views.
// A required control that is missing fails with "Can not find '<name>' in
// '<page>'"; an optional one is simply absent. Area packages are created
// by name through the session object factory and receive the wizard's
// environment before they bind; they own the control adapters they make,
// the page owns the controls.
class TUIPackage : public TSessionPart {
public:
    static constexpr const char* kClassName = "TUIPackage";

    virtual std::string ClassName() const = 0;
    virtual void BindControls(TControlForm& form) = 0;

    // The wizard's environment (borrowed); packages made inside a package
    // receive it from that package.
    virtual void SetEnvironment(const TWizardEnvironment& environment) { environment_ = &environment; }
    // Error when none was given.
    const TWizardEnvironment& Environment() const;

private:
    const TWizardEnvironment* environment_ = nullptr;
};

// The base of every area package; a bare one binds nothing.
class TPartUIPackage : public TUIPackage {
public:
    static constexpr const char* kClassName = wizard_parts::kPartUIPackage;
    std::string ClassName() const override { return kClassName; }
    void BindControls(TControlForm& form) override { (void)form; }
};

// The package of the item map of shapes that have no item-mapping page.
class TNullItemMapUIPackage : public TPartUIPackage {
public:
    static constexpr const char* kClassName = wizard_parts::kNullItemMapUIPackage;
    std::string ClassName() const override { return kClassName; }
};

// "Cast Error: " + declared + " to " + required + ", Real type: " + real.
[[noreturn]] void ThrowWizardCastError(const std::string& declared, const std::string& required,
                                       const std::string& real);

// The package as the class a controller requires; the cast error above
// (declared "TPartUIPackage") otherwise.
template <typename Package>
Package& PackageAs(TUIPackage& package) {
    auto* typed = dynamic_cast<Package*>(&package);
    if (!typed) ThrowWizardCastError(TPartUIPackage::kClassName, Package::kClassName, package.ClassName());
    return *typed;
}

}  // namespace tabvane
