#include "app/CmdLineProcessor.h"

#include "log/CommandLineArgs.h"
#include "log/Logger.h"

namespace tabvane {

TCmdLineProcessor::TCmdLineProcessor(std::vector<std::string> arguments) : params_(std::move(arguments)) {}

TCmdLineProcessor::~TCmdLineProcessor() {
    if (log_ && logAppender_) log_->RemoveAppender(*logAppender_);
}

std::string TCmdLineProcessor::ParamValue(const std::string& name) const { return ArgumentValue(params_, name); }

bool TCmdLineProcessor::Prepare() {
    if (params_.empty()) return false;
    logFileName_ = ParamValue("logfile");
    logAppender_ = std::make_unique<TFileLogAppender>(logFileName_, LogLevel::Info);
    log_ = &GetLogger("cmdline");
    log_->AddAppender(*logAppender_);
    return true;
}

ExitStatus TCmdLineProcessor::Execute() {
    if (!Prepare()) return ExitStatus::Success;
    try {
        return DoProcess();
    } catch (const std::exception& error) {
        try {
            log_->Error(error.what());
        } catch (const std::exception&) {
            // The log itself cannot be written; the status still says it failed.
        }
        return ExitStatus::Failed;
    }
}

}  // namespace tabvane
