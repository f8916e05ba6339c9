/*
 * Builds the "Save Session" dialog and the window-side adapter that shows it. The constructor lays
 * out the description, the file row and the button box. OK and the batch button both go through
 * Confirm, which checks the name and either keeps the dialog open or stores the result and
 * accepts. Browse fills the box from a file dialog supplied by the services. TSessionSaveUI builds
 * the dialog over the active window, runs it modally through the services and returns its Result,
 * which Cancel and Escape leave at its initial value.
 */
#include "ui/SessionSaveDlg.h"

#include "ui/QtText.h"
#include "ui/SlotGuard.h"
#include "ui/WindowServices.h"
#include "uilogic/FileDialogRequest.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tabvane {

// The request is copied into request_, so the caller's request may go once the dialog is built;
// the services are only borrowed.
TSessionSaveDlg::TSessionSaveDlg(const TSaveDialogRequest& request, WindowServices& services, QWidget* parent)
    : QDialog(parent), request_(request), services_(services) {
    setObjectName("TSessionSaveDlg");
    setWindowTitle("Save Session");
    auto* description = new QLabel(Q(request.Description), this);
    description->setObjectName("lblDescription");
    description->setWordWrap(true);
    description->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* caption = new QLabel("Session File", this);
    fileBox_ = new QLineEdit(Q(request.FileName), this);
    fileBox_->setObjectName("edtSessionFile");
    fileBox_->setMinimumWidth(fileBox_->fontMetrics().averageCharWidth() * 60);
    caption->setBuddy(fileBox_);
    auto* browse = new QToolButton(this);
    browse->setObjectName("btnSessionFile");
    browse->setText("...");
    browse->setToolTip("Choose the session file");
    // Guarded keeps an exception from the file dialog or the services from crossing Qt's signal
    // dispatch.
    connect(browse, &QToolButton::clicked, this, Guarded([this] { Browse(); }));
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(caption);
    fileRow->addWidget(fileBox_, 1);
    fileRow->addWidget(browse);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QDialogButtonBox::Ok);
    ok->setObjectName("btnOk");
    // Only OK answers Enter: the other two buttons have autoDefault off, so focusing them does not
    // make them the default.
    ok->setDefault(true);
    QPushButton* batch = buttons->addButton("Save && Make Batch File", QDialogButtonBox::ActionRole);
    batch->setObjectName("btnSaveAndMakeBatchFile");
    batch->setAutoDefault(false);
    QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
    cancel->setObjectName("btnCancel");
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, Guarded([this] { Confirm(TSaveDialogResult::Button::Ok); }));
    connect(batch, &QPushButton::clicked, this,
            Guarded([this] { Confirm(TSaveDialogResult::Button::SaveAndMakeBatchFile); }));
    // Cancel rejects without any check and leaves result_ untouched.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(description);
    layout->addSpacing(4);
    layout->addLayout(fileRow);
    layout->addSpacing(8);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    description->setMaximumWidth(fileBox_->minimumWidth() + 160);
    fileBox_->setFocus();
}

void TSessionSaveDlg::Confirm(TSaveDialogResult::Button button) {
    // The completed name is written back even when the check fails, so the message refers to the
    // text the user now sees.
    const TSessionFileNameCheck check = CheckSessionFileName(S(fileBox_->text()), request_.DefaultExt);
    if (!check.FileName.empty()) fileBox_->setText(Q(check.FileName));
    if (!check.Passed()) {
        services_.ShowMessage(check.Message);
        fileBox_->setFocus();
        return;
    }
    // The result is set before accept(), because accept ends the modal loop and ShowSaveDialog
    // reads Result right after it.
    result_ = {button, check.FileName};
    accept();
}

void TSessionSaveDlg::Browse() {
    // The file dialog starts from whatever the box holds now.
    const auto chosen =
        services_.ChooseSaveFile({"Save Session", request_.Filter, request_.DefaultExt, S(fileBox_->text())});
    // A cancelled file dialog leaves the box as it was; a chosen name is completed with the
    // request's default extension.
    if (chosen) fileBox_->setText(Q(WithDefaultExtension(*chosen, request_.DefaultExt)));
}

bool TSessionSaveUI::ConfirmYesNo(const std::string& text) { return services_.ConfirmYesNo(text); }

TSaveDialogResult TSessionSaveUI::ShowSaveDialog(const TSaveDialogRequest& request) {
    // The dialog lives on the stack, over the active window if there is one, and its Result is
    // read before it is destroyed.
    TSessionSaveDlg dialog(request, services_, QApplication::activeWindow());
    services_.ShowModal(dialog);
    return dialog.Result();
}

}  // namespace tabvane
