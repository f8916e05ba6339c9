#include "app/CmdLineProcessor.h"

#include "log/CommandLineArgs.h"
#include "log/ConsoleLogAppender.h"

namespace tabvane {

TCmdLineProcessor::TCmdLineProcessor(std::vector<std::string> arguments, TConsole& console)
    : params_(std::move(arguments)), console_(console) {}

TCmdLineProcessor::~TCmdLineProcessor() {
    if (log_ && runLog_) log_->RemoveAppender(*runLog_);
    if (log_ && terminalAppender_) log_->RemoveAppender(*terminalAppender_);
}

std::string TCmdLineProcessor::ParamValue(const std::string& name) const { return ArgumentValue(params_, name); }

bool TCmdLineProcessor::Prepare() {
    if (params_.empty()) return false;
    logFileName_ = ParamValue("logfile");
    runLog_ = std::make_unique<TRunLog>(logFileName_, console_, LogLevel::Info);
    log_ = &GetLogger("cmdline");
    log_->AddAppender(*runLog_);
    // Someone at a terminal sees the run's own errors there as well, not
    // only in the log file.
    if (!logFileName_.empty() && console_.IsTerminal()) {
        terminalAppender_ = std::make_unique<TConsoleLogAppender>(console_, LogLevel::Error);
        log_->AddAppender(*terminalAppender_);
    }
    return true;
}

ExitStatus TCmdLineProcessor::Execute() {
    if (!Prepare()) return ExitStatus::Success;
    ExitStatus outcome = ExitStatus::Failed;
    try {
        outcome = DoProcess();
    } catch (const std::exception& error) {
        log_->Error(error.what());
        // Where a person or cron's mail still sees it.
        if (runLog_->LinesLost() > 0) console_.WriteLine(std::string("tabvane: ") + error.what());
    }
    EndRun(outcome);
    return outcome;
}

}  // namespace tabvane
