/*
 * Writes lines and a redrawable status block to a stream using terminal control sequences. Every
 * public method except Write takes the lock and then calls Write, which does not lock itself. The
 * status lines are written without a trailing line end, so the cursor stays on the block's last
 * line. EraseStatus relies on that to climb back to the block's start before anything is drawn
 * again.
 */
#include "log/Console.h"

#include <iostream>
#include <unistd.h>

namespace tabvane {
namespace {

// Back to the start of the line, and the rest of the line cleared.
constexpr char kRedrawLine[] = "\r\x1b[K";

}  // namespace

void TConsole::Write(const std::string& text) {
    stream_ << text;
    stream_.flush();
}

void TConsole::WriteLine(const std::string& line) {
    const std::lock_guard<std::mutex> guard(lock_);
    if (status_.empty()) {
        Write(line + "\n");
    } else {
        Write(EraseStatus() + line + "\n" + StatusText());
    }
}

std::string TConsole::EraseStatus() const {
    // With three lines shown this gives "\x1b[2A\r\x1b[J": two lines up, then clear to the end of
    // the screen. Zero or one line only needs the current line cleared.
    if (status_.size() <= 1) return kRedrawLine;
    // Up to the block's first line, then everything below cleared.
    return "\x1b[" + std::to_string(status_.size() - 1) + "A\r\x1b[J";
}

std::string TConsole::StatusText() const {
    std::string text;
    for (const std::string& line : status_) text += (text.empty() ? "" : "\n") + line;
    return text;
}

void TConsole::ShowStatus(const std::string& text) {
    // Without a terminal status_ stays empty, so WriteLine and KeepStatus never emit control
    // sequences either.
    if (!isTerminal_) return;
    const std::lock_guard<std::mutex> guard(lock_);
    const std::string erase = EraseStatus();
    status_.clear();
    if (!text.empty()) status_.push_back(text);
    // An empty text still erases the old line and leaves no status.
    Write(erase + text);
}

void TConsole::ShowStatusLines(const std::vector<std::string>& lines) {
    if (!isTerminal_) return;
    const std::lock_guard<std::mutex> guard(lock_);
    // Erased only when something is shown. An empty list writes just the erase and leaves status_
    // empty.
    const std::string erase = status_.empty() ? "" : EraseStatus();
    status_ = lines;
    Write(erase + StatusText());
}

void TConsole::KeepStatus() {
    const std::lock_guard<std::mutex> guard(lock_);
    if (status_.empty()) return;
    status_.clear();
    // The line end moves the cursor below the kept text, so the next status starts on a fresh
    // line.
    Write("\n");
}

TConsole& StandardError() {
    // isatty returns 1 only when descriptor 2 is a terminal.
    static TConsole console(std::cerr, ::isatty(STDERR_FILENO) == 1);
    return console;
}

}  // namespace tabvane
