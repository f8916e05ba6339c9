/*
 * Stores stamped lines in a deque under a mutex and trims them by size only from time to time.
 * Appends are counted in appendCount_, so the full text is rebuilt once per check rather than on
 * every append.
 */
#include "log/MemoryLogAppender.h"

#include "platform/Clock.h"

namespace tabvane {
namespace {
constexpr int kAppendsBetweenSizeChecks = 1000;
constexpr char kCutMark[] = "......";
}  // namespace

TMemoryLogAppender::TMemoryLogAppender(std::size_t maxSize, LogLevel threshold) : maxSize_(maxSize) {
    Threshold = threshold;
}

void TMemoryLogAppender::Append(const std::string& text) {
    const std::lock_guard<std::mutex> guard(lock_);
    lines_.push_back(LogTimestamp(Now()) + "\t" + text);
    // Without a limit the counter is never advanced.
    if (maxSize_ == 0) return;
    // The counter runs from 0 to 1000 over the first 1000 appends, so the 1001st sees 1000, trims
    // and resets it.
    if (appendCount_ >= kAppendsBetweenSizeChecks) {
        appendCount_ = 0;
        TrimToMaxSize();
    } else {
        ++appendCount_;
    }
}

std::string TMemoryLogAppender::GetText() const {
    const std::lock_guard<std::mutex> guard(lock_);
    return Text();
}

bool TMemoryLogAppender::IsEmpty() const {
    const std::lock_guard<std::mutex> guard(lock_);
    return lines_.empty();
}

// Runs with the lock already held. The mutex is not recursive, so Text and TrimToMaxSize must not
// call the locking GetText.
std::string TMemoryLogAppender::Text() const {
    std::string text;
    for (const std::string& line : lines_) text += line + "\r\n";
    return text;
}

void TMemoryLogAppender::Clear() {
    const std::lock_guard<std::mutex> guard(lock_);
    lines_.clear();
}

void TMemoryLogAppender::TrimToMaxSize() {
    const std::string text = Text();
    if (text.size() <= maxSize_) return;
    // With MaxSize 1024 and 1500 characters of text, keep is 1018 and the result is "......" plus
    // the last 1018 characters, 1024 in all. The cut may fall inside a line, whose remainder then
    // follows the mark.
    const std::size_t keep = maxSize_ > 6 ? maxSize_ - 6 : 0;
    const std::string kept = std::string(kCutMark) + text.substr(text.size() - keep);
    // The kept text ends with "\r\n"; splitting it at the line ends that
    // GetText added gives lines whose text is again exactly the kept text.
    lines_.clear();
    std::size_t start = 0;
    for (std::size_t end = kept.find("\r\n"); end != std::string::npos; end = kept.find("\r\n", start)) {
        lines_.push_back(kept.substr(start, end - start));
        start = end + 2;
    }
    // Text that does not end in "\r\n" becomes one last line. When keep is 0 that is just the
    // mark.
    if (start < kept.size()) lines_.push_back(kept.substr(start));
}

}  // namespace tabvane
