#pragma once

#include "session/SessionContext.h"

#include <memory>
#include <string>
#include <vector>

namespace tabvane {

class TTaskSession;
class TSessionExecutor;
class TOutputer;
class TConvertTypeOptions;

// Creates what a run of a saved session needs: recognises session files,
// loads a session, and makes its executor and outputer. Objects made here
// belong to the caller, and are given the factory's context (the sides'
// factories and flags) as they are made.
class TSessionObjectFactory {
public:
    virtual ~TSessionObjectFactory() = default;

    // What every session, model and executor made from now on works with.
    void SetContext(const TSessionContext& context) { context_ = context; }
    const TSessionContext& Context() const { return context_; }
    TSessionContext& Context() { return context_; }

    virtual bool IsSessionFile(const std::string& fileName) const = 0;
    virtual std::unique_ptr<TTaskSession> LoadSession(const std::string& fileName) = 0;
    virtual std::unique_ptr<TSessionExecutor> NewSessionExecutor(const std::string& fileName) = 0;
    virtual std::unique_ptr<TOutputer> NewOutputer(const std::string& fileName, const std::string& logFileName) = 0;
    // A new, empty session of a convert type.
    virtual std::unique_ptr<TTaskSession> NewSession(const TConvertTypeOptions& convertType) = 0;
    // The convert type of a file extension with its dot (".uld"), letter
    // case ignored; "" for an unknown one.
    virtual std::string ConvertTypeOfExtension(const std::string& extension) const = 0;
    // The convert type's recent-sessions list, newest first; empty for an
    // unknown convert type.
    virtual std::vector<std::string> RecentSessionFiles(const std::string& convertType) const = 0;

private:
    TSessionContext context_;
};

}  // namespace tabvane
