/*
 * A general read-only text dialog, plus two factories that set it up: database information with
 * Copy, and the log, shown in a fixed-width unwrapped font and scrolled to the end. The factories
 * return an owning pointer, so the caller decides how to show and free the dialog.
 */
#include "ui/TextDialogs.h"

#include "log/DebugHelper.h"
#include "ui/QtText.h"
#include "ui/SlotGuard.h"
#include "uilogic/WindowTexts.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tabvane {

TTextDlg::TTextDlg(const QString& objectName, const QString& caption, const std::string& text, bool withCopy,
                   QWidget* parent)
    : QDialog(parent) {
    setObjectName(objectName);
    setWindowTitle(caption);
    text_ = new QPlainTextEdit(this);
    text_->setObjectName("memText");
    text_->setReadOnly(true);
    text_->setPlainText(Q(text));
    auto* buttons = new QDialogButtonBox(this);
    if (withCopy) {
        QPushButton* copy = buttons->addButton("Copy", QDialogButtonBox::ActionRole);
        copy->setObjectName("btnCopy");
        connect(copy, &QPushButton::clicked, this, Guarded([this] { Copy(); }));
    }
    QPushButton* close = buttons->addButton(QDialogButtonBox::Close);
    close->setObjectName("btnClose");
    // Close is the default button, so Enter closes the dialog through the box's rejected signal.
    close->setDefault(true);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_, 1);
    layout->addWidget(buttons);
}

// Copies the whole current text, not only the selection.
void TTextDlg::Copy() { QGuiApplication::clipboard()->setText(text_->toPlainText()); }

std::unique_ptr<TTextDlg> NewDatabaseInformationDlg(const std::string& sourceInfo, const std::string& destInfo,
                                                    QWidget* parent) {
    auto dialog = std::make_unique<TTextDlg>("TDatabaseInfoDlg", "Database Information",
                                             DatabaseInformationText(sourceInfo, destInfo), true, parent);
    dialog->resize(460, 300);
    return dialog;
}

std::unique_ptr<TTextDlg> NewLogViewerDlg(QWidget* parent) {
    auto dialog = std::make_unique<TTextDlg>("TLogViewerDlg", "Log", TDebugHelper::GetLog(), false, parent);
    dialog->Text().setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    dialog->Text().setLineWrapMode(QPlainTextEdit::NoWrap);
    dialog->resize(820, 520);
    // Moving the cursor to the end scrolls the view to the latest log lines.
    dialog->Text().moveCursor(QTextCursor::End);
    return dialog;
}

}  // namespace tabvane
