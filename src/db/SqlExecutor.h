#pragma once

#include <string>

namespace tabvane {

// Runs a script of SQL text that a user wrote.
class TSqlExecutor {
public:
    virtual ~TSqlExecutor() = default;
    // True when every statement ran; a failing statement raises Error.
    virtual bool Execute(const std::string& sql) = 0;
};

}  // namespace tabvane
