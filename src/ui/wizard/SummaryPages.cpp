/*
 * Builds the summary page shared by both summary variants. Two flags add the Preview grid and the
 * "Tables at once" row. Constructors pick the flags and BuildPage lays out the controls with their
 * object names. Controls for partial conversion start hidden, and ShowSession fills the read-only
 * summary text.
 */
#include "ui/wizard/SummaryPages.h"

#include "factory/AppSettings.h"
#include "platform/Text.h"
#include "ui/QtText.h"
#include "ui/wizard/SourcePages.h"
#include "uilogic/wizard/SummaryNames.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>

#include <limits>

namespace tabvane {
namespace {

QLabel* NewLabel(QWidget& parent, const char* name, const char* text) {
    auto* label = new QLabel(text, &parent);
    label->setObjectName(name);
    return label;
}

// The value can range from minimum up to the largest int. Callers may lower the maximum
// afterwards.
QSpinBox* NewNumberEdit(QWidget& parent, const char* name, int minimum) {
    auto* box = new QSpinBox(&parent);
    box->setObjectName(name);
    box->setRange(minimum, std::numeric_limits<int>::max());
    box->setMinimumWidth(110);
    return box;
}

}  // namespace

TPreviewSummaryDlg::TPreviewSummaryDlg(QWidget* parent) : TSummaryDlg(kClassName, parent) {
    // Builds the page with the preview grid and without "Tables at once".
    BuildPage(true, false);
}

// Builds the page with "Tables at once" and without the preview grid.
TSimpleSummaryDlg::TSimpleSummaryDlg(QWidget* parent) : TSummaryDlg(kClassName, parent) { BuildPage(false, true); }

void TSummaryDlg::BuildPage(bool withPreview, bool withTablesAtOnce) {
    Content().addWidget(NewSectionLabel(*this, "lbl1", "Summary"));
    summary_ = new QPlainTextEdit(this);
    summary_->setObjectName(summary_names::kMemSummary);
    summary_->setReadOnly(true);
    // With a preview, the summary is capped at four lines plus 14 pixels, so a line spacing of 16
    // gives 78 pixels. It then gets a stretch of 0, which leaves the spare height to the grid.
    if (withPreview) summary_->setMaximumHeight(summary_->fontMetrics().lineSpacing() * 4 + 14);
    Content().addWidget(summary_, withPreview ? 0 : 1);

    auto* form = new QGridLayout;
    form->setHorizontalSpacing(10);
    QLabel* rowsLabel = NewLabel(*this, "lbl2", "Convert Rows ");
    auto* rows = new QComboBox(this);
    rows->setObjectName(summary_names::kCbbConvertRows);
    rows->addItems({"All", "Part"});
    // Index 0 is "All", so the page opens converting every row.
    rows->setCurrentIndex(0);
    rowsLabel->setBuddy(rows);
    QSpinBox* loadRows = NewNumberEdit(*this, summary_names::kEdtConvertRows, 1);
    // The row count and Skip Rows start hidden; nothing in this file shows them again.
    loadRows->hide();
    QLabel* skipLabel = NewLabel(*this, summary_names::kLblSkipRows, "Skip Rows");
    QSpinBox* skipRows = NewNumberEdit(*this, summary_names::kEdtSkipRows, 0);
    skipLabel->setBuddy(skipRows);
    skipLabel->hide();
    skipRows->hide();
    QLabel* errorsLabel = NewLabel(*this, summary_names::kLblErrorsToAllow, "Errors to allow");
    QSpinBox* errors = NewNumberEdit(*this, summary_names::kEdtErrorsToAllow, 0);
    errorsLabel->setBuddy(errors);
    // Object names such as "Label1", "lbl1" and "lbl2" have no constant; they are used as written.
    QLabel* logLabel = NewLabel(*this, "Label1", "Log File");
    auto* logFile = new QLineEdit(this);
    logFile->setObjectName(summary_names::kEdtLogFile);
    // The path cannot be typed in; it is only set from code.
    logFile->setReadOnly(true);
    logFile->setMinimumWidth(360);
    logLabel->setBuddy(logFile);
    auto* browse = new QToolButton(this);
    browse->setObjectName(summary_names::kBtnLogFile);
    browse->setText("...");
    browse->setToolTip("Choose the log file");

    auto* rowsLine = new QHBoxLayout;
    rowsLine->addWidget(rows);
    rowsLine->addWidget(loadRows);
    rowsLine->addSpacing(12);
    rowsLine->addWidget(skipLabel);
    rowsLine->addWidget(skipRows);
    rowsLine->addStretch(1);
    auto* logLine = new QHBoxLayout;
    logLine->setSpacing(4);
    logLine->addWidget(logFile, 1);
    logLine->addWidget(browse);
    form->addWidget(rowsLabel, 0, 0);
    form->addLayout(rowsLine, 0, 1);
    form->addWidget(errorsLabel, 1, 0);
    form->addWidget(errors, 1, 1, Qt::AlignLeft);
    // This stays null when the row is not built, and the tab order below checks it.
    QSpinBox* atOnce = nullptr;
    if (withTablesAtOnce) {
        QLabel* atOnceLabel = NewLabel(*this, summary_names::kLblParallelItems, "Tables at once");
        atOnce = NewNumberEdit(*this, summary_names::kEdtParallelItems, 1);
        // This replaces the int maximum set by NewNumberEdit, so the spin box runs from 1 to
        // kMostParallelItems.
        atOnce->setMaximum(kMostParallelItems);
        atOnce->setToolTip("How many tables are converted at the same time, each on connections of its own");
        atOnceLabel->setBuddy(atOnce);
        form->addWidget(atOnceLabel, 2, 0);
        form->addWidget(atOnce, 2, 1, Qt::AlignLeft);
    }
    // The log row is always row 3, whether or not row 2 holds "Tables at once".
    form->addWidget(logLabel, 3, 0);
    form->addLayout(logLine, 3, 1);
    form->setColumnStretch(1, 1);
    Content().addSpacing(4);
    Content().addLayout(form);
    if (withPreview) {
        Content().addSpacing(6);
        Content().addWidget(NewSectionLabel(*this, "Label2", "Preview"));
        Content().addWidget(NewSampleGrid(*this, summary_names::kGrdPreview), 1);
    }
    AddBackNextCancel();
    // The hidden spin boxes are still in the tab chain; Qt does not give focus to hidden widgets,
    // so Tab skips them until they are shown.
    setTabOrder(rows, loadRows);
    setTabOrder(loadRows, skipRows);
    setTabOrder(skipRows, errors);
    if (atOnce) {
        setTabOrder(errors, atOnce);
        setTabOrder(atOnce, logFile);
    } else {
        setTabOrder(errors, logFile);
    }
    setTabOrder(logFile, browse);
}

void TSummaryDlg::ShowSession(const std::string& description) {
    // Windows line breaks are changed to "\n" before the text is shown. BuildPage must have run
    // first, or summary_ is null.
    summary_->setPlainText(Q(ReplaceAll(description, "\r\n", "\n")));
}

}  // namespace tabvane
