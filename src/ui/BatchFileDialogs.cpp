/*
 * Builds a new batch file dialog for each showing, sets its session file only when one is given,
 * and shows it modally.
 */
#include "ui/BatchFileDialogs.h"

#include "ui/LogonBatchFileCreateDlg.h"
#include "ui/WindowServices.h"

namespace tabvane {

void TBatchFileDialogs::Show(const std::string& sessionFile) {
    TLogonBatchFileCreateDlg dialog(creator_, scheduler_, services_, parent_);
    if (!sessionFile.empty()) dialog.SetSessionFile(sessionFile);
    services_.ShowModal(dialog);
}

}  // namespace tabvane
