#include "session/TaskSession.h"

#include "factory/AppSettings.h"
#include "platform/Files.h"

#include <filesystem>

namespace tabvane {

std::string RecentListKey(const TSessionFileSetting& setting) {
    return setting.RecentKey.empty() ? std::string() : std::string(kProductRegistryKey) + "\\" + setting.RecentKey;
}

void TTaskSession::ApplyFileSetting(const TSessionFileSetting& setting) {
    setting_ = setting;
    recentList_.SetKey(RecentListKey(setting));
}

void TTaskSession::SaveToFile(const std::string& fileName) {
    fileName_ = ExpandFileName(fileName);
    if (FileExists(fileName_)) {
        std::error_code ignored;
        std::filesystem::copy_file(fileName_, fileName_ + ".bak", std::filesystem::copy_options::overwrite_existing,
                                   ignored);
    }
    recentList_.Add(fileName_);
    SaveModels(fileName_);
}

void TTaskSession::LoadFromFile(const std::string& fileName) {
    fileName_ = ExpandFileName(fileName);
    recentList_.Add(fileName_);
    LoadModels(fileName_);
}

bool TTaskSession::IsChanged() const {
    if (fileName_.empty()) return true;
    std::unique_ptr<TTaskSession> saved = NewSameKind();
    saved->LoadFromFile(fileName_);
    return !SameAs(*saved);
}

}  // namespace tabvane
