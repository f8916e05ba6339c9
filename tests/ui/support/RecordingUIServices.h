#pragma once

#include "uilogic/UIServices.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace tabvane::test {

// The UI services of the tests: every box is recorded and answered from
// what the test set up. No Qt: the widget-free tests use it as it is, the
// window tests through RecordingWindowServices.
class RecordingUIServices : public virtual UIServices {
public:
    // ---- what was shown, in order ----
    std::vector<std::string> messages;   // ShowMessage texts
    std::vector<std::string> errors;     // ShowError: title + ": " + text
    std::vector<std::string> questions;  // ConfirmOkCancel, ConfirmYesNo and ConfirmIrreversible texts
    std::vector<std::string> irreversibleQuestions;  // ConfirmIrreversible texts (Cancel the default)
    std::vector<std::string> unsavedQuestions;       // AskAboutUnsaved texts
    std::vector<std::string> inputs;     // InputBox captions
    std::vector<std::string> fileDialogs;  // ChooseOpenFile / ChooseSaveFile captions
    std::vector<std::string> opened;     // OpenWithSystem paths

    // ---- the user's answers ----
    bool confirmAnswer = true;
    UnsavedChoice unsavedAnswer = UnsavedChoice::Discard;
    bool canOpenFiles = true;  // an opener (xdg-open) is installed
    std::optional<std::string> inputAnswer;
    std::deque<std::optional<std::string>> fileAnswers;  // one per file dialog; none when empty
    std::optional<std::string> folderAnswer;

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

private:
    std::optional<std::string> NextFileAnswer(const FileDialogRequest& request);
};

}  // namespace tabvane::test
