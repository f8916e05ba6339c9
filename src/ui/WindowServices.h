#pragma once

#include "uilogic/UIServices.h"

class QDialog;

namespace tabvane {

// The services of the windows: the desktop's boxes and dialogs, and showing
// one of the windows' dialogs modally. QtUIServices is the desktop's
// implementation; the window tests answer in the user's place.
class WindowServices : public virtual UIServices {
public:
    // Shows the dialog modally and returns its result code
    // (QDialog::Accepted or QDialog::Rejected).
    virtual int ShowModal(QDialog& dialog) = 0;
};

}  // namespace tabvane
