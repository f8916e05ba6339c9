#pragma once

#include "session/WizardPartNames.h"
#include "uilogic/wizard/DataConvertController.h"
#include "uilogic/wizard/GuardedPoster.h"
#include "uilogic/wizard/ProgressConvertOutputer.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace tabvane {

class TConvertSession;
class TConvertSessionExecutor;

// Runs the wizard's session from its run page, on a thread of its own so
// that the window stays live: the session executor reports through the
// progress outputer, which posts what the window shows to the window
// thread. While a run is under way the window thread touches no
// connection; Stop only sets the run's stop flags (a thread is never
// ended from outside), and destroying the controller stops a run and
// waits for its thread before anything is freed. No message loop runs on
// the run's thread.
class TConvertSessionExecuteController : public TDataConvertController {
public:
    static constexpr const char* kClassName = wizard_parts::kConvertSessionExecuteController;
    TConvertSessionExecuteController();
    ~TConvertSessionExecuteController() override;
    std::string ClassName() const override { return kClassName; }

    // Makes the executor (for the factory's context); the outputer is its
    // outputer, posting to the wizard's window thread.
    void SetEnvironment(const TWizardEnvironment& environment) override;
    // The session to run (borrowed).
    virtual void SetSession(TConvertSession& session) { session_ = &session; }
    // Binds the outputer to the page's bar, labels and memo.
    void CreateView() override;

    // When the source and the target connections both answer (each is
    // reopened once when it does not; a failure shows its error): the
    // outputer's log file becomes the session's, the output is cleared,
    // "Converting..." is written and the executor runs the session on the
    // run's thread; finished then runs on the window thread once the run
    // ended. True when a run started; false when a connection did not
    // answer (nothing runs) or a run is under way.
    bool Execute(std::function<void()> finished);
    // Stops the run before its next record and its next item; the
    // application's title becomes "TabvaneConvert Stop". Once the run
    // ended, the page's message and output say "Stopped: <n> records
    // converted, <m> committed.".
    void Stop();
    bool Running() const { return running_; }
    // Window thread: stops a run under way and waits for its thread.
    void StopAndWait();

    TConvertSessionExecutor& Executor() const;
    TProgressConvertOutputer& Outputer() { return outputer_; }

protected:
    // Window thread, a run is about to start on the session: what follows
    // it is made ready. Nothing here.
    virtual void RunStarts(TConvertSession& session) { (void)session; }
    // Window thread, a stopped run ended: what it converted and committed.
    virtual void RunStopped(int converted, int committed);

private:
    void RunSession();
    void RunEnded();

    TProgressConvertOutputer outputer_;
    std::unique_ptr<TConvertSessionExecutor> executor_;
    TConvertSession* session_ = nullptr;
    std::function<void()> finished_;
    std::atomic<bool> running_ = false;
    bool stopped_ = false;  // Stop was pressed during the run
    std::thread worker_;
    TGuardedPoster poster_;  // last: waiting calls end with it first
};

}  // namespace tabvane
