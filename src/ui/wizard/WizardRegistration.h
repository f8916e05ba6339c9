#pragma once

#include <span>
#include <string>

namespace tabvane {

// One window part of the conversion wizards under the name the session
// object factory asks for ("OpenTableDlg" for the class TOpenTableDlg).
struct WizardPart {
    const char* name;
    void (*registerClass)(const std::string& qualifiedName);
};

// Every part, pages first, then packages, then controllers.
std::span<const WizardPart> WizardParts();

// Registers the window parts of the conversion wizards (pages, packages,
// controllers, the view configuration) with the type registry under the
// names the session object factory asks for ("UOpenTableDlg.TOpenTableDlg").
// Called once at the start of window mode; later calls change nothing.
void RegisterWizardParts();

}  // namespace tabvane
