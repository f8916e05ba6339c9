#pragma once

#include "session/WizardPartNames.h"
#include "ui/wizard/WizardPage.h"

#include <functional>

class QLabel;

namespace tabvane {

// The run page of the one-item wizards: the status line (lblNotify), the
// progress bar (pbConvert), the percent (lblPercent), the message
// (lblMessage, blue) and the "Output" lines (memOutput), with "Back",
// "Stop", "Close" ("Close wizard and see import results"), "Save Session"
// and "View" (the destination's rows). "Close" closes the page only when
// OnCloseQuery allows it (always without one). While a run is under way only Stop
// is enabled (BeginRun); afterwards the others are and Stop is not
// (EndRun).
class TOutputDlg : public TWizardPage {
    Q_OBJECT
public:
    static constexpr const char* kClassName = wizard_parts::kOutputDlg;
    std::function<void()> OnStop;
    std::function<void()> OnSaveSession;
    std::function<bool()> OnCloseQuery;
    std::function<void()> OnView;

    explicit TOutputDlg(QWidget* parent = nullptr) : TOutputDlg(kClassName, parent) {}

    void BeginRun();
    void EndRun();
    bool Running() const { return running_; }
    // After Stop, while the run ends: Close is enabled again.
    void EnableClose();
    QPushButton* DefaultButton() const override;

protected:
    TOutputDlg(const char* objectName, QWidget* parent);
    // A word-wrapped label of the page (height 0: as high as its text).
    static QLabel* NewStatusLabel(QWidget& parent, const char* name, int height);

private:
    bool running_ = false;
};

}  // namespace tabvane
