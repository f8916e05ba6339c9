/*
 * Keeps a list of file names under a registry key, most recent first, in the values "File1" to
 * "File<kMaxCount>". Reading stops at the first missing or empty value. Adding a name moves it to
 * the front, drops its duplicate and cuts the list to kMaxCount, all inside one edit of the key.
 */
#include "session/RecentList.h"

#include "platform/RegistryStore.h"

#include <algorithm>

namespace tabvane {
namespace {

std::string ValueName(int position) { return "File" + std::to_string(position + 1); }

// The names as the values hold them: "File1" up to the first missing or
// empty one.
std::vector<std::string> NamesOf(const RegistryValues& values) {
    std::vector<std::string> names;
    for (int i = 0; i < TRecentList::kMaxCount; ++i) {
        const auto name = values.ReadString(ValueName(i));
        if (!name || name->empty()) break;
        names.push_back(*name);
    }
    return names;
}

}  // namespace

std::vector<std::string> TRecentList::Names() const {
    if (key_.empty()) return {};
    return NamesOf(RegistryStore().ReadKey(key_));
}

void TRecentList::Add(const std::string& name) const {
    // An empty key turns the list off. An empty name is refused because an empty value would end
    // the list on reading.
    if (key_.empty() || name.empty()) return;
    RegistryStore().Edit(key_, [&](RegistryValues& values) {
        std::vector<std::string> names = NamesOf(values);
        names.erase(std::remove(names.begin(), names.end(), name), names.end());
        names.insert(names.begin(), name);
        if (names.size() > static_cast<std::size_t>(kMaxCount)) names.resize(kMaxCount);
        for (std::size_t i = 0; i < names.size(); ++i) values.WriteString(ValueName(static_cast<int>(i)), names[i]);
    });
}

}  // namespace tabvane
