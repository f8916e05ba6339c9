#pragma once

#include "log/Logger.h"

namespace tabvane {

class TConsole;

// Writes each message to a console (standard error) as the line a file
// log would hold: "[yyyy-mm-dd hh:mm:ss:zzz] " + message. The console is
// borrowed.
class TConsoleLogAppender : public TLogAppender {
public:
    explicit TConsoleLogAppender(TConsole& console, LogLevel threshold = LogLevel::Debug);

    void Append(const std::string& text) override;

private:
    TConsole& console_;
};

}  // namespace tabvane
