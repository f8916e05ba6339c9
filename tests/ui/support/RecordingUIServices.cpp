#include "ui/support/RecordingUIServices.h"

#include <QDialog>

#include <gtest/gtest.h>

namespace tabvane::test {

bool RecordingUIServices::ConfirmOkCancel(const std::string& text) {
    questions.push_back(text);
    return confirmAnswer;
}

bool RecordingUIServices::ConfirmYesNo(const std::string& text) {
    questions.push_back(text);
    return confirmAnswer;
}

bool RecordingUIServices::ConfirmIrreversible(const std::string& text) {
    questions.push_back(text);
    irreversibleQuestions.push_back(text);
    return confirmAnswer;
}

UIServices::UnsavedChoice RecordingUIServices::AskAboutUnsaved(const std::string& text) {
    unsavedQuestions.push_back(text);
    return unsavedAnswer;
}

std::optional<std::string> RecordingUIServices::InputBox(const std::string& caption, const std::string&,
                                                         const std::string&) {
    inputs.push_back(caption);
    return inputAnswer;
}

std::optional<std::string> RecordingUIServices::NextFileAnswer(const FileDialogRequest& request) {
    fileDialogs.push_back(request.caption);
    if (fileAnswers.empty()) return std::nullopt;
    std::optional<std::string> answer = fileAnswers.front();
    fileAnswers.pop_front();
    return answer;
}

std::optional<std::string> RecordingUIServices::ChooseOpenFile(const FileDialogRequest& request) {
    return NextFileAnswer(request);
}

std::optional<std::string> RecordingUIServices::ChooseSaveFile(const FileDialogRequest& request) {
    return NextFileAnswer(request);
}

std::optional<std::string> RecordingUIServices::ChooseFolder(const std::string&, const std::string&) {
    return folderAnswer;
}

bool RecordingUIServices::OpenWithSystem(const std::string& path) {
    if (!canOpenFiles) return false;
    opened.push_back(path);
    return true;
}

int RecordingUIServices::ShowModal(QDialog& dialog) {
    const std::string name = dialog.objectName().toStdString();
    modals.push_back(name);
    const auto handler = handlers_.find(name);
    if (handler == handlers_.end()) {
        ADD_FAILURE() << "the test does not answer the dialog \"" << name << "\"";
        return QDialog::Rejected;
    }
    dialog.setResult(QDialog::Rejected);
    dialog.show();
    // A copy: the handler may replace itself.
    const ModalHandler play = handler->second;
    play(dialog);
    const int result = dialog.result();
    if (dialog.isVisible()) dialog.hide();
    return result;
}

}  // namespace tabvane::test
