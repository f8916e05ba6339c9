#pragma once

#include "engine/ExitStatus.h"
#include "log/Console.h"
#include "log/Logger.h"
#include "log/RunLog.h"

#include <memory>
#include <string>
#include <vector>

namespace tabvane {

// The command-line run: every argument is one name=value pair (the name
// before the first "=", compared without regard to letter case; the first
// occurrence of a name wins; the value trimmed). An argument without "="
// has an empty name and is never found. Everything the run has to say goes
// to the "cmdline" log, written to the file named by "logfile", or without
// one to the console (standard error) in the same line form (TRunLog: a
// log that cannot be written never ends the run); on a terminal its error
// lines show there too.
class TCmdLineProcessor {
public:
    // The console is borrowed.
    explicit TCmdLineProcessor(std::vector<std::string> arguments, TConsole& console = StandardError());
    virtual ~TCmdLineProcessor();
    TCmdLineProcessor(const TCmdLineProcessor&) = delete;
    TCmdLineProcessor& operator=(const TCmdLineProcessor&) = delete;

    // Prepare, then DoProcess inside a guard that logs an escaping error
    // at error level on "cmdline" (the outcome is then Failed; when the log
    // lost lines, the error goes to the console too), then EndRun.
    ExitStatus Execute();

    const std::vector<std::string>& Params() const { return params_; }
    // The trimmed value of the first argument named name; "" when none.
    std::string ParamValue(const std::string& name) const;
    const std::string& LogFileName() const { return logFileName_; }

protected:
    // False when there are no arguments; otherwise opens the log.
    bool Prepare();
    // The run itself; nothing here.
    virtual ExitStatus DoProcess() { return ExitStatus::Success; }
    // Once the run ended, however it ended, with its outcome; nothing here.
    virtual void EndRun(ExitStatus outcome) { (void)outcome; }
    TLogger& Log() const { return *log_; }
    // The log's file (or the console), once Prepare opened it.
    TRunLog& RunLog() const { return *runLog_; }
    TConsole& Console() const { return console_; }

private:
    std::vector<std::string> params_;
    std::string logFileName_;
    TConsole& console_;
    TLogger* log_ = nullptr;
    std::unique_ptr<TRunLog> runLog_;
    std::unique_ptr<TLogAppender> terminalAppender_;  // errors on a terminal beside the log file
};

}  // namespace tabvane
