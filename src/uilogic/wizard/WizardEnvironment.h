#pragma once

#include <functional>
#include <memory>
#include <string>

namespace tabvane {

class TControlForm;
class TConvertSessionObjectFactory;
class TCreateTableDialog;
class TDBObjectFactory;
class TSessionManager;
class UIServices;

// A dialog the wizard shows modally: its controls, as a form the packages
// bind to, and showing it.
class TModalForm {
public:
    virtual ~TModalForm() = default;
    virtual TControlForm& Controls() = 0;
    // Shows the dialog modally; true when the user accepts it ("OK").
    virtual bool ShowModal() = 0;
};

// The windows a conversion wizard opens besides its pages, and the window
// thread it runs on, as its Qt-free parts ask for them. The window layer
// implements it for one wizard.
class TWizardWindows {
public:
    virtual ~TWizardWindows() = default;
    // Runs the statement on a side's connection (source or target) in an
    // SQL window shown modally.
    virtual void ShowQueryModal(TDBObjectFactory& side, bool source, const std::string& sql) = 0;
    // The create-table dialog of the wizard.
    virtual TCreateTableDialog& CreateTableDialog() = 0;
    // A new "Map Fields" dialog: the column-mapping grid of one table of a
    // set (the controls of the field map's package), OK and Cancel.
    virtual std::unique_ptr<TModalForm> NewMapFieldsDialog() = 0;
    // The application's title (what the desktop shows for the program).
    virtual void SetApplicationTitle(const std::string& title) = 0;
    // Runs the call later on the window thread, after the calls posted
    // before it; may be called from any thread. Calls still waiting when
    // the wizard goes are dropped.
    virtual void Post(std::function<void()> call) = 0;
};

// What the parts of a conversion wizard work with, all borrowed from the
// wizard: the session object factory (its context names both sides'
// databases), the services that show boxes and dialogs, the wizard's
// other windows, and the session manager that saves sessions through the
// window (none where sessions are not saved).
struct TWizardEnvironment {
    TConvertSessionObjectFactory& factory;
    UIServices& services;
    TWizardWindows& windows;
    TSessionManager* sessions = nullptr;
};

}  // namespace tabvane
