#pragma once

#include "factory/TypeRegistry.h"

#include <memory>
#include <string>

namespace tabvane {

// The settings a convert type gives its sessions' files.
struct TSessionFileSetting {
    std::string RecentKey;   // registry sub-key of the recent-sessions list
    std::string Filter;      // filter of the save dialog
    std::string DefaultExt;  // extension without the dot ("uld")
    std::string Section;     // the session file's section ("Load")
};

// Base of a runnable session that is saved to and loaded from a session
// file. FileName is the file the session was last saved to or loaded
// from; empty for a new session.
class TTaskSession : public TObject {
public:
    static constexpr const char* kClassName = "TTaskSession";

    void ApplyFileSetting(const TSessionFileSetting& setting) { setting_ = setting; }
    const TSessionFileSetting& FileSetting() const { return setting_; }
    // The section every model writes into: "Convert" when none is set.
    std::string SectionName() const { return setting_.Section.empty() ? "Convert" : setting_.Section; }
    const std::string& FileName() const { return fileName_; }

    virtual void SaveToFile(const std::string& fileName) = 0;
    virtual void LoadFromFile(const std::string& fileName) = 0;
    virtual bool SameAs(const TTaskSession& other) const = 0;
    // Writes every model into the section, without backup or recent list.
    virtual void SaveModels(const std::string& fileName) const = 0;
    virtual bool IsEmpty() const = 0;
    virtual std::unique_ptr<TTaskSession> NewSameKind() const = 0;
    virtual std::string GetDescription() const = 0;

    // FileName when set, otherwise the description.
    std::string FileNameOrDescription() const { return fileName_.empty() ? GetDescription() : fileName_; }

protected:
    void SetFileName(const std::string& fileName) { fileName_ = fileName; }

private:
    TSessionFileSetting setting_;
    std::string fileName_;
};

}  // namespace tabvane
