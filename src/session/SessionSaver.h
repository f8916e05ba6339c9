#pragma once

#include <string>

namespace tabvane {

class TTaskSession;

// What the "Save Session" dialog is shown with.
struct TSaveDialogRequest {
    std::string FileName;     // the session's file, empty for a new session
    std::string Filter;       // the file filter of the browse button
    std::string DefaultExt;   // without the dot
    std::string Description;  // the label: SaveDialogDescription
};

// How the "Save Session" dialog closed, and the name its box held.
struct TSaveDialogResult {
    enum class Button { Cancel, Ok, SaveAndMakeBatchFile };
    Button ClosedWith = Button::Cancel;
    std::string FileName;  // the checked name (CheckSessionFileName) unless cancelled
};

// The window's side of saving a session: the confirmation box and the save
// dialog. The dialog's "OK" and "Save && Make Batch File" buttons close it
// only when CheckSessionFileName passes (showing its message otherwise).
class ISessionSaveUI {
public:
    virtual ~ISessionSaveUI() = default;
    // A confirmation with the buttons Yes and No; true for Yes.
    virtual bool ConfirmYesNo(const std::string& text) = 0;
    virtual TSaveDialogResult ShowSaveDialog(const TSaveDialogRequest& request) = 0;
};

// Makes the batch file that runs a saved session (the batch file creator).
class ISessionBatchFileMaker {
public:
    virtual ~ISessionBatchFileMaker() = default;
    virtual void MakeBatchFile(const std::string& sessionFile) = 0;
};

// The outcome of checking the name typed into the save dialog.
struct TSessionFileNameCheck {
    std::string FileName;  // the completed name the box shows
    std::string Message;   // why the name is refused; empty when it passes
    bool Passed() const { return Message.empty(); }
};

// Checks and completes a typed session file name: an empty name is
// refused; a bare name has its blanks made "_" and goes into the "Tabvane"
// folder of the documents folder (created); a name without extension gets
// "." + defaultExt; a missing file is created holding one empty line, and
// a file that cannot be created is refused with the system's reason.
TSessionFileNameCheck CheckSessionFileName(const std::string& typed, const std::string& defaultExt);

// "Save Session (" + the session's file name or description, its line
// breaks as two blanks, + ")".
std::string SaveDialogDescription(const TTaskSession& session);

// One save interaction for one session (borrowed), through the window's
// UI (borrowed).
class TSessionSaver {
public:
    TSessionSaver(TTaskSession& session, ISessionSaveUI& ui) : session_(session), ui_(ui) {}

    // True when the session is not empty, differs from its file, and the
    // user answers Yes to "Save changed session now?" + CR LF + its file
    // name or description.
    bool NeedsSaving();
    // Shows the save dialog; a confirmed name saves the session there.
    // MakeBatchFile tells whether the batch button closed it.
    void SaveWithDialog();
    bool MakeBatchFile() const { return makeBatchFile_; }

private:
    TTaskSession& session_;
    ISessionSaveUI& ui_;
    bool makeBatchFile_ = false;
};

// Saving sessions from the windows; owned by the application object. The
// UI and the batch file maker are set when the windows and the batch file
// creator exist (both borrowed).
class TSessionManager {
public:
    void SetUI(ISessionSaveUI* ui) { ui_ = ui; }
    void SetBatchFileMaker(ISessionBatchFileMaker* maker) { batchFileMaker_ = maker; }

    // Whether the session should be saved before its wizard closes.
    bool ConfirmSave(TTaskSession& session);
    // The save dialog; true when the session's file now exists. With the
    // batch button, the batch file maker is then given the session file.
    bool SaveAs(TTaskSession& session);

private:
    ISessionSaveUI& UI() const;

    ISessionSaveUI* ui_ = nullptr;
    ISessionBatchFileMaker* batchFileMaker_ = nullptr;
};

}  // namespace tabvane
