#pragma once

#include "ui/WindowServices.h"
#include "ui/support/RecordingUIServices.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tabvane::test {

// The services of the window tests: the boxes recorded and answered as by
// RecordingUIServices, and "show modal" shows the dialog, runs the test's
// handler for the dialog's object name (which plays the user: fills
// controls, clicks buttons) and returns the dialog's result. No nested
// event loop runs. A dialog without a handler fails the test and is
// cancelled.
class RecordingWindowServices : public RecordingUIServices, public WindowServices {
public:
    using ModalHandler = std::function<void(QDialog& dialog)>;

    std::vector<std::string> modals;  // object names of dialogs shown modally

    // The handler of the modal dialogs with this object name, until replaced.
    void OnModal(const std::string& objectName, ModalHandler handler) { handlers_[objectName] = std::move(handler); }
    // Removes every handler.
    void ClearModalHandlers() { handlers_.clear(); }

    int ShowModal(QDialog& dialog) override;

private:
    std::map<std::string, ModalHandler> handlers_;
};

}  // namespace tabvane::test
