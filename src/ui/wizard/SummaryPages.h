#pragma once

#include "ui/wizard/WizardPage.h"

#include <string>

class QPlainTextEdit;

namespace tabvane {

// The base of the summary pages: they show the session's description.
class TSummaryDlg : public TWizardPage {
    Q_OBJECT
public:
    virtual void ShowSession(const std::string& description) = 0;

protected:
    using TWizardPage::TWizardPage;
};

// The summary page of the wizards with one destination table: the
// session's description ("Summary"), "Convert Rows " ("All" or "Part",
// with the rows to convert and "Skip Rows" shown for "Part"), "Errors to
// allow", "Log File" (chosen in a file dialog by its "..." button) and the
// "Preview" grid of source rows under their destination fields. "Next"
// starts the conversion.
class TPreviewSummaryDlg : public TSummaryDlg {
    Q_OBJECT
public:
    explicit TPreviewSummaryDlg(QWidget* parent = nullptr);

    // The session's description, shown in the summary text.
    void ShowSession(const std::string& description) override;

private:
    QPlainTextEdit* summary_;
};

}  // namespace tabvane
