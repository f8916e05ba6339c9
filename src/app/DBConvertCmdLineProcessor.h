#pragma once

#include "app/CmdLineProcessor.h"
#include "app/RunReport.h"
#include "engine/RunProgressDisplay.h"

#include <memory>
#include <optional>
#include <string>

namespace tabvane {

class TDBObjectFactory;
class TSessionExecutor;
class TSessionObjectFactory;
class TTaskSession;

// The command-line run of a database-to-database product: logs on to the
// source and destination (from logon values on the command line, else from
// the "SourceDB"/"TargetDB" sections of the session file), then does
// exactly one of: run every session listed in a workspace file, run one
// session file, or run one SQL script on one side. Every outcome is a line
// of the "cmdline" log; the exit status says whether it all succeeded. On
// a terminal, a run of sessions shows each item's progress and ends with a
// summary of the items (TRunProgressDisplay), as it does anywhere when a
// signal stopped the run or its log could not be written. A signal stops
// the run as a Stop does (StopSignals): the item in hand ends after its
// record, later items and sessions do not start, a script stops between
// statements, and the outcome is Partly unless worse. When the run ends,
// whatever the ending, it writes its report (RunReport) where report=
// (or the settings' report folder) says.
class TDBConvertCmdLineProcessor : public TCmdLineProcessor {
public:
    // The factories and the console are borrowed; either side may be absent.
    TDBConvertCmdLineProcessor(std::vector<std::string> arguments, TDBObjectFactory* sourceFactory,
                               TDBObjectFactory* destFactory, TSessionObjectFactory* sessionObjectFactory,
                               TConsole& console = StandardError());

protected:
    ExitStatus DoProcess() override;
    // The summary where it must be shown, then the report.
    void EndRun(ExitStatus outcome) override;

private:
    ExitStatus LogonAndRun();
    // The settings' values the run cannot use, as lines of its log; then
    // how many items run at once (parallel=, else the settings), none with
    // an error line when parallel= is not a count.
    std::optional<int> ParallelItems();
    // The session file, the workspace file and the SQL file that would run
    // can be read; checked before any logon, so that a wrong path is named
    // as such instead of showing as a failed logon. Logs every one that
    // cannot.
    bool InputFilesReadable();
    bool InputFileReadable(const std::string& kind, const std::string& path);
    bool Logon();
    // Logs one side on; false with the error line when it has no values.
    bool LogonSide(TDBObjectFactory& factory, bool hasLogonParams, const std::string& section,
                   const std::string& missingMessage);
    bool SessionHasSection(const std::string& section) const;
    ExitStatus RunWorkspace();
    // Up to parallelItems_ sessions of the workspace at once (SessionLanes).
    ExitStatus RunSessionsAtOnce(const std::vector<std::string>& sessionFiles);
    ExitStatus RunSession();
    ExitStatus RunSqlFile();

    std::string workspaceFile_;
    std::string sessionFile_;
    std::string sqlFile_;
    std::string sqlTarget_;  // "source", "dest" or "check"
    int parallelItems_ = 1;               // parallel=, else config.ini's
    std::optional<int> parallelGiven_;    // parallel=, when given
    TDBObjectFactory* sourceFactory_;
    TDBObjectFactory* destFactory_;
    TSessionObjectFactory* sessionObjectFactory_;
    TRunProgressDisplay display_;
    SystemTime started_;
    std::vector<RunReport::Item> reportItems_;
};

// Runs one session file: loads it, makes its executor and its outputer
// (log lines to the run's log; progress and item results to the display),
// and executes it. Errors reach the caller. Everything is borrowed.
class TConvertSessionCmdHandler {
public:
    TConvertSessionCmdHandler(TSessionObjectFactory& factory, TRunLog& log, TRunProgressDisplay& display)
        : factory_(factory), log_(log), display_(display) {}
    // Up to parallelItems items of the session at once (1: one after
    // another); without it, as many as the session's own ParallelItems, else
    // config.ini's, says.
    ExitStatus Run(const std::string& sessionFile, std::optional<int> parallelItems = std::nullopt);
    // Runs a session already loaded with the executor made for it, its
    // progress on a lane of the display, its items from a summary place
    // on (firstPlace; -1: after those shown so far).
    ExitStatus RunLoaded(TTaskSession& session, std::unique_ptr<TSessionExecutor> executor, int parallelItems,
                         int lane = 0, int firstPlace = -1);
    // How each item of the session ended (once Run returned).
    const std::vector<ItemResult>& Results() const { return results_; }

private:
    std::vector<ItemResult> results_;
    TSessionObjectFactory& factory_;
    TRunLog& log_;
    TRunProgressDisplay& display_;
};

}  // namespace tabvane
