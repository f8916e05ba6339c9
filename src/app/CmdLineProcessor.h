#pragma once

#include "engine/ExitStatus.h"
#include "log/FileLogAppender.h"

#include <memory>
#include <string>
#include <vector>

namespace tabvane {

class TLogger;

// The command-line run: every argument is one name=value pair (the name
// before the first "=", compared without regard to letter case; the first
// occurrence of a name wins; the value trimmed). An argument without "="
// has an empty name and is never found. Everything the run has to say goes
// to the "cmdline" log, written to the file named by "logfile" (nowhere
// without it).
class TCmdLineProcessor {
public:
    explicit TCmdLineProcessor(std::vector<std::string> arguments);
    virtual ~TCmdLineProcessor();
    TCmdLineProcessor(const TCmdLineProcessor&) = delete;
    TCmdLineProcessor& operator=(const TCmdLineProcessor&) = delete;

    // Prepare, then DoProcess inside a guard that logs an escaping error
    // at error level on "cmdline" (the outcome is then Failed).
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
    TLogger& Log() const { return *log_; }

private:
    std::vector<std::string> params_;
    std::string logFileName_;
    TLogger* log_ = nullptr;
    std::unique_ptr<TFileLogAppender> logAppender_;
};

}  // namespace tabvane
