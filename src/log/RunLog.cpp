#include "log/RunLog.h"

#include "log/Console.h"

namespace tabvane {

TRunLog::TRunLog(std::string fileName, TConsole& console, LogLevel threshold)
    : file_(std::move(fileName)), console_(console) {
    Threshold = threshold;
}

void TRunLog::WriteLine(const std::string& text) {
    const std::lock_guard<std::mutex> guard(lock_);
    if (file_.FileName().empty()) {
        console_.WriteLine(StampedLogLine(text));
        return;
    }
    try {
        if (lostSinceWritten_ > 0) {
            file_.Append("[warn]\t" + std::to_string(lostSinceWritten_) + " lines of this log could not be written (" +
                         problem_ + ").");
            lostSinceWritten_ = 0;
        }
        file_.Append(text);
    } catch (const std::exception& error) {
        ++lostSinceWritten_;
        if (lost_++ > 0) return;
        problem_ = error.what();
        console_.WriteLine("tabvane: " + problem_);
        console_.WriteLine("tabvane: the run goes on without these lines of its log; its summary follows here at the "
                           "end.");
    }
}

int TRunLog::LinesLost() const {
    const std::lock_guard<std::mutex> guard(lock_);
    return lost_;
}

std::string TRunLog::Problem() const {
    const std::lock_guard<std::mutex> guard(lock_);
    return problem_;
}

}  // namespace tabvane
