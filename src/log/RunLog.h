#pragma once

#include "log/FileLogAppender.h"

#include <mutex>
#include <string>

namespace tabvane {

class TConsole;

// The log of a command-line run, and the appender of its "cmdline" logger:
// each line, "[yyyy-mm-dd hh:mm:ss:zzz] " + text, goes to the file named
// (opened and closed per line, as TFileLogAppender writes it) or, without
// a name, to the console (standard error). It never raises, so a run's
// outcome never depends on its log. A line the file cannot take (a full
// disk, a folder gone) is lost: the first loss is told on the console with
// the reason, and the next line the file takes follows a line that says how
// many were lost. A run whose log lost lines shows its summary on the
// console when it ends (LinesLost). The console is borrowed.
class TRunLog : public TLogAppender {
public:
    TRunLog(std::string fileName, TConsole& console, LogLevel threshold = LogLevel::Debug);

    const std::string& FileName() const { return file_.FileName(); }
    void Append(const std::string& text) override { WriteLine(text); }
    void WriteLine(const std::string& text);
    // From now on the lines this thread writes are held, each stamped with
    // the time it was written, until WriteHeldLines writes them in one
    // piece: the lines of one item stay together while items run at once.
    void HoldLinesOfThisThread();
    void WriteHeldLines();
    // Lines the file could not take, and why the first could not.
    int LinesLost() const;
    std::string Problem() const;

private:
    // One stamped line to the file or the console; the lock is held.
    void WriteStamped(const std::string& line);

    TFileLogAppender file_;
    TConsole& console_;
    mutable std::mutex lock_;
    int lost_ = 0;
    int lostSinceWritten_ = 0;
    std::string problem_;
};

}  // namespace tabvane
