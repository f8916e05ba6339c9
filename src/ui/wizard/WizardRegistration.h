#pragma once

namespace tabvane {

// Registers the window parts of the conversion wizards (pages, packages,
// controllers, the view configuration) with the type registry under the
// names the session object factory asks for ("UOpenTableDlg.TOpenTableDlg").
// Called once at the start of window mode; later calls change nothing.
void RegisterWizardParts();

}  // namespace tabvane
