#pragma once

#include "factory/TypeRegistry.h"
#include "session/RecentList.h"

#include <memory>
#include <string>

namespace tabvane {

class IniDocument;

// The settings a convert type gives its sessions' files.
struct TSessionFileSetting {
    std::string RecentKey;   // registry sub-key of the recent-sessions list
    std::string Filter;      // filter of the save dialog
    std::string DefaultExt;  // extension without the dot ("uld")
    std::string Section;     // the session file's section ("Load")
};

// The registry key of a file setting's recent-sessions list:
// "Software\Orvindel\Tabvane\" + RecentKey; empty without a RecentKey.
std::string RecentListKey(const TSessionFileSetting& setting);

// Base of a runnable session that is saved to and loaded from a session
// file. FileName is the file the session was last saved to or loaded
// from (absolute); empty for a new session. Every save and load puts the
// file first in the convert type's recent-sessions list.
class TTaskSession : public TObject {
public:
    static constexpr const char* kClassName = "TTaskSession";

    // The recent list's key becomes "Software\Orvindel\Tabvane\" +
    // RecentKey; filter, extension and section are copied.
    void ApplyFileSetting(const TSessionFileSetting& setting);
    const TSessionFileSetting& FileSetting() const { return setting_; }
    // The section every model writes into: "Convert" when none is set.
    std::string SectionName() const { return setting_.Section.empty() ? "Convert" : setting_.Section; }
    const std::string& FileName() const { return fileName_; }
    const TRecentList& RecentList() const { return recentList_; }

    // Remembers the name, keeps the old file as name + ".bak" unless it
    // holds only blank lines (a failed copy does not stop the save), adds
    // the name to the recent list, then writes every model; the file is
    // written once, atomically.
    void SaveToFile(const std::string& fileName);
    // Remembers the name, adds it to the recent list, then reads every model
    // from the file, read once.
    void LoadFromFile(const std::string& fileName);
    // The same from a file read already.
    void LoadFromDocument(IniDocument& document);
    // True for a new session; otherwise a fresh session of the same kind
    // loads the file and the result is whether it differs from this one.
    bool IsChanged() const;
    // FileName when set, otherwise the description.
    std::string FileNameOrDescription() const { return fileName_.empty() ? GetDescription() : fileName_; }

    virtual bool SameAs(const TTaskSession& other) const = 0;
    // Writes every model into the session's section of the document,
    // without backup or recent list; the caller saves the document.
    virtual void SaveModels(IniDocument& document) const = 0;
    virtual bool IsEmpty() const = 0;
    virtual std::unique_ptr<TTaskSession> NewSameKind() const = 0;
    virtual std::string GetDescription() const = 0;

protected:
    // Reads every model from the session's section of the document.
    virtual void LoadModels(IniDocument& document) = 0;

private:
    TSessionFileSetting setting_;
    TRecentList recentList_;
    std::string fileName_;
};

}  // namespace tabvane
