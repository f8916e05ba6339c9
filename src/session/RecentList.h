#pragma once

#include <string>
#include <vector>

namespace tabvane {

// A most-recently-used list of file names kept in the per-user registry
// under one key: at most 10 names, newest first, each once (names compare
// exactly). Stored as the values "File1" .. "File10" of the key.
class TRecentList {
public:
    static constexpr int kMaxCount = 10;

    void SetKey(const std::string& key) { key_ = key; }
    const std::string& Key() const { return key_; }

    // Puts the name first; the oldest beyond ten drops out. Nothing
    // happens without a key.
    void Add(const std::string& name) const;
    std::vector<std::string> Names() const;

private:
    std::string key_;
};

}  // namespace tabvane
