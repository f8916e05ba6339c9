#include "app/SessionLanes.h"

#include "app/DBConvertCmdLineProcessor.h"
#include "engine/RunProgressDisplay.h"
#include "log/Logger.h"
#include "log/RunLog.h"
#include "platform/Files.h"
#include "platform/StopSignals.h"
#include "platform/Text.h"
#include "session/ConvertSession.h"
#include "session/ConvertSessionExecutor.h"
#include "session/LaneConnections.h"
#include "session/NToNItemMapOptions.h"
#include "session/SessionObjectFactory.h"

#include <chrono>
#include <thread>

namespace tabvane {

struct TSessionLanes::Lane {
    int number = 0;
    std::unique_ptr<TLaneConnections> connections;  // none on lane 0, which uses the run's
    TSessionContext context;
};

// A session as loaded before the lanes start: what it writes, or why it
// cannot run.
struct TSessionLanes::Prepared {
    std::string error;
    std::unique_ptr<TConvertSession> session;
    std::set<std::string> tables;  // lower case
    bool alone = false;            // its tables could not all be named
    int firstPlace = -1;
};

namespace {

// The tables the session's items write, lower case; an empty name for an
// item whose table cannot be named before it runs.
std::set<std::string> TablesWritten(TConvertSession& session) {
    std::set<std::string> tables;
    const auto* map = dynamic_cast<const TNToNItemMapOptions*>(&session.ItemMap());
    for (int i = 0; i < session.ItemCount(); ++i) {
        std::string table;
        try {
            if (map) {
                table = map->PlannedDestName(i);
            } else if (session.ItemCount() == 1) {
                table = session.DestItemName();
            }
        } catch (const std::exception& error) {
            // The item fails when it is configured, and says why then.
            GetGlobalLogger().Debug("The table of item " + std::to_string(i) + " is not known: " + error.what());
        }
        tables.insert(LowerCase(table));
    }
    return tables;
}

}  // namespace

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
            prepared->tables = TablesWritten(*prepared->session);
            prepared->alone = prepared->tables.count("") > 0;
            prepared->firstPlace = display_.ReservePlaces(prepared->session->ItemCount());
        }
        sessions_.push_back(std::move(prepared));
        SessionRun run;
        run.file = file;
        runs_.push_back(std::move(run));
    }
    taken_.assign(files.size(), false);
}

std::vector<TSessionLanes::SessionRun> TSessionLanes::Run(const std::vector<std::string>& files) {
    Prepare(files);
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
                continue;
            }
        }
        lanes_.push_back(std::move(lane));
    }
    std::vector<std::thread> threads;
    for (std::size_t k = 1; k < lanes_.size(); ++k) threads.emplace_back([this, k] { RunLane(*lanes_[k]); });
    RunLane(*lanes_.front());
    for (std::thread& thread : threads) thread.join();
    return std::move(runs_);
}

void TSessionLanes::RunLane(Lane& lane) {
    for (int index = TakeSession(); index >= 0; index = TakeSession()) {
        runLog_.HoldLinesOfThisThread();
        RunSession(lane, index);
        runLog_.WriteHeldLines();
        SessionEnded(index);
    }
}

void TSessionLanes::RunSession(Lane& lane, int index) {
    Prepared& prepared = *sessions_[static_cast<std::size_t>(index)];
    SessionRun& run = runs_[static_cast<std::size_t>(index)];
    run.ran = true;
    log_.Info(run.file);
    if (!prepared.error.empty()) {
        log_.Error(prepared.error);
        run.outcome = ExitStatus::Failed;
        return;
    }
    try {
        std::unique_ptr<TConvertSession> session;
        if (lane.connections) {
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

int TSessionLanes::TakeSession() {
    std::unique_lock<std::mutex> guard(lock_);
    for (;;) {
        if (StopSignalReceived() != 0) return -1;
        bool left = false;
        for (std::size_t i = 0; i < taken_.size(); ++i) {
            if (taken_[i]) continue;
            left = true;
            const Prepared& prepared = *sessions_[i];
            if (aloneRunning_ || (prepared.alone && running_ > 0)) continue;
            bool free = true;
            for (const std::string& table : prepared.tables) free = free && tablesInUse_.count(table) == 0;
            if (!free) continue;
            taken_[i] = true;
            ++running_;
            aloneRunning_ = prepared.alone;
            if (!prepared.alone) tablesInUse_.insert(prepared.tables.begin(), prepared.tables.end());
            return static_cast<int>(i);
        }
        if (!left) return -1;
        // Every session left writes a table in use; a stop is seen within a
        // moment as well.
        sessionEnded_.wait_for(guard, std::chrono::milliseconds(100));
    }
}

void TSessionLanes::SessionEnded(int index) {
    {
        const std::lock_guard<std::mutex> guard(lock_);
        const Prepared& prepared = *sessions_[static_cast<std::size_t>(index)];
        --running_;
        if (prepared.alone) aloneRunning_ = false;
        if (!prepared.alone) {
            for (const std::string& table : prepared.tables) {
                if (const auto used = tablesInUse_.find(table); used != tablesInUse_.end()) tablesInUse_.erase(used);
            }
        }
    }
    sessionEnded_.notify_all();
}

}  // namespace tabvane
