/*
 * Builds the batch-file dialog: two panels show each side's type caption and logon text from the
 * creator's initial options, and three rows hold a path box and a browse button each. Both OK and
 * "Create && Schedule Task" go through WriteFiles, which trims the boxes into options_ and lets
 * the creator check and write them; a refusal shows LastError and leaves the dialog open. Choosing
 * a session file while the log and batch boxes are empty fills all three with the creator's
 * proposal.
 */
#include "ui/LogonBatchFileCreateDlg.h"

#include "log/StringHelpers.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "ui/QtText.h"
#include "ui/SlotGuard.h"
#include "ui/TaskDialogs.h"
#include "ui/WindowServices.h"
#include "uilogic/ConvertKinds.h"
#include "uilogic/HelpFiles.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tabvane {
namespace {

// A side's panel: its caption (none without a type name) above its
// masked logon parameters.
QFrame* NewLogonPanel(QWidget& parent, const char* objectName, const std::string& caption,
                      const std::string& logonText) {
    auto* panel = new QFrame(&parent);
    panel->setObjectName(objectName);
    panel->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(panel);
    auto* title = new QLabel(Q(caption), panel);
    title->setObjectName("lblCaption");
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    // A side without a type name has an empty caption, so the bold title is hidden.
    title->setVisible(!caption.empty());
    auto* text = new QLabel(Q(Trim(logonText)), panel);
    text->setObjectName("lblLogon");
    text->setWordWrap(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(title);
    layout->addWidget(text);
    // The whole panel disappears only when both caption and logon text are empty.
    panel->setVisible(!caption.empty() || !logonText.empty());
    return panel;
}

QLineEdit* NewFileBox(QWidget& parent, const char* objectName) {
    auto* box = new QLineEdit(&parent);
    box->setObjectName(objectName);
    // Sixty average characters wide, enough for a typical full path.
    box->setMinimumWidth(box->fontMetrics().averageCharWidth() * 60);
    return box;
}

// Every session kind's filter, after one that offers all of them.
std::string SessionFilesFilter() {
    // Example: two kinds with extensions "a" and "b" give "Session Files|*.a;*.b", then "|" and
    // each kind's own filter in turn.
    std::vector<std::string> patterns;
    std::string filter;
    for (const ConvertKind& kind : ConvertKinds()) {
        patterns.push_back("*." + kind.sessionExt);
        filter += "|" + kind.sessionFilter;
    }
    return "Session Files|" + JoinText(patterns, ";") + filter;
}

}  // namespace

TLogonBatchFileCreateDlg::TLogonBatchFileCreateDlg(const TLogonBatchFileCreator& creator, TaskScheduler& scheduler,
                                                   WindowServices& services, QWidget* parent)
    : QDialog(parent), creator_(creator), scheduler_(scheduler), services_(services) {
    setObjectName("TLogonBatchFileCreateDlg");
    setWindowTitle("Create Batch File");
    // An empty session name yields the options whose side captions and logon texts fill the
    // panels; the file boxes start empty, and WriteFiles overwrites the three file fields later.
    options_ = creator.OptionsFor({});
    const std::string sourceType = options_.SourceTypeCaption();
    const std::string targetType = options_.TargetTypeCaption();
    QFrame* source = NewLogonPanel(*this, "pnlSource", sourceType.empty() ? "" : sourceType + " (Source DB)",
                                   options_.SourceLogonText());
    QFrame* target = NewLogonPanel(*this, "pnlTarget", targetType.empty() ? "" : targetType + " (Target DB)",
                                   options_.TargetLogonText());

    // Each row in tab order: its box, then its browse button.
    auto* files = new QGridLayout;
    // Rows are created box first, then button, so tab order runs that way. The button's name is
    // derived from the box's: "edtLogFile" becomes "btnLogFile".
    const auto addFileRow = [&](int row, const char* caption, const char* name, auto browse) {
        auto* label = new QLabel(caption, this);
        QLineEdit* box = NewFileBox(*this, name);
        label->setBuddy(box);
        auto* button = new QToolButton(this);
        button->setText("...");
        button->setObjectName(QString(name).replace("edt", "btn"));
        connect(button, &QToolButton::clicked, this, Guarded(browse));
        files->addWidget(label, row, 0);
        files->addWidget(box, row, 1);
        files->addWidget(button, row, 2);
        return box;
    };
    sessionFile_ = addFileRow(0, "Session File", "edtSessionFile", [this] { BrowseSessionFile(); });
    logFile_ = addFileRow(1, "Log File", "edtLogFile",
                          [this] { BrowseFile(*logFile_, "Log File", "Log files (*.log)|*.log", "log"); });
    batchFile_ = addFileRow(2, "Batch File", "edtBatchFile",
                            [this] { BrowseFile(*batchFile_, "Batch File", "Shell scripts (*.sh)|*.sh", "sh"); });

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QDialogButtonBox::Ok);
    ok->setObjectName("btnOk");
    ok->setDefault(true);
    // The doubled ampersand shows one literal "&" instead of marking a mnemonic.
    QPushButton* schedule = buttons->addButton("Create && Schedule Task", QDialogButtonBox::ActionRole);
    schedule->setObjectName("btnSchedule");
    QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
    cancel->setObjectName("btnCancel");
    connect(ok, &QPushButton::clicked, this, Guarded([this] { Ok(); }));
    connect(schedule, &QPushButton::clicked, this, Guarded([this] { CreateAndSchedule(); }));
    // Cancel closes the dialog directly and writes nothing.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(source);
    layout->addWidget(target);
    layout->addSpacing(6);
    layout->addLayout(files);
    layout->addSpacing(6);
    layout->addWidget(buttons);
    // The dialog takes its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TLogonBatchFileCreateDlg::SetSessionFile(const std::string& sessionFile) {
    // All three boxes are replaced, the session box included, with the paths as the creator
    // returns them.
    const TLogonBatchOptions proposed = creator_.OptionsFor(sessionFile);
    sessionFile_->setText(Q(proposed.SessionFile));
    logFile_->setText(Q(proposed.LogFile));
    batchFile_->setText(Q(proposed.BatchFile));
}

bool TLogonBatchFileCreateDlg::WriteFiles() {
    // Only the three paths come from the boxes; the side values in options_ stay as read in the
    // constructor.
    options_.SessionFile = Trim(S(sessionFile_->text()));
    options_.LogFile = Trim(S(logFile_->text()));
    options_.BatchFile = Trim(S(batchFile_->text()));
    if (!creator_.Create(options_)) {
        services_.ShowMessage(options_.LastError);
        return false;
    }
    return true;
}

void TLogonBatchFileCreateDlg::Ok() {
    if (!WriteFiles()) return;
    services_.ShowMessage("File " + options_.BatchFile + " Created.");
    OpenExistingFile(services_, options_.BatchFile);
    accept();
}

void TLogonBatchFileCreateDlg::CreateAndSchedule() {
    if (!WriteFiles()) return;
    // The task is named after the session file's name with ChangeFileExt given an empty extension;
    // the task list opens after the wizard whatever it returned, and the dialog closes after both.
    TTaskWizardDlg wizard(options_.BatchFile, ChangeFileExt(ExtractFileName(options_.SessionFile), ""), scheduler_,
                          services_, this);
    services_.ShowModal(wizard);
    TTaskListDlg list(scheduler_, this);
    services_.ShowModal(list);
    accept();
}

void TLogonBatchFileCreateDlg::BrowseSessionFile() {
    const auto chosen =
        services_.ChooseOpenFile({"Session File", SessionFilesFilter(), "", S(sessionFile_->text())});
    if (!chosen) return;
    sessionFile_->setText(Q(*chosen));
    // Proposals are taken only when the log and batch boxes are both empty, so paths the user
    // typed are kept.
    if (logFile_->text().isEmpty() && batchFile_->text().isEmpty()) SetSessionFile(*chosen);
}

void TLogonBatchFileCreateDlg::BrowseFile(QLineEdit& box, const char* caption, const char* filter,
                                         const char* defaultExt) {
    if (const auto chosen = services_.ChooseSaveFile({caption, filter, defaultExt, S(box.text())})) {
        // The chosen path gets the default extension through WithDefaultExtension.
        box.setText(Q(WithDefaultExtension(*chosen, defaultExt)));
    }
}

}  // namespace tabvane
