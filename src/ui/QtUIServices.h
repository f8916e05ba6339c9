#pragma once

#include "ui/WindowServices.h"

namespace tabvane {

// The desktop's WindowServices: Qt's message boxes and standard dialogs, each
// over the active window; xdg-open for opening files (false when it is not
// installed); QDialog::exec for modal dialogs.
class QtUIServices : public WindowServices {
public:
    void ShowMessage(const std::string& text) override;
    void ShowError(const std::string& title, const std::string& text) override;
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
};

}  // namespace tabvane
