#pragma once

#include "session/SessionSaver.h"

#include <QDialog>

class QLabel;
class QLineEdit;

namespace tabvane {

class WindowServices;

// "Save Session": the description of the session, the "Session File" box
// with a browse button (a file dialog through the services, with the
// session's filter and extension), and "OK", "Save && Make Batch File" and
// Cancel. OK and the batch button check the name (CheckSessionFileName):
// the box then shows the completed name; a refused name is said in a
// message and the dialog stays open with the box focused; a passed one
// closes the dialog with Result() telling which button did it. Cancel and
// Escape close it without a name.
class TSessionSaveDlg : public QDialog {
public:
    TSessionSaveDlg(const TSaveDialogRequest& request, WindowServices& services, QWidget* parent = nullptr);

    // Cancel until OK or the batch button closed the dialog.
    const TSaveDialogResult& Result() const { return result_; }
    QLineEdit& FileBox() const { return *fileBox_; }

private:
    void Confirm(TSaveDialogResult::Button button);
    void Browse();

    TSaveDialogRequest request_;
    WindowServices& services_;
    QLineEdit* fileBox_;
    TSaveDialogResult result_;
};

// The window's side of saving sessions: the confirmation through the
// services and the save dialog shown modally through them, over the
// active window. Borrows the services.
class TSessionSaveUI : public ISessionSaveUI {
public:
    explicit TSessionSaveUI(WindowServices& services) : services_(services) {}
    bool ConfirmYesNo(const std::string& text) override;
    TSaveDialogResult ShowSaveDialog(const TSaveDialogRequest& request) override;

private:
    WindowServices& services_;
};

}  // namespace tabvane
