/*
 * Runs a workspace's session files on several lanes at once. Prepare loads every file on the
 * calling thread, records the tables each session writes, reserves display places, and builds the
 * shared TTableTurns over them. Run then opens one set of connections per extra lane, starts a
 * thread for each lane after the first, and runs lane 0 on the calling thread before joining the
 * rest. Each lane repeatedly takes a session index from the turns and stops when Take returns a
 * negative one. sessions_ and runs_ share indexes, so a lane records its outcome in runs_ at the
 * index it was given.
 */
#include "app/SessionLanes.h"

#include "app/DBConvertCmdLineProcessor.h"
#include "engine/RunProgressDisplay.h"
#include "log/Logger.h"
#include "log/RunLog.h"
#include "platform/Files.h"
#include "platform/StopSignals.h"
#include "session/ConvertSession.h"
#include "session/ConvertSessionExecutor.h"
#include "session/LaneConnections.h"
#include "session/SessionObjectFactory.h"
#include "session/TableTurns.h"

#include <thread>

namespace tabvane {

struct TSessionLanes::Lane {
    int number = 0;
    // Lane 0 leaves this null, and RunSession uses that to decide between moving the loaded
    // session and copying it.
    std::unique_ptr<TLaneConnections> connections;  // none on lane 0, which uses the run's
    TSessionContext context;
};

// A session as loaded before the lanes start: what it writes, or why it
// cannot run.
struct TSessionLanes::Prepared {
    // A non-empty error means session is null. The session still gets a turn, so its failure is
    // logged and reported in order.
    std::string error;
    std::unique_ptr<TConvertSession> session;
    TTableTurns::Unit writes;  // alone when its tables could not all be named
    // Stays -1 when the file could not be loaded, because no display places were reserved for it.
    int firstPlace = -1;
};


TSessionLanes::TSessionLanes(TSessionObjectFactory& factory, TLogger& log, TRunLog& runLog,
                             TRunProgressDisplay& display, int laneCount)
    : factory_(factory), log_(log), runLog_(runLog), display_(display), laneCount_(laneCount) {}

TSessionLanes::~TSessionLanes() = default;

void TSessionLanes::Prepare(const std::vector<std::string>& files) {
    for (const std::string& file : files) {
        auto prepared = std::make_unique<Prepared>();
        if (!FileExists(file)) {
            prepared->error = "session file: " + file + " not exists.";
        } else if (!factory_.IsSessionFile(file)) {
            prepared->error = "invalid session file: " + file;
        } else {
            try {
                std::unique_ptr<TTaskSession> loaded = factory_.LoadSession(file);
                // Ownership moves only when the cast succeeds. Otherwise loaded keeps the object
                // and deletes it at scope end, so it is never freed twice.
                prepared->session.reset(dynamic_cast<TConvertSession*>(loaded.get()));
                if (prepared->session) {
                    loaded.release();
                } else {
                    prepared->error = "invalid session file: " + file;
                }
            } catch (const std::exception& error) {
                prepared->error = error.what();
            }
        }
        if (prepared->session) {
            for (std::string& table : TablesOfItems(*prepared->session)) {
                // One item with an empty table name makes the whole session run alone.
                prepared->writes.alone = prepared->writes.alone || table.empty();
                prepared->writes.tables.insert(std::move(table));
            }
            // Places are reserved here on the calling thread, one per item, before any lane writes
            // to the display.
            prepared->firstPlace = display_.ReservePlaces(prepared->session->ItemCount());
        }
        // Each file, failed or not, adds one entry to both sessions_ and runs_, so an index means
        // the same session in both.
        sessions_.push_back(std::move(prepared));
        SessionRun run;
        run.file = file;
        runs_.push_back(std::move(run));
    }
    std::vector<TTableTurns::Unit> units;
    for (const auto& prepared : sessions_) units.push_back(prepared->writes);
    turns_ = std::make_unique<TTableTurns>(std::move(units));
}

std::vector<TSessionLanes::SessionRun> TSessionLanes::Run(const std::vector<std::string>& files) {
    Prepare(files);
    // There are never more lanes than files.
    const int laneCount = std::min<int>(laneCount_, static_cast<int>(files.size()));
    for (int number = 0; number < laneCount; ++number) {
        auto lane = std::make_unique<Lane>();
        lane->number = number;
        lane->context = factory_.Context();
        if (number > 0) {
            try {
                lane->connections = std::make_unique<TLaneConnections>(lane->context);
                lane->context = lane->connections->Context();
            } catch (const std::exception& error) {
                log_.Warn("Lane " + std::to_string(number + 1) + " of " + std::to_string(laneCount) +
                          " does not run: " + error.what());
                // The failed lane is skipped and later ones keep their numbers. For example, with
                // 3 lanes and lane 1 failing, lanes 0 and 2 run and the warning reads "Lane 2 of
                // 3".
                continue;
            }
        }
        lanes_.push_back(std::move(lane));
    }
    std::vector<std::thread> threads;
    // lanes_ does not change after this point, so the lane pointers each thread uses stay valid
    // until the join.
    for (std::size_t k = 1; k < lanes_.size(); ++k) threads.emplace_back([this, k] { RunLane(*lanes_[k]); });
    RunLane(*lanes_.front());
    for (std::thread& thread : threads) thread.join();
    // runs_ is complete only after every thread has joined.
    return std::move(runs_);
}

void TSessionLanes::RunLane(Lane& lane) {
    // Take receives this check, so a stop signal ends the handing-out of sessions.
    const auto stopped = [] { return StopSignalReceived() != 0; };
    for (int index = turns_->Take(stopped); index >= 0; index = turns_->Take(stopped)) {
        // Lines are held before the session starts and written after it, so one session's lines
        // appear together in the log.
        runLog_.HoldLinesOfThisThread();
        RunSession(lane, index);
        runLog_.WriteHeldLines();
        // Ended comes after the lines are written and releases the session's tables to any session
        // waiting on them.
        turns_->Ended(index);
    }
}

void TSessionLanes::RunSession(Lane& lane, int index) {
    Prepared& prepared = *sessions_[static_cast<std::size_t>(index)];
    SessionRun& run = runs_[static_cast<std::size_t>(index)];
    // A session never taken keeps ran false.
    run.ran = true;
    log_.Info(run.file);
    // A file that failed to load fails only its own run, and the lane goes on to its next turn.
    if (!prepared.error.empty()) {
        log_.Error(prepared.error);
        run.outcome = ExitStatus::Failed;
        return;
    }
    try {
        std::unique_ptr<TConvertSession> session;
        if (lane.connections) {
            // Lanes with their own connections copy the loaded session for their context, one copy
            // at a time. Lane 0 instead takes the loaded object itself.
            const std::lock_guard<std::mutex> guard(copyLock_);
            session = prepared.session->CopyWith(lane.context);
        } else {
            session = std::move(prepared.session);
        }
        TConvertSessionCmdHandler handler(factory_, runLog_, display_);
        run.outcome = handler.RunLoaded(*session, std::make_unique<TConvertSessionExecutor>(lane.context), 1,
                                        lane.number, prepared.firstPlace);
        run.results = handler.Results();
    } catch (const std::exception& error) {
        // This session ends here; the others run on.
        log_.Error(error.what());
        run.outcome = ExitStatus::Failed;
    }
}

}  // namespace tabvane
