/*
 * Each dialog method records the text or caption it gets and returns the answer the test stored in
 * the public fields; ConfirmIrreversible records into both questions and irreversibleQuestions.
 * Open and save dialogs share one queue of answers, so they are consumed in the order the dialogs
 * appear.
 */
#include "ui/support/RecordingUIServices.h"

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
    // With the queue empty each further file dialog answers nullopt, like a cancelled dialog; the
    // caption is recorded either way.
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
    // When canOpenFiles is false the path is not recorded, so opened lists only successful opens.
    if (!canOpenFiles) return false;
    opened.push_back(path);
    return true;
}

}  // namespace tabvane::test
