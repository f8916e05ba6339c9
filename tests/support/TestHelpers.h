#pragma once

#include "log/Logger.h"
#include "platform/Error.h"

#include <functional>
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

// A log appender that keeps every prefixed message it receives.
class RecordingAppender : public TLogAppender {
public:
    void Append(const std::string& text) override { lines.push_back(text); }
    std::vector<std::string> lines;
};

}  // namespace tabvane::test
