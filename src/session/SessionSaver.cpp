/*
 * Checks and completes session file names typed into the save dialog, and runs the confirm and
 * save interactions through a borrowed window UI. TSessionSaver handles one interaction and
 * records whether the batch button closed the dialog. TSessionManager makes a saver per call. It
 * throws when no UI is set, and after a save it hands the file to the batch file maker.
 */
#include "session/SessionSaver.h"

#include "factory/AppSettings.h"
#include "log/FileHelpers.h"
#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/Text.h"
#include "session/TaskSession.h"

namespace tabvane {

TSessionFileNameCheck CheckSessionFileName(const std::string& typed, const std::string& defaultExt) {
    TSessionFileNameCheck check;
    std::string name = Trim(typed);
    if (name.empty()) {
        check.Message = "Please choose/enter Sessoin file.";
        return check;
    }
    // True only when the name has no folder part; only such names get the product folder and "_"
    // for blanks, so "my session" becomes my_session in that folder.
    if (ExtractFileName(name) == name) {
        const std::string folder = DocumentsFolder() + "/" + kProductName;
        ForceFolders(folder);
        name = folder + "/" + ReplaceAll(name, " ", "_");
    }
    if (ExtractFileExt(name).empty()) name += "." + defaultExt;
    // Set before the writability check, so even a refused name comes back completed.
    check.FileName = name;
    // An existing file passes without probing.
    if (FileExists(name)) return check;
    const std::string problem = ProbeFileWritable(name);
    if (!problem.empty()) {
        check.Message = "Can not create Session file \"" + name + "\": " + problem + ", please select another file.";
    }
    return check;
}

std::string SaveDialogDescription(const TTaskSession& session) {
    return "Save Session (" + ReplaceAll(session.FileNameOrDescription(), "\r\n", "  ") + ")";
}

bool TSessionSaver::NeedsSaving() {
    // Short-circuits, so no question is shown for an empty or unchanged session.
    if (session_.IsEmpty() || !session_.IsChanged()) return false;
    return ui_.ConfirmYesNo("Save changed session now?\r\n" + session_.FileNameOrDescription());
}

void TSessionSaver::SaveWithDialog() {
    // Reset first, so a cancelled dialog never reports the batch button.
    makeBatchFile_ = false;
    const TSessionFileSetting& setting = session_.FileSetting();
    const TSaveDialogResult result =
        ui_.ShowSaveDialog({session_.FileName(), setting.Filter, setting.DefaultExt, SaveDialogDescription(session_)});
    if (result.ClosedWith == TSaveDialogResult::Button::Cancel) return;
    session_.SaveToFile(result.FileName);
    makeBatchFile_ = result.ClosedWith == TSaveDialogResult::Button::SaveAndMakeBatchFile;
}

ISessionSaveUI& TSessionManager::UI() const {
    if (!ui_) throw Error("Sessions cannot be saved here: there is no window to ask where.");
    return *ui_;
}

bool TSessionManager::ConfirmSave(TTaskSession& session) { return TSessionSaver(session, UI()).NeedsSaving(); }

bool TSessionManager::SaveAs(TTaskSession& session) {
    TSessionSaver saver(session, UI());
    saver.SaveWithDialog();
    // Decided by whether the file exists, so cancelling on a session whose file already exists
    // still returns true.
    const bool saved = !session.FileName().empty() && FileExists(session.FileName());
    // The batch file is made only after a save through the batch button, and only when a maker is
    // set.
    if (saved && saver.MakeBatchFile() && batchFileMaker_) batchFileMaker_->MakeBatchFile(session.FileName());
    return saved;
}

}  // namespace tabvane
