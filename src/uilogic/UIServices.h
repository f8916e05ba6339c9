#pragma once

#include "uilogic/FileDialogRequest.h"

#include <optional>
#include <string>

namespace tabvane {

// What the windows ask of the desktop: message boxes, questions, input and
// file dialogs, opening a file with the desktop's program for it. Windows
// ask only through this interface (and WindowServices, which adds showing a
// dialog modally), so that tests answer in the user's place
// (tests/ui/support) and no test runs a nested event loop. QtUIServices is
// the desktop's implementation.
class UIServices {
public:
    virtual ~UIServices() = default;

    // An information box with an OK button.
    virtual void ShowMessage(const std::string& text) = 0;
    // An error box (error icon, OK) with its title.
    virtual void ShowError(const std::string& title, const std::string& text) = 0;
    // A question with OK and Cancel; true for OK.
    virtual bool ConfirmOkCancel(const std::string& text) = 0;
    // A question with Yes and No; true for Yes.
    virtual bool ConfirmYesNo(const std::string& text) = 0;
    // A question before something that cannot be undone (dropping a
    // table): OK and Cancel, Cancel the default button; true for OK.
    virtual bool ConfirmIrreversible(const std::string& text) = 0;
    // What to do with changes that were not saved.
    enum class UnsavedChoice { Save, Discard, Cancel };
    virtual UnsavedChoice AskAboutUnsaved(const std::string& text) = 0;
    // A one-line input box showing value; none when cancelled.
    virtual std::optional<std::string> InputBox(const std::string& caption, const std::string& prompt,
                                                const std::string& value) = 0;
    // A dialog choosing an existing file / a file to write / a folder; none
    // when cancelled. The name comes back as chosen: callers complete it
    // with WithDefaultExtension.
    virtual std::optional<std::string> ChooseOpenFile(const FileDialogRequest& request) = 0;
    virtual std::optional<std::string> ChooseSaveFile(const FileDialogRequest& request) = 0;
    virtual std::optional<std::string> ChooseFolder(const std::string& caption, const std::string& folder) = 0;
    // Opens the file with the program the desktop associates with it
    // (xdg-open); false when that cannot be started.
    virtual bool OpenWithSystem(const std::string& path) = 0;
};

}  // namespace tabvane
