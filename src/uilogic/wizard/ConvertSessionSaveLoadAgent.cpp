/*
 * Orders the form mapper's copies and checks around the session manager's confirm and save calls.
 */
#include "uilogic/wizard/ConvertSessionSaveLoadAgent.h"

#include "session/ConvertSession.h"
#include "session/SessionSaver.h"
#include "uilogic/wizard/ConvertSessionFormMapper.h"

namespace tabvane {

bool TConvertSessionSaveLoadAgent::QueryClose() {
    // The pages are copied first, so ConfirmSave judges the user's current edits.
    mapper_.ViewsToModels();
    if (!sessions_.ConfirmSave(session_)) return true;
    if (!mapper_.CheckViews()) return false;
    sessions_.SaveAs(session_);
    return true;
}

bool TConvertSessionSaveLoadAgent::Save() {
    // Checking before copying leaves the session untouched when a page fails.
    if (!mapper_.CheckViews()) return false;
    mapper_.ViewsToModels();
    return sessions_.SaveAs(session_);
}

void TConvertSessionSaveLoadAgent::Load(const std::string& fileName) {
    session_.LoadFromFile(fileName);
    mapper_.ModelsToViews();
}

}  // namespace tabvane
