#include "app/CmdLineProcessor.h"

#include "log/Logger.h"
#include "platform/Text.h"

namespace tabvane {

CommandLineArgument SplitArgument(const std::string& argument) {
    const auto equals = argument.find('=');
    if (equals == std::string::npos) return {};
    return {argument.substr(0, equals), argument.substr(equals + 1)};
}

TCmdLineProcessor::TCmdLineProcessor(std::vector<std::string> arguments) : params_(std::move(arguments)) {}

TCmdLineProcessor::~TCmdLineProcessor() {
    if (log_ && logAppender_) log_->RemoveAppender(*logAppender_);
}

std::string TCmdLineProcessor::ParamValue(const std::string& name) const {
    for (const std::string& argument : params_) {
        const CommandLineArgument split = SplitArgument(argument);
        if (!split.name.empty() && SameText(split.name, name)) return Trim(split.value);
    }
    return {};
}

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
