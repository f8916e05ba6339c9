#pragma once

#include <string>

namespace tabvane {

class TConvertSession;
class TConvertSessionFormMapper;
class TSessionManager;

// Joins a session to the wizard that edits it: saving it from the pages,
// offering to save it when the wizard closes, and loading a session file
// into the pages. Borrows the session, the form mapper and the session
// manager (which asks the user through the window's save UI).
class TConvertSessionSaveLoadAgent {
public:
    TConvertSessionSaveLoadAgent(TConvertSession& session, const TConvertSessionFormMapper& mapper,
                                 TSessionManager& sessions)
        : session_(session), mapper_(mapper), sessions_(sessions) {}

    // May the wizard close? Copies the pages into the session; a session
    // that is empty, unchanged, or that the user does not want to save may
    // close. Otherwise the pages are checked: a failed check keeps the
    // wizard open; when they pass, the save dialog is shown and the wizard
    // may close (also when that dialog was cancelled).
    bool QueryClose();
    // Checks the pages (false at the first failure), copies them into the
    // session and shows the save dialog; true when the session's file now
    // exists.
    bool Save();
    // The session reads the file, then every page shows what it read.
    void Load(const std::string& fileName);

private:
    TConvertSession& session_;
    const TConvertSessionFormMapper& mapper_;
    TSessionManager& sessions_;
};

}  // namespace tabvane
