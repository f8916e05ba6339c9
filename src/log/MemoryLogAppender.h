#pragma once

#include "log/Logger.h"

#include <deque>
#include <mutex>
#include <string>

namespace tabvane {

// Keeps the most recent lines in memory, each "yyyy-mm-dd hh:mm:ss:zzz" +
// "\t" + message. The size is checked on the 1001st append and every
// 1001st after it: when the text is then longer than MaxSize characters
// it is cut to "......" + its last MaxSize - 6 characters, exactly MaxSize
// long. Between checks it may grow beyond MaxSize. MaxSize 0 never trims.
// Never fails. Locked: a conversion's thread and the window's thread may
// append at the same time.
class TMemoryLogAppender : public TLogAppender {
public:
    explicit TMemoryLogAppender(std::size_t maxSize = 0, LogLevel threshold = LogLevel::Debug);

    void Append(const std::string& text) override;

    // Every line, each followed by "\r\n".
    std::string GetText() const;
    void Clear();
    bool IsEmpty() const;

private:
    // Called with the lock held.
    std::string Text() const;
    void TrimToMaxSize();

    mutable std::mutex lock_;

    int appendCount_ = 0;
    std::deque<std::string> lines_;
    std::size_t maxSize_;
};

}  // namespace tabvane
