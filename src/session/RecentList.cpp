#include "session/RecentList.h"

#include "platform/RegistryStore.h"

#include <algorithm>

namespace tabvane {
namespace {
std::string ValueName(int position) { return "File" + std::to_string(position + 1); }
}  // namespace

std::vector<std::string> TRecentList::Names() const {
    std::vector<std::string> names;
    if (key_.empty()) return names;
    RegistryStore store;
    for (int i = 0; i < kMaxCount; ++i) {
        const auto name = store.ReadString(key_, ValueName(i));
        if (!name || name->empty()) break;
        names.push_back(*name);
    }
    return names;
}

void TRecentList::Add(const std::string& name) const {
    if (key_.empty() || name.empty()) return;
    std::vector<std::string> names = Names();
    names.erase(std::remove(names.begin(), names.end(), name), names.end());
    names.insert(names.begin(), name);
    if (names.size() > static_cast<std::size_t>(kMaxCount)) names.resize(kMaxCount);
    RegistryStore store;
    for (std::size_t i = 0; i < names.size(); ++i) store.WriteString(key_, ValueName(static_cast<int>(i)), names[i]);
}

}  // namespace tabvane
