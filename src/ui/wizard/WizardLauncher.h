#pragma once

#include "uilogic/ConvertLauncher.h"

namespace tabvane {

class TSessionObjectFactory;
class WindowServices;

// The wizard and session commands of the main window: a new session or a
// saved one of a one-to-one convert type ("TableToTable", "QueryToTable")
// opens its wizard over the active window (a saved one at its summary);
// a saved session whose file is gone is named and nothing opens; the other
// kinds say that this version cannot open them yet. Borrows the factory
// and the services.
class TWizardLauncher : public TConvertLauncher {
public:
    TWizardLauncher(TSessionObjectFactory& factory, WindowServices& services) : factory_(factory), services_(services) {}
    void Launch(const std::string& convertType, const std::string& sessionFile) override;

private:
    TSessionObjectFactory& factory_;
    WindowServices& services_;
};

}  // namespace tabvane
