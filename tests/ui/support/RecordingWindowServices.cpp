/*
 * Answers a modal dialog by running the test's handler for its object name, with no event loop,
 * and returns the result the handler left on the dialog.
 */
#include "ui/support/RecordingWindowServices.h"

#include <QDialog>

#include <gtest/gtest.h>

namespace tabvane::test {

int RecordingWindowServices::ShowModal(QDialog& dialog) {
    const std::string name = dialog.objectName().toStdString();
    modals.push_back(name);
    const auto handler = handlers_.find(name);
    if (handler == handlers_.end()) {
        ADD_FAILURE() << "the test does not answer the dialog \"" << name << "\"";
        return QDialog::Rejected;
    }
    // Preset so that a handler which never accepts counts as a cancel.
    dialog.setResult(QDialog::Rejected);
    dialog.show();
    // A copy: the handler may replace itself.
    const ModalHandler play = handler->second;
    play(dialog);
    const int result = dialog.result();
    if (dialog.isVisible()) dialog.hide();
    return result;
}

}  // namespace tabvane::test
