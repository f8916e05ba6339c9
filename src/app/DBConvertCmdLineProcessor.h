#pragma once

#include "app/CmdLineProcessor.h"
#include "engine/RunProgressDisplay.h"

#include <string>

namespace tabvane {

class TDBObjectFactory;
class TSessionObjectFactory;

// The command-line run of a database-to-database product: logs on to the
// source and destination (from logon values on the command line, else from
// the "SourceDB"/"TargetDB" sections of the session file), then does
// exactly one of: run every session listed in a workspace file, run one
// session file, or run one SQL script on one side. Every outcome is a line
// of the "cmdline" log; the exit status says whether it all succeeded. On
// a terminal, a run of sessions shows each item's progress and ends with a
// summary of the items (TRunProgressDisplay).
class TDBConvertCmdLineProcessor : public TCmdLineProcessor {
public:
    // The factories and the console are borrowed; either side may be absent.
    TDBConvertCmdLineProcessor(std::vector<std::string> arguments, TDBObjectFactory* sourceFactory,
                               TDBObjectFactory* destFactory, TSessionObjectFactory* sessionObjectFactory,
                               TConsole& console = StandardError());

protected:
    ExitStatus DoProcess() override;

private:
    ExitStatus LogonAndRun();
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
    ExitStatus RunSession();
    ExitStatus RunSqlFile();

    std::string workspaceFile_;
    std::string sessionFile_;
    std::string sqlFile_;
    std::string sqlTarget_;  // "source", "dest" or "check"
    TDBObjectFactory* sourceFactory_;
    TDBObjectFactory* destFactory_;
    TSessionObjectFactory* sessionObjectFactory_;
    TRunProgressDisplay display_;
};

// Runs one session file: loads it, makes its executor and its outputer
// (log lines to the log file, or to the console without one; progress and
// item results to the display), and executes it. Errors reach the caller.
// Everything is borrowed.
class TConvertSessionCmdHandler {
public:
    TConvertSessionCmdHandler(TSessionObjectFactory& factory, TConsole& console, TRunProgressDisplay& display)
        : factory_(factory), console_(console), display_(display) {}
    ExitStatus Run(const std::string& sessionFile, const std::string& logFileName);

private:
    TSessionObjectFactory& factory_;
    TConsole& console_;
    TRunProgressDisplay& display_;
};

}  // namespace tabvane
