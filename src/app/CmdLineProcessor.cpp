#include "app/CmdLineProcessor.h"

#include "log/CommandLineArgs.h"
#include "log/ConsoleLogAppender.h"
#include "log/FileLogAppender.h"

namespace tabvane {

TCmdLineProcessor::TCmdLineProcessor(std::vector<std::string> arguments, TConsole& console)
    : params_(std::move(arguments)), console_(console) {}

TCmdLineProcessor::~TCmdLineProcessor() {
    if (log_ && logAppender_) log_->RemoveAppender(*logAppender_);
    if (log_ && terminalAppender_) log_->RemoveAppender(*terminalAppender_);
}

std::string TCmdLineProcessor::ParamValue(const std::string& name) const { return ArgumentValue(params_, name); }

bool TCmdLineProcessor::Prepare() {
    if (params_.empty()) return false;
    logFileName_ = ParamValue("logfile");
    if (logFileName_.empty()) {
        logAppender_ = std::make_unique<TConsoleLogAppender>(console_, LogLevel::Info);
    } else {
        logAppender_ = std::make_unique<TFileLogAppender>(logFileName_, LogLevel::Info);
    }
    log_ = &GetLogger("cmdline");
    log_->AddAppender(*logAppender_);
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
    try {
        return DoProcess();
    } catch (const std::exception& error) {
        try {
            log_->Error(error.what());
        } catch (const std::exception& logError) {
            // The log itself cannot be written: say so where a person or
            // cron's mail still sees it.
            console_.WriteLine(std::string("tabvane: ") + error.what());
            if (std::string(logError.what()) != error.what()) {
                console_.WriteLine(std::string("tabvane: ") + logError.what());
            }
        }
        return ExitStatus::Failed;
    }
}

}  // namespace tabvane
