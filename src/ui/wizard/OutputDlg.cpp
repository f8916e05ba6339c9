/*
 * Builds the one-item run page and switches its buttons between the running and idle states. The
 * constructor stacks the status labels, progress bar and output box in the page's content, then
 * adds five buttons whose clicks call the public handler fields through Guarded; a handler that is
 * not set does nothing. BeginRun and EndRun flip the buttons and the running flag. EnableClose
 * lets Close work again while a stopped run is ending.
 */
#include "ui/wizard/OutputDlg.h"

#include "ui/SlotGuard.h"
#include "ui/wizard/SourcePages.h"
#include "uilogic/wizard/RunNames.h"
#include "uilogic/wizard/WizardNames.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace tabvane {
namespace {

// Calling an empty std::function would throw std::bad_function_call, so an unset handler is
// skipped.
void Run(const std::function<void()>& handler) {
    if (handler) handler();
}

}  // namespace

QLabel* TOutputDlg::NewStatusLabel(QWidget& parent, const char* name, int height) {
    auto* label = new QLabel(&parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A height of 0 or less leaves the label free to grow with its text.
    if (height > 0) label->setFixedHeight(height);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

TOutputDlg::TOutputDlg(const char* objectName, QWidget* parent) : TWizardPage(objectName, parent) {
    Content().addWidget(NewStatusLabel(*this, run_names::kLblNotify, 40));
    auto* bar = new QProgressBar(this);
    bar->setObjectName(run_names::kPbConvert);
    bar->setTextVisible(false);
    bar->setRange(0, 1);
    bar->setValue(0);
    Content().addWidget(bar);
    QLabel* percent = NewStatusLabel(*this, run_names::kLblPercent, 0);
    percent->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Content().addWidget(percent);
    QLabel* message = NewStatusLabel(*this, run_names::kLblMessage, 80);
    QPalette blue = message->palette();
    blue.setColor(QPalette::WindowText, QColor(Qt::blue));
    message->setPalette(blue);
    Content().addWidget(message);
    // TOutputAllDlg finds this label by the name lbl1 to place its tables list, so the name must
    // stay.
    Content().addWidget(NewSectionLabel(*this, "lbl1", "Output"));
    auto* output = new QPlainTextEdit(this);
    output->setObjectName(run_names::kMemOutput);
    output->setReadOnly(true);
    output->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    output->setLineWrapMode(QPlainTextEdit::NoWrap);
    Content().addWidget(output, 1);

    connect(AddButton(wizard_names::kBtnBack, "Back"), &QPushButton::clicked, this, Guarded([this] { Run(OnBack); }));
    QPushButton* stop = AddButton(run_names::kBtnStop, "Stop");
    // Stop and View start disabled; BeginRun enables Stop and EndRun enables View.
    stop->setEnabled(false);
    connect(stop, &QPushButton::clicked, this, Guarded([this] { Run(OnStop); }));
    QPushButton* close = AddButton(run_names::kBtnClose, "Close");
    close->setToolTip("Close wizard and see import results");
    connect(close, &QPushButton::clicked, this, Guarded([this] {
                // With no OnCloseQuery the page closes at once; otherwise a false answer keeps it
                // open.
                if (!OnCloseQuery || OnCloseQuery()) this->close();
            }));
    QPushButton* save = AddButton(run_names::kBtnSaveConfig, "Save Session");
    connect(save, &QPushButton::clicked, this, Guarded([this] { Run(OnSaveSession); }));
    QPushButton* view = AddButton(run_names::kBtnView, "View");
    view->setEnabled(false);
    connect(view, &QPushButton::clicked, this, Guarded([this] { Run(OnView); }));
}

QPushButton* TOutputDlg::DefaultButton() const { return Button(run_names::kBtnClose); }

void TOutputDlg::BeginRun() {
    // Back, Close, Save Session and View are disabled, so the user cannot leave or save during the
    // run; Stop is left as the way out.
    running_ = true;
    for (const char* name : {wizard_names::kBtnBack, run_names::kBtnClose, run_names::kBtnSaveConfig, run_names::kBtnView}) {
        Button(name)->setEnabled(false);
    }
    Button(run_names::kBtnStop)->setEnabled(true);
}

void TOutputDlg::EndRun() {
    running_ = false;
    for (const char* name : {wizard_names::kBtnBack, run_names::kBtnClose, run_names::kBtnSaveConfig, run_names::kBtnView}) {
        Button(name)->setEnabled(true);
    }
    Button(run_names::kBtnStop)->setEnabled(false);
}

void TOutputDlg::EnableClose() { Button(run_names::kBtnClose)->setEnabled(true); }

}  // namespace tabvane
