/*
 * Implements the dialog that edits a single stored setting, the DB2 CLI driver folder. Execute
 * loads the stored value and shows the dialog modally. Ok trims and stores the folder before
 * closing, and Browse fills the box from a folder chooser. services_ is set only by Execute, and
 * the Ok, Browse and download-link handlers all go through it, so the dialog has to be shown
 * through Execute.
 */
#include "ui/ConfigCliDlg.h"

#include "db/CLIDriverFolder.h"
#include "platform/Text.h"
#include "ui/QtText.h"
#include "ui/SlotGuard.h"
#include "ui/WindowServices.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tabvane {

TConfigCliDlg::TConfigCliDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("TConfigCliDlg");
    setWindowTitle("Configure DB2 CLI Driver");
    folder_ = new QLineEdit(this);
    folder_->setObjectName("edtFolder");
    // The box is wide enough for about 48 average characters, since driver folders tend to be long
    // paths.
    folder_->setMinimumWidth(folder_->fontMetrics().averageCharWidth() * 48);
    auto* browse = new QToolButton(this);
    browse->setObjectName("btnBrowse");
    browse->setText("...");
    auto* label = new QLabel("DB2 CLI Driver Folder", this);
    label->setBuddy(folder_);
    auto* download = new QLabel("<a href=\"download\">Download DB2 CLI Driver</a>", this);
    download->setObjectName("lblDownload");
    download->setToolTip(
        "The IBM Data Server Driver for ODBC and CLI: unpack it into a folder and choose that folder.");
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);

    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(folder_, 1);
    folderRow->addWidget(browse);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addLayout(folderRow);
    layout->addWidget(download);
    layout->addSpacing(8);
    layout->addWidget(buttons);
    // A fixed size constraint makes the dialog exactly as large as its layout needs, so the user
    // cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(browse, &QToolButton::clicked, this, Guarded([this] { Browse(); }));
    connect(download, &QLabel::linkActivated, this, Guarded([this](const QString&) {
                services_->ShowMessage(
                    "Download the IBM Data Server Driver for ODBC and CLI from IBM, unpack it into a folder and "
                    "choose that folder here.");
            }));
    connect(buttons, &QDialogButtonBox::accepted, this, Guarded([this] { Ok(); }));
    // Cancel goes straight to reject and bypasses Ok, so saved_ keeps the false value that Execute
    // set.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

bool TConfigCliDlg::Execute(WindowServices& services) {
    services_ = &services;
    // saved_ is reset on each showing, so a cancelled showing returns false even after an earlier
    // one saved.
    saved_ = false;
    folder_->setText(Q(GetCLIDriverFolder()));
    services.ShowModal(*this);
    return saved_;
}

void TConfigCliDlg::Ok() {
    // The text is trimmed first, so a folder of spaces only counts as empty and is refused.
    const std::string folder = Trim(S(folder_->text()));
    if (folder.empty()) {
        services_->ShowMessage("Please enter DB2 CLI driver folder.");
        folder_->setFocus();
        return;
    }
    SetCLIDriverFolder(folder);
    saved_ = true;
    accept();
}

void TConfigCliDlg::Browse() {
    // If the chooser is cancelled it returns no value and the box keeps its text.
    if (const auto folder = services_->ChooseFolder("DB2 CLI Driver Folder", S(folder_->text()))) {
        folder_->setText(Q(*folder));
    }
}

}  // namespace tabvane
