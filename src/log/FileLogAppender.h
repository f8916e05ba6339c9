#pragma once

#include "log/Logger.h"

#include <mutex>
#include <string>

namespace tabvane {

// A message as a line of a log: "[yyyy-mm-dd hh:mm:ss:zzz] " + message, the
// time being now; without a line end.
std::string StampedLogLine(const std::string& message);

// Appends each message as one line "[yyyy-mm-dd hh:mm:ss:zzz] " + message
// + "\r\n" (UTF-8) to a file, opening and closing the file for every line
// so that other programs can read it at any time. One lock per appender
// keeps lines of two threads from interleaving. An empty file name drops
// every line. Raises IoError when the file cannot be opened or written.
class TFileLogAppender : public TLogAppender {
public:
    explicit TFileLogAppender(std::string fileName, LogLevel threshold = LogLevel::Debug);

    const std::string& FileName() const { return fileName_; }
    void Append(const std::string& text) override;
    // A line stamped already (StampedLogLine), with its line end added.
    void AppendLine(const std::string& line);

private:
    std::string fileName_;
    std::mutex lock_;
};

}  // namespace tabvane
