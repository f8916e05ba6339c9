#pragma once

#include "engine/ExitStatus.h"
#include "engine/ItemResult.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace tabvane {

class TLogger;
class TRunLog;
class TRunProgressDisplay;
class TSessionObjectFactory;
class TTableTurns;

// The sessions of a workspace run on several lanes at once, one thread
// each; each session runs its items one after another, as it does alone.
// A lane has its own source and destination connections (lane 0 those of
// the run; the others opened like them, through the same SSH tunnel where
// one is used) and its own copy of each session it runs. The lines of one
// session are held and written to the log in one piece when it ends, so
// that the log reads session by session. Lanes take the sessions in the
// workspace's order; a session that writes a table another running
// session writes waits until that one ended (a Replace would empty it
// under the other), and one whose tables cannot be named runs alone. A
// stop signal ends every running item after its record in hand, and no
// session starts after it. One session failing ends that session only.
//
// The sessions are loaded, and the lanes' connections opened, on the
// calling thread before the lanes start.
class TSessionLanes {
public:
    // How one session ended.
    struct SessionRun {
        std::string file;
        bool ran = false;  // false: a stop came before it started
        ExitStatus outcome = ExitStatus::Success;
        std::vector<ItemResult> results;
    };

    // At most laneCount lanes; a connection that cannot be opened is a
    // warning line and one lane fewer. Everything is borrowed.
    TSessionLanes(TSessionObjectFactory& factory, TLogger& log, TRunLog& runLog, TRunProgressDisplay& display,
                  int laneCount);
    ~TSessionLanes();
    TSessionLanes(const TSessionLanes&) = delete;
    TSessionLanes& operator=(const TSessionLanes&) = delete;

    // Runs the sessions of these files; how each ended, in their order.
    std::vector<SessionRun> Run(const std::vector<std::string>& files);

private:
    struct Lane;
    struct Prepared;

    void Prepare(const std::vector<std::string>& files);
    void RunLane(Lane& lane);
    void RunSession(Lane& lane, int index);

    TSessionObjectFactory& factory_;
    TLogger& log_;
    TRunLog& runLog_;
    TRunProgressDisplay& display_;
    int laneCount_;
    std::vector<std::unique_ptr<Lane>> lanes_;
    std::vector<std::unique_ptr<Prepared>> sessions_;
    std::vector<SessionRun> runs_;

    std::unique_ptr<TTableTurns> turns_;  // made once the sessions are prepared

    std::mutex copyLock_;  // the factory makes one copy of a session at a time
};

}  // namespace tabvane
