#pragma once

#include "uilogic/UIServices.h"

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tabvane::test {

// The UI services of the window tests: every box is recorded and
// answered from what the test set up, and "show modal" shows the dialog,
// runs the test's handler for the dialog's object name (which plays the
// user: fills controls, clicks buttons) and returns the dialog's result.
// No nested event loop runs. A dialog without a handler fails the test
// and is cancelled.
class RecordingUIServices : public UIServices {
public:
    using ModalHandler = std::function<void(QDialog& dialog)>;

    // ---- what was shown, in order ----
    std::vector<std::string> messages;   // ShowMessage texts
    std::vector<std::string> errors;     // ShowError: title + ": " + text
    std::vector<std::string> questions;  // ConfirmOkCancel, ConfirmYesNo and ConfirmIrreversible texts
    std::vector<std::string> irreversibleQuestions;  // ConfirmIrreversible texts (Cancel the default)
    std::vector<std::string> unsavedQuestions;       // AskAboutUnsaved texts
    std::vector<std::string> inputs;     // InputBox captions
    std::vector<std::string> fileDialogs;  // ChooseOpenFile / ChooseSaveFile captions
    std::vector<std::string> opened;     // OpenWithSystem paths
    std::vector<std::string> modals;     // object names of dialogs shown modally

    // ---- the user's answers ----
    bool confirmAnswer = true;
    UnsavedChoice unsavedAnswer = UnsavedChoice::Discard;
    bool canOpenFiles = true;  // an opener (xdg-open) is installed
    std::optional<std::string> inputAnswer;
    std::deque<std::optional<std::string>> fileAnswers;  // one per file dialog; none when empty
    std::optional<std::string> folderAnswer;
    // The handler of the modal dialogs with this object name, until replaced.
    void OnModal(const std::string& objectName, ModalHandler handler) { handlers_[objectName] = std::move(handler); }
    // Removes every handler.
    void ClearModalHandlers() { handlers_.clear(); }

    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    void ShowError(const std::string& title, const std::string& text) override { errors.push_back(title + ": " + text); }
    bool ConfirmOkCancel(const std::string& text) override;
    bool ConfirmYesNo(const std::string& text) override;
    bool ConfirmIrreversible(const std::string& text) override;
    UnsavedChoice AskAboutUnsaved(const std::string& text) override;
    std::optional<std::string> InputBox(const std::string& caption, const std::string& prompt,
                                        const std::string& value) override;
    std::optional<std::string> ChooseOpenFile(const FileDialogRequest& request) override;
    std::optional<std::string> ChooseSaveFile(const FileDialogRequest& request) override;
    std::optional<std::string> ChooseFolder(const std::string& caption, const std::string& folder) override;
    bool OpenWithSystem(const std::string& path) override;
    int ShowModal(QDialog& dialog) override;

private:
    std::optional<std::string> NextFileAnswer(const FileDialogRequest& request);

    std::map<std::string, ModalHandler> handlers_;
};

}  // namespace tabvane::test
