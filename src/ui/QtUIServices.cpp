/*
 * Implements WindowServices with Qt's stock message boxes, input dialog and file dialogs, each
 * parented to the application's active window, with text converted through Q and S. Each dialog
 * call holds an ArrowCursor while it runs, so a box opened during a busy operation does not show
 * the wait cursor. Cancelled dialogs return std::nullopt or false; OpenWithSystem is the one call
 * that starts an outside process.
 */
#include "ui/QtUIServices.h"

#include "ui/QtText.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>

namespace tabvane {
namespace {

// The title of every box that has none of its own.
const char kTitle[] = "Tabvane";

// A box or dialog shown during a busy operation shows the arrow cursor.
class ArrowCursor {
public:
    // Pushes an arrow only when some override cursor, such as a busy one, is already active, and
    // on destruction pops just that arrow, leaving the busy cursor in place.
    ArrowCursor() : pushed_(QApplication::overrideCursor() != nullptr) {
        if (pushed_) QApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
    }
    ~ArrowCursor() {
        if (pushed_) QApplication::restoreOverrideCursor();
    }
    ArrowCursor(const ArrowCursor&) = delete;
    ArrowCursor& operator=(const ArrowCursor&) = delete;

private:
    bool pushed_;
};

// A file dialog of the request; the name chosen.
std::optional<std::string> RunFileDialog(const FileDialogRequest& request, QFileDialog::AcceptMode mode) {
    const ArrowCursor arrow;
    QFileDialog dialog(QApplication::activeWindow(), Q(request.caption), Q(request.fileName),
                       Q(QtFileFilter(request.filter)));
    dialog.setAcceptMode(mode);
    // Open mode accepts only an existing file, while save mode also accepts a new name.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // The default extension is added when the typed name has none.
    dialog.setDefaultSuffix(Q(request.defaultExt));
    // Returns nullopt both for a cancel and for an accept with nothing selected; otherwise the
    // first selected name is returned.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return S(dialog.selectedFiles().front());
}

}  // namespace

void QtUIServices::ShowMessage(const std::string& text) {
    const ArrowCursor arrow;
    QMessageBox::information(QApplication::activeWindow(), kTitle, Q(text));
}

void QtUIServices::ShowError(const std::string& title, const std::string& text) {
    const ArrowCursor arrow;
    QMessageBox::critical(QApplication::activeWindow(), Q(title), Q(text));
}

bool QtUIServices::ConfirmOkCancel(const std::string& text) {
    const ArrowCursor arrow;
    // Ok is the default button, so pressing Enter confirms.
    return QMessageBox::question(QApplication::activeWindow(), kTitle, Q(text), QMessageBox::Ok | QMessageBox::Cancel,
                                 QMessageBox::Ok) == QMessageBox::Ok;
}

bool QtUIServices::ConfirmYesNo(const std::string& text) {
    const ArrowCursor arrow;
    return QMessageBox::question(QApplication::activeWindow(), kTitle, Q(text), QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::Yes) == QMessageBox::Yes;
}

bool QtUIServices::ConfirmIrreversible(const std::string& text) {
    const ArrowCursor arrow;
    // Cancel is the default button here, so pressing Enter does not confirm an irreversible step.
    return QMessageBox::warning(QApplication::activeWindow(), kTitle, Q(text), QMessageBox::Ok | QMessageBox::Cancel,
                                QMessageBox::Cancel) == QMessageBox::Ok;
}

UIServices::UnsavedChoice QtUIServices::AskAboutUnsaved(const std::string& text) {
    const ArrowCursor arrow;
    // Closing or escaping the box gives a value other than Save or Discard, which falls through to
    // Cancel.
    switch (QMessageBox::question(QApplication::activeWindow(), kTitle, Q(text),
                                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save)) {
        case QMessageBox::Save: return UnsavedChoice::Save;
        case QMessageBox::Discard: return UnsavedChoice::Discard;
        default: return UnsavedChoice::Cancel;
    }
}

std::optional<std::string> QtUIServices::InputBox(const std::string& caption, const std::string& prompt,
                                                  const std::string& value) {
    const ArrowCursor arrow;
    bool ok = false;
    const QString text =
        QInputDialog::getText(QApplication::activeWindow(), Q(caption), Q(prompt), QLineEdit::Normal, Q(value), &ok);
    // A cancelled input gives nullopt, while an accepted empty entry gives an empty string.
    if (!ok) return std::nullopt;
    return S(text);
}

std::optional<std::string> QtUIServices::ChooseOpenFile(const FileDialogRequest& request) {
    return RunFileDialog(request, QFileDialog::AcceptOpen);
}

std::optional<std::string> QtUIServices::ChooseSaveFile(const FileDialogRequest& request) {
    return RunFileDialog(request, QFileDialog::AcceptSave);
}

std::optional<std::string> QtUIServices::ChooseFolder(const std::string& caption, const std::string& folder) {
    const ArrowCursor arrow;
    // An empty result means the dialog was cancelled.
    const QString chosen = QFileDialog::getExistingDirectory(QApplication::activeWindow(), Q(caption), Q(folder));
    if (chosen.isEmpty()) return std::nullopt;
    return S(chosen);
}

bool QtUIServices::OpenWithSystem(const std::string& path) {
    const QString opener = QStandardPaths::findExecutable("xdg-open");
    // Returns false when xdg-open is not on the PATH or cannot be started; what the opened program
    // then does is not checked.
    return !opener.isEmpty() && QProcess::startDetached(opener, {Q(path)});
}

int QtUIServices::ShowModal(QDialog& dialog) {
    const ArrowCursor arrow;
    // Returns exec's result, for example QDialog::Accepted, which callers compare against.
    return dialog.exec();
}

}  // namespace tabvane
