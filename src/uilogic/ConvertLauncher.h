#pragma once

#include <string>

namespace tabvane {

class UIServices;

// Where the wizard and session commands of the windows go: opens the
// conversion wizard of a convert type ("TableToTable", "QueryToTable",
// "TableSetToTableSet", "TableSetToTable"), empty or with a saved session.
class TConvertLauncher {
public:
    virtual ~TConvertLauncher() = default;
    // sessionFile: the session to open in the wizard; empty for a new one.
    virtual void Launch(const std::string& convertType, const std::string& sessionFile) = 0;
};

// The launcher while the program has no conversion wizards: it says so.
class TUnavailableConvertLauncher : public TConvertLauncher {
public:
    explicit TUnavailableConvertLauncher(UIServices& services) : services_(services) {}
    void Launch(const std::string& convertType, const std::string& sessionFile) override;

private:
    UIServices& services_;
};

}  // namespace tabvane
