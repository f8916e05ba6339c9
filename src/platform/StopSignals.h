#pragma once

#include <string>

namespace tabvane {

// SIGINT, SIGTERM and SIGHUP (Ctrl+C, `timeout`, `systemctl stop`, cron's
// time limits, a closed terminal) as a request to stop. The first one
// only notes the signal (and says so on standard error); long work reads
// the note at its safe points (after a record, between the items of a
// session, the sessions of a workspace and the statements of a script)
// and ends there as a Stop does. A second one ends the process at once,
// with the signal's own status.
class StopSignals {
public:
    // Installs the handlers for the life of the object; the earlier ones
    // come back after it.
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;
};

// The stop signal received first; 0 while none was. Cheap enough to ask
// after every record.
int StopSignalReceived();
// What a first stop signal does, without a signal (for tests).
void RequestStop(int signal);
// Forgets a received stop signal: a process that runs again after a stopped
// run (tests).
void ClearStopSignal();
// Keeps the stop signals away from the calling thread (a helper thread that
// only reads or writes): they go to the program's other threads, which look
// at them.
void BlockStopSignalsOnThisThread();
// "SIGINT", "SIGTERM", "SIGHUP"; "signal <n>" for others.
std::string SignalName(int signal);

}  // namespace tabvane
