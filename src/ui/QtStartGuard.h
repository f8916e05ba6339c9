#pragma once

#include <string>

namespace tabvane {

// While alive, a fatal message of Qt (its platform plugin cannot reach the
// display) ends the process with the given line on standard error and exit
// status 1, instead of an abort and a core dump. Qt's other messages of
// that time are held back: a failed start prints only the line, a good one
// prints them when the guard ends. One guard at a time.
class QtStartGuard {
public:
    explicit QtStartGuard(std::string fatalLine);
    ~QtStartGuard();
    QtStartGuard(const QtStartGuard&) = delete;
    QtStartGuard& operator=(const QtStartGuard&) = delete;
};

}  // namespace tabvane
