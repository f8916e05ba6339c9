/*
 * Implements the level prefixes, each logger's appender list, and the case-insensitive,
 * process-wide table of named loggers. Log applies the threshold test and passes each message,
 * prefixed by LevelPrefix, to every appender's Append.
 */
#include "log/Logger.h"

#include "platform/Text.h"

#include <algorithm>
#include <map>
#include <memory>

namespace tabvane {

const char* LevelPrefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "[info]\t";
        case LogLevel::Warn: return "[warn]\t";
        case LogLevel::Error: return "[error]\t";
        case LogLevel::Fatal: return "[fatal]\t";
        // Debug and any value outside the enum fall through to the debug prefix.
        case LogLevel::Debug: break;
    }
    return "[debug]\t";
}

void TLogger::AddAppender(TLogAppender& appender) {
    const std::lock_guard<std::mutex> guard(lock_);
    appenders_.push_back(&appender);
}

void TLogger::RemoveAppender(TLogAppender& appender) {
    const std::lock_guard<std::mutex> guard(lock_);
    appenders_.erase(std::remove(appenders_.begin(), appenders_.end(), &appender), appenders_.end());
}

void TLogger::Log(LogLevel level, const std::string& text) {
    // A copy: an appender may detach itself or another while appending.
    std::vector<TLogAppender*> appenders;
    {
        const std::lock_guard<std::mutex> guard(lock_);
        appenders = appenders_;
    }
    for (TLogAppender* appender : appenders) {
        // Levels are compared as integers: a Warn (2) message reaches appenders with a Debug, Info
        // or Warn threshold but not an Error (3) one.
        if (static_cast<int>(level) >= static_cast<int>(appender->Threshold)) {
            // Called without the lock held. An exception from one appender reaches the caller, and
            // the appenders after it never get the message.
            appender->Append(LevelPrefix(level) + text);
        }
    }
}

TLogger& GetLogger(const std::string& name) {
    static std::mutex lock;
    const std::lock_guard<std::mutex> guard(lock);
    static std::map<std::string, std::unique_ptr<TLogger>, CaseInsensitiveLess> loggers;
    // operator[] inserts an empty pointer for a new name, which the next line fills; "global" and
    // "Global" share one entry. Entries are never erased, so the returned reference stays valid.
    auto& logger = loggers[name];
    if (!logger) logger = std::make_unique<TLogger>();
    return *logger;
}

TLogger& GetGlobalLogger() { return GetLogger("Global"); }

}  // namespace tabvane
