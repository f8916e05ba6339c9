#pragma once

#include "session/WizardPartNames.h"
#include "ui/wizard/WizardPage.h"

#include <string>

class QPlainTextEdit;

namespace tabvane {

// The base of the summary pages: the session's description ("Summary"),
// "Convert Rows " ("All" or "Part", with the rows to convert and "Skip
// Rows" shown for "Part"), "Errors to allow", on the page of Tables To
// Tables "Tables at once" (1 to 16), "Log File" (chosen in a file dialog
// by its "..." button), and on the pages of one destination table the
// "Preview" grid of source rows under their destination fields.
// "Next" starts the conversion.
class TSummaryDlg : public TWizardPage {
    Q_OBJECT
public:
    static constexpr const char* kClassName = "TSummaryDlg";
    // The session's description, shown in the summary text.
    void ShowSession(const std::string& description);

protected:
    using TWizardPage::TWizardPage;
    void BuildPage(bool withPreview, bool withTablesAtOnce);

private:
    QPlainTextEdit* summary_ = nullptr;
};

// The summary page of the wizards with one destination table, with the
// "Preview" grid.
class TPreviewSummaryDlg : public TSummaryDlg {
    Q_OBJECT
public:
    static constexpr const char* kClassName = wizard_parts::kPreviewSummaryDlg;
    explicit TPreviewSummaryDlg(QWidget* parent = nullptr);
};

// The summary page of Tables To Tables, without a preview, with "Tables at
// once".
class TSimpleSummaryDlg : public TSummaryDlg {
    Q_OBJECT
public:
    static constexpr const char* kClassName = wizard_parts::kSimpleSummaryDlg;
    explicit TSimpleSummaryDlg(QWidget* parent = nullptr);
};

}  // namespace tabvane
