#pragma once

#include <ostream>
#include <string>

namespace tabvane {

// A text stream for people: lines, and on a terminal one live status line
// below them that is redrawn in place. A line written while a status line
// shows goes above it, and the status line is drawn again under it.
// Without a terminal (a file, a pipe, cron) status lines are never drawn.
// Main thread only.
class TConsole {
public:
    TConsole(std::ostream& stream, bool isTerminal) : stream_(stream), isTerminal_(isTerminal) {}
    TConsole(const TConsole&) = delete;
    TConsole& operator=(const TConsole&) = delete;

    bool IsTerminal() const { return isTerminal_; }

    // One line (without its line end).
    void WriteLine(const std::string& line);
    // Shows text as the live status line, replacing the one shown; nothing
    // without a terminal.
    void ShowStatus(const std::string& text);
    // Leaves the status line shown as an ordinary line; the next status
    // line starts below it.
    void KeepStatus();

private:
    void Write(const std::string& text);

    std::ostream& stream_;
    bool isTerminal_;
    std::string status_;  // the status line shown; empty when none
};

// The process's standard error, a terminal when file descriptor 2 is one.
TConsole& StandardError();

}  // namespace tabvane
