#pragma once

#include <mutex>
#include <ostream>
#include <string>
#include <vector>

namespace tabvane {

// A text stream for people: lines, and on a terminal one live status line
// below them that is redrawn in place. A line written while a status line
// shows goes above it, and the status line is drawn again under it.
// Without a terminal (a file, a pipe, cron) status lines are never drawn.
// The status may be a block of several lines (one per item running at
// once), redrawn as a whole. Calls from several threads are serialised.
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
    // Shows the lines as the live status block, replacing the one shown;
    // nothing without a terminal. No lines removes the block.
    void ShowStatusLines(const std::vector<std::string>& lines);
    // Leaves the status line shown as an ordinary line; the next status
    // line starts below it.
    void KeepStatus();

private:
    void Write(const std::string& text);
    // Back to the start of the block shown, cleared.
    std::string EraseStatus() const;
    std::string StatusText() const;

    std::ostream& stream_;
    bool isTerminal_;
    std::mutex lock_;
    std::vector<std::string> status_;  // the status lines shown; empty when none
};

// The process's standard error, a terminal when file descriptor 2 is one.
TConsole& StandardError();

}  // namespace tabvane
