/*
 * Sends each stamped log line either straight to the file or console under a mutex, or, after
 * HoldLinesOfThisThread, into a buffer of the calling thread. WriteHeldLines later writes that
 * buffer out under a single lock, so no other thread's line lands among those lines. The two calls
 * belong on the same thread, because the buffer is thread-local. WriteStamped catches file
 * failures, counts them, reports the first on the console and announces the count before the next
 * line that the file takes. The counters are read under the same lock that guards writing.
 */
#include "log/RunLog.h"

#include "log/Console.h"

#include <vector>

namespace tabvane {
namespace {

// The lines a thread holds, and the log they are for.
struct HeldLines {
    const TRunLog* log = nullptr;
    std::vector<std::string> lines;
};

// There is one buffer per thread, tagged with the log it holds lines for. A WriteLine to any other
// log on that thread goes straight through.
thread_local HeldLines heldLines;

}  // namespace

TRunLog::TRunLog(std::string fileName, TConsole& console, LogLevel threshold)
    : file_(std::move(fileName)), console_(console) {
    Threshold = threshold;
}

void TRunLog::WriteLine(const std::string& text) {
    // No lock is needed here because only this thread touches its buffer.
    if (heldLines.log == this) {
        heldLines.lines.push_back(StampedLogLine(text));
        return;
    }
    const std::lock_guard<std::mutex> guard(lock_);
    WriteStamped(StampedLogLine(text));
}

void TRunLog::HoldLinesOfThisThread() {
    // Lines this thread already holds for this log are written out first, so that holding again
    // starts with an empty buffer.
    WriteHeldLines();
    heldLines.log = this;
}

void TRunLog::WriteHeldLines() {
    if (heldLines.log != this) return;
    std::vector<std::string> lines;
    // The buffer is taken and the thread released before locking, so the lines then go out under
    // one lock as a single run.
    lines.swap(heldLines.lines);
    heldLines.log = nullptr;
    const std::lock_guard<std::mutex> guard(lock_);
    for (const std::string& line : lines) WriteStamped(line);
}

void TRunLog::WriteStamped(const std::string& line) {
    if (file_.FileName().empty()) {
        console_.WriteLine(line);
        return;
    }
    try {
        // The notice comes before the line that succeeds. If the notice itself fails, the count is
        // kept and the line is counted as lost too. After three failures the next success writes
        // the "3 lines" notice and then the line.
        if (lostSinceWritten_ > 0) {
            file_.Append("[warn]\t" + std::to_string(lostSinceWritten_) + " lines of this log could not be written (" +
                         problem_ + ").");
            lostSinceWritten_ = 0;
        }
        file_.AppendLine(line);
    } catch (const std::exception& error) {
        ++lostSinceWritten_;
        // Only the first failure records its reason and tells the console; later failures only add
        // to the counts. The notice therefore always names the first reason.
        if (lost_++ > 0) return;
        problem_ = error.what();
        console_.WriteLine("tabvane: " + problem_);
        console_.WriteLine("tabvane: the run goes on without these lines of its log; its summary follows here at the "
                           "end.");
    }
}

// lost_ and problem_ change inside WriteStamped, which runs under lock_, so they are read under it
// as well.
int TRunLog::LinesLost() const {
    const std::lock_guard<std::mutex> guard(lock_);
    return lost_;
}

std::string TRunLog::Problem() const {
    const std::lock_guard<std::mutex> guard(lock_);
    return problem_;
}

}  // namespace tabvane
