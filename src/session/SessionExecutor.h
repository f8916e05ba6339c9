#pragma once

#include "engine/ExitStatus.h"

namespace tabvane {

class TTaskSession;
class TOutputer;

// Runs one session, reporting through an outputer. Made per run.
class TSessionExecutor {
public:
    virtual ~TSessionExecutor() = default;

    // The session and the outputer are borrowed for the run.
    virtual void SetSession(TTaskSession& session) { session_ = &session; }
    void SetOutputer(TOutputer& outputer) { outputer_ = &outputer; }
    // True when the session ran to its end; false when an error outside
    // its items ended it.
    virtual bool Execute() = 0;
    // Ends the run before the next record and the next item.
    virtual void Stop() = 0;
    // How the last run went, for the process's exit status: Failed when an
    // item failed or the run ended in an error, Partly when items converted
    // only partly, Success otherwise.
    virtual ExitStatus Outcome() const = 0;

protected:
    TTaskSession* Session() const { return session_; }
    TOutputer* Outputer() const { return outputer_; }

private:
    TTaskSession* session_ = nullptr;
    TOutputer* outputer_ = nullptr;
};

}  // namespace tabvane
