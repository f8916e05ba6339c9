#pragma once

#include "log/Logger.h"

#include <deque>
#include <string>

namespace tabvane {

// Keeps the most recent lines in memory, each "yyyy-mm-dd hh:mm:ss:zzz" +
// "\t" + message. The size is checked on the 1001st append and every
// 1001st after it: when the text is then longer than MaxSize characters
// it is cut to "......" + its last MaxSize - 6 characters, exactly MaxSize
// long. Between checks it may grow beyond MaxSize. MaxSize 0 never trims.
// Never fails. Not locked: append from the main thread only.
class TMemoryLogAppender : public TLogAppender {
public:
    explicit TMemoryLogAppender(std::size_t maxSize = 0, LogLevel threshold = LogLevel::Debug);

    void Append(const std::string& text) override;

    // Every line, each followed by "\r\n".
    std::string GetText() const;
    void Clear();
    bool IsEmpty() const { return lines_.empty(); }

private:
    void TrimToMaxSize();

    int appendCount_ = 0;
    std::deque<std::string> lines_;
    std::size_t maxSize_;
};

}  // namespace tabvane
