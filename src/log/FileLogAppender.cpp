/*
 * Stamps messages with the current time and appends them as lines to a named file. Append stamps
 * the prefixed message through StampedLogLine and hands it to AppendLine, which does the writing.
 * AppendLine also accepts lines stamped elsewhere.
 */
#include "log/FileLogAppender.h"

#include "platform/Clock.h"
#include "platform/Error.h"
#include "platform/Files.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace tabvane {

std::string StampedLogLine(const std::string& message) { return "[" + LogTimestamp(Now()) + "] " + message; }

TFileLogAppender::TFileLogAppender(std::string fileName, LogLevel threshold) : fileName_(std::move(fileName)) {
    // Threshold is an inherited member, so it is set in the body instead of the initialiser list.
    Threshold = threshold;
}

void TFileLogAppender::Append(const std::string& text) { AppendLine(StampedLogLine(text)); }

void TFileLogAppender::AppendLine(const std::string& stamped) {
    if (fileName_.empty()) return;
    // Built before taking the lock so that the lock covers only the file work.
    const std::string line = stamped + "\r\n";
    std::lock_guard<std::mutex> guard(lock_);
    // O_APPEND puts each write at the file's current end, after lines another program may have
    // added.
    const int fd = ::open(fileName_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        throw IoError("I/O error: cannot open log file \"" + fileName_ + "\": " + SystemErrorText(errno));
    }
    std::size_t written = 0;
    // Loops over short and interrupted writes; errno is saved before close can change it.
    while (written < line.size()) {
        const ssize_t n = ::write(fd, line.data() + written, line.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            throw IoError("I/O error: cannot write log file \"" + fileName_ + "\": " + SystemErrorText(error));
        }
        written += static_cast<std::size_t>(n);
    }
    ::close(fd);
}

}  // namespace tabvane
