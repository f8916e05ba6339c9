#pragma once

#include <memory>
#include <string>

namespace tabvane {

class TTaskSession;
class TSessionExecutor;
class TOutputer;

// Creates what a run of a saved session needs: recognises session files,
// loads a session, and makes its executor and outputer. Objects made here
// belong to the caller.
class TSessionObjectFactory {
public:
    virtual ~TSessionObjectFactory() = default;

    virtual bool IsSessionFile(const std::string& fileName) const = 0;
    virtual std::unique_ptr<TTaskSession> LoadSession(const std::string& fileName) = 0;
    virtual std::unique_ptr<TSessionExecutor> NewSessionExecutor(const std::string& fileName) = 0;
    virtual std::unique_ptr<TOutputer> NewOutputer(const std::string& fileName, const std::string& logFileName) = 0;
};

}  // namespace tabvane
