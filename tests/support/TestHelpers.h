#pragma once

#include "log/Logger.h"
#include "platform/Error.h"

#include <algorithm>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace tabvane::test {

// The message of the Error the action raises; "no error" when it raises
// none.
inline std::string MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Error& error) {
        return error.what();
    }
    return "no error";
}

// A log appender that keeps every prefixed message it receives (from any
// thread; read the lines once the threads are done).
class RecordingAppender : public TLogAppender {
public:
    void Append(const std::string& text) override {
        const std::lock_guard<std::mutex> guard(lock_);
        lines.push_back(text);
    }
    bool Has(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
    int CountStartingWith(const std::string& prefix) const {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                              [&](const std::string& line) { return line.rfind(prefix, 0) == 0; }));
    }
    std::vector<std::string> lines;

private:
    std::mutex lock_;
};

}  // namespace tabvane::test
