#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace tabvane {

// Levels in increasing order of severity. Every message an appender
// receives begins with its level's prefix ("[info]\t"); a level outside
// info..fatal gets the debug prefix.
enum class LogLevel { Debug = 0, Info = 1, Warn = 2, Error = 3, Fatal = 4 };

const char* LevelPrefix(LogLevel level);

// Receives prefixed messages whose level reaches its threshold.
class TLogAppender {
public:
    virtual ~TLogAppender() = default;

    LogLevel Threshold = LogLevel::Debug;

    // Receives the prefixed message. May raise (file appenders raise
    // IoError when they cannot write).
    virtual void Append(const std::string& text) = 0;
};

// A named logger: hands each message, prefixed with its level, to the
// attached appenders whose threshold the level reaches, in the order of
// attachment. Appenders are borrowed: whoever attaches one detaches it
// before freeing it. The list of appenders is locked, so that a
// conversion's thread and the window's thread may log at the same time;
// each appender locks its own writing.
class TLogger {
public:
    void AddAppender(TLogAppender& appender);
    void RemoveAppender(TLogAppender& appender);

    void Log(LogLevel level, const std::string& text);
    void Debug(const std::string& text) { Log(LogLevel::Debug, text); }
    void Info(const std::string& text) { Log(LogLevel::Info, text); }
    void Warn(const std::string& text) { Log(LogLevel::Warn, text); }
    void Error(const std::string& text) { Log(LogLevel::Error, text); }
    void Fatal(const std::string& text) { Log(LogLevel::Fatal, text); }

private:
    std::mutex lock_;
    std::vector<TLogAppender*> appenders_;
};

// The process-wide registry of loggers: the logger registered under name
// (compared without regard to letter case), created empty on first use.
// Loggers live until the process ends.
TLogger& GetLogger(const std::string& name);
TLogger& GetGlobalLogger();  // GetLogger("Global")

}  // namespace tabvane
