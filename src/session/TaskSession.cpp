#include "session/TaskSession.h"

#include "factory/AppSettings.h"
#include "log/FileHelpers.h"
#include "platform/Files.h"
#include "platform/IniDocument.h"
#include "platform/Text.h"

#include <filesystem>

namespace tabvane {
namespace {

// Whether the file holds more than blanks and line ends. A new file as the
// save dialog's name check leaves it (one empty line) has nothing worth a
// backup; a file that cannot be read counts as holding something.
bool HoldsContent(const std::string& path) {
    try {
        return !Trim(ReadTextFile(path)).empty();
    } catch (const std::exception&) {
        return true;
    }
}

}  // namespace

std::string RecentListKey(const TSessionFileSetting& setting) {
    return setting.RecentKey.empty() ? std::string() : std::string(kProductRegistryKey) + "\\" + setting.RecentKey;
}

void TTaskSession::ApplyFileSetting(const TSessionFileSetting& setting) {
    setting_ = setting;
    recentList_.SetKey(RecentListKey(setting));
}

void TTaskSession::SaveToFile(const std::string& fileName) {
    fileName_ = ExpandFileName(fileName);
    if (FileExists(fileName_) && HoldsContent(fileName_)) {
        std::error_code ignored;
        std::filesystem::copy_file(fileName_, fileName_ + ".bak", std::filesystem::copy_options::overwrite_existing,
                                   ignored);
    }
    recentList_.Add(fileName_);
    IniDocument document(fileName_);
    SaveModels(document);
    document.Save();
}

void TTaskSession::LoadFromFile(const std::string& fileName) {
    IniDocument document(fileName);
    LoadFromDocument(document);
}

void TTaskSession::LoadFromDocument(IniDocument& document) {
    fileName_ = document.Path();
    recentList_.Add(fileName_);
    LoadModels(document);
}

bool TTaskSession::IsChanged() const {
    if (fileName_.empty()) return true;
    std::unique_ptr<TTaskSession> saved = NewSameKind();
    saved->LoadFromFile(fileName_);
    return !SameAs(*saved);
}

}  // namespace tabvane
